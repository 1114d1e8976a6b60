// addin_loader.cc: the add-in key, creating and connecting add-ins, and
// shutting them down.
#include "platform/outlook/addin_loader.h"

#include <algorithm>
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

void AddInManager::Gone(const AddIn& addin) const {
  if (listener_ != nullptr) listener_->AddInDisconnected(addin.prog_id);
}

bool AddInManager::Connection(AddIn addin, IDispatch* application, ext_ConnectMode mode) {
  const ComPtr<AddInInstance> instance = MakeComObject<AddInInstance>();
  SAFEARRAY* custom = nullptr;
  const HRESULT hr = Guarded(
      [&] { return addin.object->OnConnection(application, mode, instance.Get(), &custom); });
  if (FAILED(hr)) {
    Report(addin, "not loaded: OnConnection", hr);
    return false;
  }
  const ComPtr<_IDTExtensibility2> object = addin.object;
  const std::u16string prog_id = addin.prog_id;
  addins_.push_back(std::move(addin));
  if (listener_ != nullptr) listener_->AddInConnected(prog_id, object.Get());
  return true;
}

void AddInManager::Drop(_IDTExtensibility2* object, const char* step, HRESULT hr) {
  for (auto it = addins_.begin(); it != addins_.end(); ++it) {
    if (it->object.Get() != object) continue;
    const AddIn gone = *it;
    Report(gone, step, hr);
    SAFEARRAY* custom = nullptr;
    Guarded([&] { return gone.object->OnDisconnection(ext_dm_UserClosed, &custom); });
    // The add-in's own call may have changed the list.
    const auto still = std::find_if(addins_.begin(), addins_.end(),
                                    [&](const AddIn& a) { return a.object == gone.object; });
    if (still != addins_.end()) addins_.erase(still);
    Gone(gone);
    return;
  }
}

template <typename Step>
void AddInManager::RunStep(const char* name, Step step) {
  const std::vector<AddIn> each = addins_;
  for (const AddIn& addin : each) {
    const HRESULT hr = Guarded([&] { return step(addin.object.Get()); });
    if (FAILED(hr)) Drop(addin.object.Get(), name, hr);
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
    Connection(std::move(addin), application, ext_cm_Startup);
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

bool AddInManager::Connect(std::u16string prog_id, IUnknown* object, IDispatch* application) {
  if (object == nullptr) return false;
  AddIn addin{std::move(prog_id), nullptr};
  HRESULT hr = Guarded([&] { return ComPtr<IUnknown>(object).As(&addin.object); });
  if (FAILED(hr)) {
    Report(addin, "not loaded: QueryInterface for _IDTExtensibility2", hr);
    return false;
  }
  const ComPtr<_IDTExtensibility2> connected = addin.object;
  if (!Connection(std::move(addin), application, ext_cm_AfterStartup)) return false;
  SAFEARRAY* custom = nullptr;
  hr = Guarded([&] { return connected->OnAddInsUpdate(&custom); });
  if (FAILED(hr)) {
    Drop(connected.Get(), "not loaded: OnAddInsUpdate", hr);
    return false;
  }
  hr = Guarded([&] { return connected->OnStartupComplete(&custom); });
  if (FAILED(hr)) {
    Drop(connected.Get(), "not loaded: OnStartupComplete", hr);
    return false;
  }
  return true;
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
    Gone(addin);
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
    Gone(addin);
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
