// The registry text of platform/registry/hive_store.h (Windows build) over
// the real registry.
#include <winternl.h>

#include <string>
#include <vector>

#include "platform/registry/hive_store.h"
#include "platform/registry/winreg.h"

// The native call under RegSetValueEx (ZwSetValueKey in the driver kit's
// documentation): it stores the data exactly as given.
extern "C" NTSTATUS NTAPI NtSetValueKey(HANDLE key, PUNICODE_STRING name, ULONG title_index,
                                        ULONG type, PVOID data, ULONG size);

namespace vantry::registry {
namespace {

struct TestKey {
  HiveRoot root;
  std::vector<std::string> path;
};

// The keys the module's tests write: the settings, Outlook's preferences,
// the script engine's bounds and the server's registration.
const std::vector<TestKey>& TestKeys() {
  static const std::vector<TestKey> keys = {
      {HiveRoot::CurrentUser, {"Software", "Bellmoor"}},
      {HiveRoot::CurrentUser, {"Software", "Microsoft", "Office"}},
      {HiveRoot::CurrentUser, {"Software", "Vantry"}},
      {HiveRoot::ClassesRoot, {"AppID", "{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}"}},
      {HiveRoot::ClassesRoot, {"AppID", "Vantry.DLL"}},
  };
  return keys;
}

HKEY RootKey(HiveRoot root) {
  return root == HiveRoot::ClassesRoot ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER;
}

std::string JoinPath(const std::vector<std::string>& path) {
  std::string joined;
  for (const std::string& name : path) joined += (joined.empty() ? "" : "\\") + name;
  return joined;
}

// Copies the open key `from`, its values and its subkeys, into `into`.
void ReadKey(HKEY from, RegistryKey& into) {
  for (DWORD i = 0;; ++i) {
    char name[16384];
    DWORD name_length = sizeof name;
    DWORD type = 0;
    DWORD size = 0;
    if (RegEnumValueA(from, i, name, &name_length, nullptr, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
      break;
    }
    std::string data(size, '\0');
    RegQueryValueExA(from, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    data.resize(size);
    into.values[name] = RegistryValue{type, data};
  }
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD name_length = sizeof name;
    if (RegEnumKeyExA(from, i, name, &name_length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    HKEY child = nullptr;
    if (RegOpenKeyExA(from, name, 0, KEY_READ, &child) != ERROR_SUCCESS) continue;
    ReadKey(child, into.CreatePath({name}));
    RegCloseKey(child);
  }
}

std::wstring Wide(std::string_view ansi) {
  std::wstring wide(ansi.size(), L'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                    wide.data(), static_cast<int>(wide.size()));
  wide.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return wide;
}

// Sets one value as the hive text gives it: string data holds exactly its
// characters, NUL or none at the end. (RegSetValueExA adds a missing
// terminator, so a value without one could not be written through it.)
DWORD SetExactValue(HKEY key, const std::string& name, const RegistryValue& value) {
  std::wstring wide_name = Wide(name);
  UNICODE_STRING unicode_name{static_cast<USHORT>(wide_name.size() * sizeof(wchar_t)),
                              static_cast<USHORT>(wide_name.size() * sizeof(wchar_t)),
                              wide_name.data()};
  const bool is_text =
      value.type == REG_SZ || value.type == REG_EXPAND_SZ || value.type == REG_MULTI_SZ;
  std::wstring text = is_text ? Wide(value.data) : std::wstring();
  void* data = is_text ? static_cast<void*>(text.data()) : const_cast<char*>(value.data.data());
  const auto size = static_cast<ULONG>(is_text ? text.size() * sizeof(wchar_t) : value.data.size());
  return NtSetValueKey(key, &unicode_name, 0, value.type, data, size) >= 0 ? ERROR_SUCCESS
                                                                           : ERROR_WRITE_FAULT;
}

// Writes `key`, which stands at `path` below `root`, and everything below it.
DWORD WriteKey(HKEY root, const std::string& path, const RegistryKey& key) {
  if (!path.empty()) {
    HKEY handle = nullptr;
    DWORD status = RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                   KEY_READ | KEY_WRITE, nullptr, &handle, nullptr);
    if (status != ERROR_SUCCESS) return status;
    for (const auto& [name, value] : key.values) {
      status = SetExactValue(handle, name, value);
      if (status != ERROR_SUCCESS) break;
    }
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS) return status;
  }
  for (const auto& [name, child] : key.subkeys) {
    const DWORD status = WriteKey(root, path.empty() ? name : path + "\\" + name, *child);
    if (status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

}  // namespace

std::string ExportHiveText() {
  Hive hive;
  for (const TestKey& test_key : TestKeys()) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(RootKey(test_key.root), JoinPath(test_key.path).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
      continue;
    }
    ReadKey(key, hive.Root(test_key.root).CreatePath(test_key.path));
    RegCloseKey(key);
  }
  return FormatHive(hive);
}

DWORD ImportHiveText(std::string_view text, HiveTextError& error) {
  Hive hive;
  if (!ParseHive(text, hive, error)) return ERROR_INVALID_DATA;
  const DWORD status = WriteKey(HKEY_CLASSES_ROOT, "", hive.classes_root);
  return status != ERROR_SUCCESS ? status : WriteKey(HKEY_CURRENT_USER, "", hive.current_user);
}

void ClearTestKeys() {
  for (const TestKey& test_key : TestKeys()) {
    RegDeleteTreeA(RootKey(test_key.root), JoinPath(test_key.path).c_str());
    RegDeleteKeyA(RootKey(test_key.root), JoinPath(test_key.path).c_str());
  }
}

}  // namespace vantry::registry
