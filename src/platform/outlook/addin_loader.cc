// addin_loader.cc: the add-in key, creating and connecting add-ins, and
// shutting them down.
#include "platform/outlook/addin_loader.h"

#include <cstdio>
#include <ostream>

#include "platform/com/com_base.h"
#include "platform/com/hresult_meaning.h"
#include "platform/com/inproc_server.h"
#include "platform/outlook/outlook_object.h"
#include "platform/registry/winreg.h"
#include "platform/text/string_convert.h"

namespace vantry::outlook {
namespace {

// Longest add-in key name read, with its NUL.
constexpr DWORD kMaxKeyName = 256;

// The AddInInst argument of OnConnection: the object that stands for the
// add-in's entry. It answers IDispatch and no names.
class AddInInstance final : public OutlookDispatchObject<IDispatch> {};

// Runs a call into an add-in; an exception that escapes it counts as a
// failure.
template <typename Call>
HRESULT Guarded(Call call) {
  try {
    return call();
  } catch (...) {
    return E_UNEXPECTED;
  }
}

std::vector<std::string> StartupAddInKeys() {
  std::vector<std::string> names;
  HKEY addins = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kAddinsKey, 0, KEY_READ, &addins) != ERROR_SUCCESS) {
    return names;
  }
  for (DWORD index = 0;; ++index) {
    char name[kMaxKeyName];
    DWORD size = kMaxKeyName;
    const LSTATUS status =
        RegEnumKeyExA(addins, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA) continue;  // no ProgID is that long
    if (status != ERROR_SUCCESS) break;
    HKEY addin = nullptr;
    if (RegOpenKeyExA(addins, name, 0, KEY_READ, &addin) != ERROR_SUCCESS) continue;
    DWORD type = 0;
    DWORD behavior = 0;
    DWORD behavior_size = sizeof behavior;
    if (RegQueryValueExA(addin, kLoadBehaviorValue, nullptr, &type,
                         reinterpret_cast<LPBYTE>(&behavior), &behavior_size) == ERROR_SUCCESS &&
        type == REG_DWORD && behavior == kLoadBehaviorStartup) {
      names.emplace_back(name, size);
    }
    RegCloseKey(addin);
  }
  RegCloseKey(addins);
  return names;
}

}  // namespace

AddInManager::~AddInManager() = default;

void AddInManager::Report(const AddIn& addin, const char* step, HRESULT hr) const {
  if (errors_ == nullptr) return;
  *errors_ << "vantry: add-in \"" << text::Utf16ToUtf8(addin.prog_id) << "\" " << step
           << " failed with " << HResultWithMeaning(hr) << "\n";
}

template <typename Step>
void AddInManager::RunStep(const char* name, Step step) {
  for (std::size_t i = 0; i < addins_.size();) {
    const ComPtr<_IDTExtensibility2> object = addins_[i].object;
    const HRESULT hr = Guarded([&] { return step(object.Get()); });
    if (SUCCEEDED(hr)) {
      ++i;
      continue;
    }
    Report(addins_[i], name, hr);
    SAFEARRAY* custom = nullptr;
    Guarded([&] { return object->OnDisconnection(ext_dm_UserClosed, &custom); });
    addins_.erase(addins_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void AddInManager::LoadAll(IDispatch* application) {
  for (const std::string& key : StartupAddInKeys()) {
    AddIn addin{text::AnsiToUtf16(key), nullptr};
    CLSID clsid{};
    HRESULT hr = CLSIDFromProgID(addin.prog_id.c_str(), &clsid);
    if (FAILED(hr)) {
      Report(addin, "not loaded: CLSIDFromProgID", hr);
      continue;
    }
    ComPtr<IUnknown> object;
    hr = Guarded([&] {
      return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(object.ReleaseAndGetAddressOf()));
    });
    if (FAILED(hr)) {
      Report(addin, "not loaded: CoCreateInstance", hr);
      continue;
    }
    hr = Guarded([&] { return object.As(&addin.object); });
    if (FAILED(hr)) {
      Report(addin, "not loaded: QueryInterface for _IDTExtensibility2", hr);
      continue;
    }
    const ComPtr<AddInInstance> instance = MakeComObject<AddInInstance>();
    SAFEARRAY* custom = nullptr;
    hr = Guarded([&] {
      return addin.object->OnConnection(application, ext_cm_Startup, instance.Get(), &custom);
    });
    if (FAILED(hr)) {
      Report(addin, "not loaded: OnConnection", hr);
      continue;
    }
    addins_.push_back(std::move(addin));
  }
  RunStep("not loaded: OnAddInsUpdate", [](_IDTExtensibility2* object) {
    SAFEARRAY* custom = nullptr;
    return object->OnAddInsUpdate(&custom);
  });
  RunStep("not loaded: OnStartupComplete", [](_IDTExtensibility2* object) {
    SAFEARRAY* custom = nullptr;
    return object->OnStartupComplete(&custom);
  });
}

bool AddInManager::Unload(std::u16string_view prog_id) {
  for (auto it = addins_.begin(); it != addins_.end(); ++it) {
    if (it->prog_id != prog_id) continue;
    AddIn addin = std::move(*it);
    addins_.erase(it);
    SAFEARRAY* custom = nullptr;
    const HRESULT hr =
        Guarded([&] { return addin.object->OnDisconnection(ext_dm_UserClosed, &custom); });
    if (FAILED(hr)) Report(addin, "OnDisconnection", hr);
    addin.object.Reset();
    CoFreeUnusedLibraries();
    return true;
  }
  return false;
}

void AddInManager::Shutdown() {
  std::vector<AddIn> addins;
  addins.swap(addins_);
  for (const AddIn& addin : addins) {
    SAFEARRAY* custom = nullptr;
    const HRESULT hr = Guarded([&] { return addin.object->OnBeginShutdown(&custom); });
    if (FAILED(hr)) Report(addin, "OnBeginShutdown", hr);
  }
  for (const AddIn& addin : addins) {
    SAFEARRAY* custom = nullptr;
    const HRESULT hr =
        Guarded([&] { return addin.object->OnDisconnection(ext_dm_HostShutdown, &custom); });
    if (FAILED(hr)) Report(addin, "OnDisconnection", hr);
  }
  addins.clear();
  CoFreeUnusedLibraries();
}

std::vector<std::u16string> AddInManager::LoadedProgIds() const {
  std::vector<std::u16string> ids;
  for (const AddIn& addin : addins_) ids.push_back(addin.prog_id);
  return ids;
}

ComPtr<_IDTExtensibility2> AddInManager::Object(std::u16string_view prog_id) const {
  for (const AddIn& addin : addins_) {
    if (addin.prog_id == prog_id) return addin.object;
  }
  return nullptr;
}

}  // namespace vantry::outlook
