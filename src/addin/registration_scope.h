// registration_scope.h: where the module registers itself, and the keys that
// stand for the registration script's roots there.
//
// - Classic (DllRegisterServer, regsvr32): the classes, the type library and
//   the AppID under HKEY_CLASSES_ROOT; Outlook's add-in entry under
//   HKEY_CURRENT_USER, so Outlook loads the add-in for that user only.
// - User (DllInstall "user", regsvr32 /n /i:user): everything under the
//   current user, the classes in HKEY_CURRENT_USER\Software\Classes; no
//   administrator rights are needed.
// - Machine (DllInstall "machine", regsvr32 /n /i:machine): everything
//   under HKEY_LOCAL_MACHINE, the add-in entry included, for every user of
//   the machine (a user's own entry still overrides it). Windows only: this
//   platform's registry has no HKEY_LOCAL_MACHINE (E_NOTIMPL).
//
//   RegistrationScope scope;
//   if (SUCCEEDED(ParseInstallCommandLine(u"user", &scope))) ...
//   ScopeRoots roots;
//   if (SUCCEEDED(roots.Open(scope))) WriteRegistryTrees(trees, path, roots.roots());
#pragma once

#include "addin/registry_script.h"
#include "platform/com/hresult.h"

namespace vantry::addin {

enum class RegistrationScope { Classic, User, Machine };

// DllInstall's command line: "user" or "machine" (in any case), or none
// (null or empty) for Classic; E_INVALIDARG for anything else.
HRESULT ParseInstallCommandLine(const char16_t* command_line, RegistrationScope* scope);

// The keys of one scope, open while the object lives.
class ScopeRoots {
 public:
  ScopeRoots() = default;
  ~ScopeRoots();
  ScopeRoots(const ScopeRoots&) = delete;
  ScopeRoots& operator=(const ScopeRoots&) = delete;

  // HRESULT_FROM_WIN32 of the key that could not be opened (or created).
  HRESULT Open(RegistrationScope scope);
  [[nodiscard]] const RegistryRoots& roots() const { return roots_; }

 private:
  RegistryRoots roots_;
  HKEY opened_ = nullptr;  // the classes key, when it is one of its own
};

}  // namespace vantry::addin
