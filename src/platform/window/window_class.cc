#include "platform/window/window_class.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/window/class_registry.h"
#include "platform/window/standard_controls.h"

namespace vantry::window::detail {
namespace {

// Atoms of registered classes, as Windows numbers string atoms.
constexpr ATOM kFirstClassAtom = 0xC000;

struct Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM next_atom = kFirstClassAtom;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Position of the class in the registry; the caller holds the lock.
std::vector<std::shared_ptr<WindowClass>>::iterator Locate(Registry& registry, LPCSTR nameOrAtom) {
  return std::find_if(registry.classes.begin(), registry.classes.end(), [&](const auto& entry) {
    if (IsAtom(nameOrAtom)) return entry->atom == reinterpret_cast<UINT_PTR>(nameOrAtom);
    return NamesEqual(entry->name, nameOrAtom);
  });
}

}  // namespace

bool NamesEqual(const std::string& a, LPCSTR b) {
  if (b == nullptr) return false;
  std::size_t length = std::strlen(b);
  if (length != a.size()) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::shared_ptr<WindowClass> FindClass(LPCSTR nameOrAtom) {
  if (nameOrAtom == nullptr) return nullptr;
  RegisterSystemClasses();
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = Locate(registry, nameOrAtom);
  return found == registry.classes.end() ? nullptr : *found;
}

}  // namespace vantry::window::detail

using vantry::window::kMaxWindowExtraBytes;
using vantry::window::detail::IsAtom;
using vantry::window::detail::TheRegistry;
using vantry::window::detail::WindowClass;

ATOM RegisterClassExA(const WNDCLASSEXA* wndClass) {
  if (wndClass == nullptr || wndClass->cbSize != sizeof(WNDCLASSEXA) ||
      wndClass->lpfnWndProc == nullptr || wndClass->lpszClassName == nullptr ||
      IsAtom(wndClass->lpszClassName) || wndClass->lpszClassName[0] == '\0' ||
      wndClass->cbClsExtra < 0 || wndClass->cbWndExtra < 0 ||
      wndClass->cbClsExtra > kMaxWindowExtraBytes || wndClass->cbWndExtra > kMaxWindowExtraBytes) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  if (Locate(registry, wndClass->lpszClassName) != registry.classes.end()) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  if (registry.next_atom == 0) {  // every atom of the range handed out
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  auto entry = std::make_shared<WindowClass>();
  entry->name = wndClass->lpszClassName;
  entry->atom = registry.next_atom++;
  entry->registration = *wndClass;
  entry->registration.lpszClassName = nullptr;
  entry->registration.lpszMenuName = nullptr;
  registry.classes.push_back(entry);
  return entry->atom;
}

ATOM RegisterClassA(const WNDCLASSA* wndClass) {
  if (wndClass == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXA ex = {};
  ex.cbSize = sizeof(ex);
  ex.style = wndClass->style;
  ex.lpfnWndProc = wndClass->lpfnWndProc;
  ex.cbClsExtra = wndClass->cbClsExtra;
  ex.cbWndExtra = wndClass->cbWndExtra;
  ex.hInstance = wndClass->hInstance;
  ex.hIcon = wndClass->hIcon;
  ex.hCursor = wndClass->hCursor;
  ex.hbrBackground = wndClass->hbrBackground;
  ex.lpszMenuName = wndClass->lpszMenuName;
  ex.lpszClassName = wndClass->lpszClassName;
  return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  auto& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto found = className == nullptr ? registry.classes.end() : Locate(registry, className);
  if (found == registry.classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if ((*found)->window_count.load() > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  registry.classes.erase(found);
  return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* wndClass) {
  if (wndClass == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<WindowClass> entry = vantry::window::detail::FindClass(className);
  if (entry == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *wndClass = entry->registration;
  // The name pointer stays valid while the class is registered.
  wndClass->lpszClassName = entry->name.c_str();
  return TRUE;
}
