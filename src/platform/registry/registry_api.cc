// The registry functions of winreg.h over the hive store. An open handle
// remembers its root, its key path and its access mask; every call finds the
// key again in the current hive, so a key deleted meanwhile (by this or
// another process) gives ERROR_KEY_DELETED.
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/registry/hive_store.h"
#include "platform/registry/winreg.h"

namespace {

using vantry::registry::Hive;
using vantry::registry::HiveRoot;
using vantry::registry::kMaxKeyDepth;
using vantry::registry::kMaxKeyNameBytes;
using vantry::registry::kMaxValueBytes;
using vantry::registry::kMaxValueNameBytes;
using vantry::registry::ModifyHive;
using vantry::registry::ReadHive;
using vantry::registry::RegistryKey;
using vantry::registry::RegistryValue;

// Predefined keys carry every right.
constexpr REGSAM kAllRights = ~REGSAM{0};
constexpr REGSAM kWow64Flags = KEY_WOW64_32KEY | KEY_WOW64_64KEY;
constexpr ULONG_PTR kFirstHandle = 0x1000;
constexpr ULONG_PTR kHandleStep = 4;

struct OpenKey {
  HiveRoot root = HiveRoot::CurrentUser;
  std::vector<std::string> path;
  REGSAM access = 0;
};

class HandleTable {
 public:
  HKEY Add(OpenKey key) {
    std::lock_guard<std::mutex> guard(mutex_);
    const ULONG_PTR value = next_;
    next_ += kHandleStep;
    keys_.emplace(value, std::move(key));
    return reinterpret_cast<HKEY>(value);
  }

  DWORD Find(HKEY handle, OpenKey& key) {
    if (handle == HKEY_CURRENT_USER || handle == HKEY_CLASSES_ROOT) {
      key = OpenKey{handle == HKEY_CURRENT_USER ? HiveRoot::CurrentUser : HiveRoot::ClassesRoot,
                    {}, kAllRights};
      return ERROR_SUCCESS;
    }
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = keys_.find(reinterpret_cast<ULONG_PTR>(handle));
    if (it == keys_.end()) return ERROR_INVALID_HANDLE;
    key = it->second;
    return ERROR_SUCCESS;
  }

  DWORD Remove(HKEY handle) {
    if (handle == HKEY_CURRENT_USER || handle == HKEY_CLASSES_ROOT) return ERROR_SUCCESS;
    std::lock_guard<std::mutex> guard(mutex_);
    return keys_.erase(reinterpret_cast<ULONG_PTR>(handle)) == 1 ? ERROR_SUCCESS
                                                                  : ERROR_INVALID_HANDLE;
  }

 private:
  std::mutex mutex_;
  std::map<ULONG_PTR, OpenKey> keys_;
  ULONG_PTR next_ = kFirstHandle;
};

HandleTable& Handles() {
  static HandleTable table;
  return table;
}

// Splits a sub key path into names; NULL and "" give none, one trailing
// backslash is allowed.
DWORD SplitSubKey(LPCSTR sub_key, std::size_t depth, std::vector<std::string>& names) {
  if (sub_key == nullptr || *sub_key == '\0') return ERROR_SUCCESS;
  std::string_view rest(sub_key);
  if (rest.back() == '\\') rest.remove_suffix(1);
  for (;;) {
    const std::size_t cut = rest.find('\\');
    const std::string_view name = rest.substr(0, cut);
    if (name.empty()) return ERROR_BAD_PATHNAME;
    if (name.size() > kMaxKeyNameBytes || depth + names.size() >= kMaxKeyDepth) {
      return ERROR_INVALID_PARAMETER;
    }
    names.emplace_back(name);
    if (cut == std::string_view::npos) return ERROR_SUCCESS;
    rest.remove_prefix(cut + 1);
  }
}

// The handle's key and the path of a sub key below it.
DWORD Target(HKEY handle, LPCSTR sub_key, OpenKey& key, std::vector<std::string>& full_path) {
  DWORD error = Handles().Find(handle, key);
  if (error != ERROR_SUCCESS) return error;
  std::vector<std::string> names;
  error = SplitSubKey(sub_key, key.path.size(), names);
  if (error != ERROR_SUCCESS) return error;
  full_path = key.path;
  full_path.insert(full_path.end(), names.begin(), names.end());
  return ERROR_SUCCESS;
}

bool Allows(const OpenKey& key, REGSAM needed) { return (key.access & needed) == needed; }

DWORD ValueNameCheck(LPCSTR name) {
  return name != nullptr && std::strlen(name) > kMaxValueNameBytes ? ERROR_INVALID_PARAMETER
                                                                    : ERROR_SUCCESS;
}

std::string ValueName(LPCSTR name) { return name != nullptr ? name : ""; }

}  // namespace

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired,
                      PHKEY phkResult) {
  if (phkResult == nullptr) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  OpenKey key;
  std::vector<std::string> path;
  DWORD error = Target(hKey, lpSubKey, key, path);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  ReadHive([&](const Hive& hive) {
    const RegistryKey& root = hive.Root(key.root);
    if (root.Find(key.path) == nullptr) {
      error = ERROR_KEY_DELETED;
    } else if (root.Find(path) == nullptr) {
      error = ERROR_FILE_NOT_FOUND;
    }
  });
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  *phkResult = Handles().Add(OpenKey{key.root, std::move(path), samDesired & ~kWow64Flags});
  return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD /*Reserved*/, LPSTR /*lpClass*/,
                        DWORD dwOptions, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, PHKEY phkResult,
                        LPDWORD lpdwDisposition) {
  if (phkResult == nullptr || lpSubKey == nullptr) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  // Volatile keys would live only until the next start; the hive file has no
  // such notion, so they are refused rather than silently kept.
  if (dwOptions & REG_OPTION_VOLATILE) return ERROR_CALL_NOT_IMPLEMENTED;
  OpenKey key;
  std::vector<std::string> path;
  DWORD error = Target(hKey, lpSubKey, key, path);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  if (!Allows(key, KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
  bool created = false;
  error = ModifyHive([&](Hive& hive) -> DWORD {
    RegistryKey& root = hive.Root(key.root);
    if (root.Find(key.path) == nullptr) return ERROR_KEY_DELETED;
    root.CreatePath(path, &created);
    return ERROR_SUCCESS;
  });
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  if (lpdwDisposition != nullptr) {
    *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  }
  *phkResult = Handles().Add(OpenKey{key.root, std::move(path), samDesired & ~kWow64Flags});
  return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                         LPBYTE lpData, LPDWORD lpcbData) {
  if (lpReserved != nullptr || (lpData != nullptr && lpcbData == nullptr)) {
    return ERROR_INVALID_PARAMETER;
  }
  OpenKey key;
  DWORD error = Handles().Find(hKey, key);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  if (!Allows(key, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  ReadHive([&](const Hive& hive) {
    const RegistryKey* found = hive.Root(key.root).Find(key.path);
    if (found == nullptr) {
      error = ERROR_KEY_DELETED;
      return;
    }
    auto it = found->values.find(ValueName(lpValueName));
    if (it == found->values.end()) {
      error = ERROR_FILE_NOT_FOUND;
      return;
    }
    const RegistryValue& value = it->second;
    const auto size = static_cast<DWORD>(value.data.size());
    if (lpType != nullptr) *lpType = value.type;
    if (lpData != nullptr && *lpcbData < size) {
      error = ERROR_MORE_DATA;
    } else if (lpData != nullptr) {
      std::memcpy(lpData, value.data.data(), size);
    }
    if (lpcbData != nullptr) *lpcbData = size;
  });
  return static_cast<LSTATUS>(error);
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                       const BYTE* lpData, DWORD cbData) {
  if (Reserved != 0 || (lpData == nullptr && cbData != 0) || cbData > kMaxValueBytes) {
    return ERROR_INVALID_PARAMETER;
  }
  DWORD error = ValueNameCheck(lpValueName);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  OpenKey key;
  error = Handles().Find(hKey, key);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  if (!Allows(key, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  RegistryValue value{dwType, std::string(reinterpret_cast<const char*>(lpData), cbData)};
  return static_cast<LSTATUS>(ModifyHive([&](Hive& hive) -> DWORD {
    RegistryKey* found = hive.Root(key.root).Find(key.path);
    if (found == nullptr) return ERROR_KEY_DELETED;
    found->values.insert_or_assign(ValueName(lpValueName), value);
    return ERROR_SUCCESS;
  }));
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  OpenKey key;
  const DWORD error = Handles().Find(hKey, key);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  if (!Allows(key, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return static_cast<LSTATUS>(ModifyHive([&](Hive& hive) -> DWORD {
    RegistryKey* found = hive.Root(key.root).Find(key.path);
    if (found == nullptr) return ERROR_KEY_DELETED;
    return found->values.erase(ValueName(lpValueName)) == 1 ? ERROR_SUCCESS
                                                             : ERROR_FILE_NOT_FOUND;
  }));
}

namespace {

// Deletes the key at `path` (all of it when `whole_tree`); a root is never
// deleted.
DWORD DeleteKeyAt(const OpenKey& key, const std::vector<std::string>& path, bool whole_tree) {
  if (path.empty()) return ERROR_ACCESS_DENIED;
  return ModifyHive([&](Hive& hive) -> DWORD {
    RegistryKey& root = hive.Root(key.root);
    if (root.Find(key.path) == nullptr) return ERROR_KEY_DELETED;
    RegistryKey* parent = root.Find(std::vector<std::string>(path.begin(), path.end() - 1));
    if (parent == nullptr) return ERROR_FILE_NOT_FOUND;
    auto it = parent->subkeys.find(path.back());
    if (it == parent->subkeys.end()) return ERROR_FILE_NOT_FOUND;
    if (!whole_tree && !it->second->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->subkeys.erase(it);
    return ERROR_SUCCESS;
  });
}

}  // namespace

LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  if (lpSubKey == nullptr) return ERROR_INVALID_PARAMETER;
  OpenKey key;
  std::vector<std::string> path;
  const DWORD error = Target(hKey, lpSubKey, key, path);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  return static_cast<LSTATUS>(DeleteKeyAt(key, path, false));
}

LSTATUS RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey) {
  OpenKey key;
  std::vector<std::string> path;
  const DWORD error = Target(hKey, lpSubKey, key, path);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  if (!Allows(key, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  if (lpSubKey != nullptr) return static_cast<LSTATUS>(DeleteKeyAt(key, path, true));
  return static_cast<LSTATUS>(ModifyHive([&](Hive& hive) -> DWORD {
    RegistryKey* found = hive.Root(key.root).Find(key.path);
    if (found == nullptr) return ERROR_KEY_DELETED;
    *found = RegistryKey{};
    return ERROR_SUCCESS;
  }));
}

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                      LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                      PFILETIME lpftLastWriteTime) {
  if (lpName == nullptr || lpcchName == nullptr || lpReserved != nullptr) {
    return ERROR_INVALID_PARAMETER;
  }
  OpenKey key;
  DWORD error = Handles().Find(hKey, key);
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  if (!Allows(key, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  ReadHive([&](const Hive& hive) {
    const RegistryKey* found = hive.Root(key.root).Find(key.path);
    if (found == nullptr) {
      error = ERROR_KEY_DELETED;
      return;
    }
    if (dwIndex >= found->subkeys.size()) {
      error = ERROR_NO_MORE_ITEMS;
      return;
    }
    auto it = found->subkeys.begin();
    std::advance(it, dwIndex);
    const std::string& name = it->first;
    // The buffer must hold the name and its NUL; *lpcchName is left as it was.
    if (name.size() + 1 > *lpcchName) {
      error = ERROR_MORE_DATA;
      return;
    }
    std::memcpy(lpName, name.c_str(), name.size() + 1);
    *lpcchName = static_cast<DWORD>(name.size());
  });
  if (error != ERROR_SUCCESS) return static_cast<LSTATUS>(error);
  if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) *lpClass = '\0';
  if (lpcchClass != nullptr) *lpcchClass = 0;
  if (lpftLastWriteTime != nullptr) *lpftLastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey) { return static_cast<LSTATUS>(Handles().Remove(hKey)); }
