#include "addin/registration_scope.h"

#include <string_view>

#include "platform/registry/winreg.h"

namespace vantry::addin {
namespace {

// The per-user and per-machine classes, below their hive.
constexpr const char* kClassesKey = "Software\\Classes";

bool SameWord(const char16_t* text, std::u16string_view word) {
  std::size_t i = 0;
  for (; text[i] != u'\0' && i < word.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != word[i]) return false;
  }
  return text[i] == u'\0' && i == word.size();
}

}  // namespace

HRESULT ParseInstallCommandLine(const char16_t* command_line, RegistrationScope* scope) {
  if (scope == nullptr) return E_POINTER;
  if (command_line == nullptr || *command_line == u'\0') {
    *scope = RegistrationScope::Classic;
  } else if (SameWord(command_line, u"user")) {
    *scope = RegistrationScope::User;
  } else if (SameWord(command_line, u"machine")) {
    *scope = RegistrationScope::Machine;
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

ScopeRoots::~ScopeRoots() {
  if (opened_ != nullptr) RegCloseKey(opened_);
}

HRESULT ScopeRoots::Open(RegistrationScope scope) {
  HKEY hive = HKEY_CURRENT_USER;
  switch (scope) {
    case RegistrationScope::Classic:
      roots_ = RegistryRoots{};
      return S_OK;
    case RegistrationScope::User:
      break;
    case RegistrationScope::Machine:
#if defined(_WIN32)
      hive = HKEY_LOCAL_MACHINE;
      break;
#else
      return E_NOTIMPL;
#endif
  }
  // A fresh profile has no Software\Classes yet.
  const LSTATUS status = RegCreateKeyExA(hive, kClassesKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_ALL_ACCESS, nullptr, &opened_, nullptr);
  if (status != ERROR_SUCCESS) {
    opened_ = nullptr;
    return HRESULT_FROM_WIN32(status);
  }
  roots_ = RegistryRoots{opened_, hive};
  return S_OK;
}

}  // namespace vantry::addin
