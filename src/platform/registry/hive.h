// hive.h: the registry's contents in memory: two root keys, each a tree of
// keys holding typed values of exact bytes.
//
// Names compare without regard to ASCII case and keep the spelling they were
// created with. The limits below bound every key, value and the whole tree;
// the hive file's reader and the registry functions both enforce them.
//
//   Hive hive;
//   RegistryKey& key = hive.Root(HiveRoot::CurrentUser).CreatePath({"Software", "Vantry"});
//   key.values["TextWrap"] = RegistryValue{REG_DWORD, std::string("\x4c\0\0\0", 4)};
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/windef.h"

namespace vantry::registry {

// Longest key name, in bytes (the platform's limit).
inline constexpr std::size_t kMaxKeyNameBytes = 255;
// Longest value name, in bytes (the platform's limit).
inline constexpr std::size_t kMaxValueNameBytes = 16383;
// Largest value data accepted.
inline constexpr std::size_t kMaxValueBytes = 1 << 20;
// Deepest key path below a root (the platform's limit).
inline constexpr std::size_t kMaxKeyDepth = 512;
// Largest hive file read or written.
inline constexpr std::size_t kMaxHiveFileBytes = 32 << 20;

// Orders names as the registry compares them: ASCII letters without case.
struct NameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

bool NamesEqual(std::string_view a, std::string_view b);

struct RegistryValue {
  DWORD type = 0;
  std::string data;  // the exact bytes

  friend bool operator==(const RegistryValue&, const RegistryValue&) = default;
};

struct RegistryKey {
  std::map<std::string, RegistryValue, NameLess> values;
  std::map<std::string, std::unique_ptr<RegistryKey>, NameLess> subkeys;

  RegistryKey() = default;
  RegistryKey(const RegistryKey& other);
  RegistryKey& operator=(const RegistryKey& other);

  // The key at `path` below this one, or null.
  [[nodiscard]] RegistryKey* Find(const std::vector<std::string>& path);
  [[nodiscard]] const RegistryKey* Find(const std::vector<std::string>& path) const {
    return const_cast<RegistryKey*>(this)->Find(path);
  }
  // The key at `path`, created with its missing ancestors; `created` tells
  // whether the last key is new.
  RegistryKey& CreatePath(const std::vector<std::string>& path, bool* created = nullptr);
  // Deletes the key at `path` (not empty) with everything below it; false
  // when there is none.
  bool DeletePath(const std::vector<std::string>& path);

  friend bool operator==(const RegistryKey& a, const RegistryKey& b);
};

enum class HiveRoot { ClassesRoot, CurrentUser };

// The two roots, under the names the hive file uses.
inline constexpr std::string_view kClassesRootName = "HKEY_CLASSES_ROOT";
inline constexpr std::string_view kCurrentUserName = "HKEY_CURRENT_USER";

struct Hive {
  RegistryKey classes_root;
  RegistryKey current_user;

  RegistryKey& Root(HiveRoot root) {
    return root == HiveRoot::ClassesRoot ? classes_root : current_user;
  }
  const RegistryKey& Root(HiveRoot root) const {
    return root == HiveRoot::ClassesRoot ? classes_root : current_user;
  }

  friend bool operator==(const Hive&, const Hive&) = default;
};

}  // namespace vantry::registry
