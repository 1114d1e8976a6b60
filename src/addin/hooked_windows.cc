#include "addin/hooked_windows.h"

#include <algorithm>

namespace vantry::addin {

HRESULT HookedWindows::Add(IUnknown* window) {
  if (clicks_ == 0) {
    std::erase_if(windows_, [](const std::unique_ptr<WindowButtons>& set) { return set->closed(); });
  }
  if (Showing(window) != nullptr) return S_FALSE;
  auto set = std::make_unique<WindowButtons>(handlers_);
  const HRESULT hr = set->Connect(window);
  if (FAILED(hr)) return hr;  // the set releases what it connected
  windows_.push_back(std::move(set));
  return S_OK;
}

HRESULT HookedWindows::Disconnect() {
  HRESULT first = S_OK;
  for (const std::unique_ptr<WindowButtons>& set : windows_) {
    const HRESULT hr = set->Disconnect();
    if (FAILED(hr) && SUCCEEDED(first)) first = hr;
  }
  return first;
}

void HookedWindows::Clear() {
  // Each set releases itself as it goes; the list is emptied first, so that
  // nothing finds a set on its way out.
  std::vector<std::unique_ptr<WindowButtons>> sets = std::move(windows_);
  windows_.clear();
  sets.clear();
}

WindowButtons* HookedWindows::Holding(HWND hwnd) const {
  for (const std::unique_ptr<WindowButtons>& set : windows_) {
    if (!set->closed() && set->Holds(hwnd)) return set.get();
  }
  return nullptr;
}

WindowButtons* HookedWindows::Showing(IUnknown* window) const {
  for (const std::unique_ptr<WindowButtons>& set : windows_) {
    if (!set->closed() && set->Shows(window)) return set.get();
  }
  return nullptr;
}

}  // namespace vantry::addin
