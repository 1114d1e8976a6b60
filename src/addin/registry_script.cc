#include "addin/registry_script.h"

#include <cstring>

namespace vantry::addin {
namespace {

using resources::KeyRemoval;
using resources::RegistryKey;
using resources::RegistryTree;
using resources::RegistryValue;

// Longest subkey name looked for when checking that a key is empty.
constexpr DWORD kMaxKeyName = 256;

HKEY RootOf(resources::RootKey root, const RegistryRoots& roots) {
  return root == resources::RootKey::ClassesRoot ? roots.classes : roots.add_in;
}

std::string Join(const std::string& parent, const char* path) {
  return parent.empty() ? std::string(path) : parent + "\\" + path;
}

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  for (std::size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

class ScriptWriter {
 public:
  explicit ScriptWriter(const std::string& module_path) : module_path_(module_path) {
    const std::size_t slash = module_path.find_last_of("/\\");
    module_dir_ = slash == std::string::npos ? std::string() : module_path.substr(0, slash);
  }

  HRESULT Write(HKEY root, const std::string& parent, const RegistryKey& key) const {
    const std::string path = Join(parent, key.path);
    if (key.removal == KeyRemoval::ForceRemove) {
      const LSTATUS status = RegDeleteTreeA(root, path.c_str());
      if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        return HRESULT_FROM_WIN32(status);
      }
    }
    HKEY handle = nullptr;
    LSTATUS status = RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_WRITE, nullptr, &handle, nullptr);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    if (key.default_value != nullptr) status = SetString(handle, nullptr, key.default_value);
    for (const RegistryValue& value : key.values) {
      if (status != ERROR_SUCCESS) break;
      status = value.is_dword ? SetDword(handle, value.name, value.number)
                              : SetString(handle, value.name, value.text);
    }
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    for (const RegistryKey& subkey : key.subkeys) {
      const HRESULT hr = Write(root, path, subkey);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }

 private:
  LSTATUS SetString(HKEY key, const char* name, const char* text) const {
    std::string data(text);
    ReplaceAll(data, resources::kModulePlaceholder, module_path_);
    ReplaceAll(data, resources::kModuleDirPlaceholder, module_dir_);
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1));
  }
  static LSTATUS SetDword(HKEY key, const char* name, DWORD number) {
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                          sizeof number);
  }

  std::string module_path_;
  std::string module_dir_;
};

// Deletes `path` unless it is gone already or still has subkeys.
HRESULT RemoveKeyIfEmpty(HKEY root, const std::string& path) {
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key);
  if (status == ERROR_FILE_NOT_FOUND) return S_OK;
  if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  char name[kMaxKeyName];
  DWORD length = kMaxKeyName;
  status = RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
  RegCloseKey(key);
  if (status != ERROR_NO_MORE_ITEMS) return S_OK;  // a subkey is left (or could not be told)
  status = RegDeleteKeyA(root, path.c_str());
  return status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT Remove(HKEY root, const std::string& parent, const RegistryKey& key) {
  const std::string path = Join(parent, key.path);
  for (const RegistryKey& subkey : key.subkeys) {
    const HRESULT hr = Remove(root, path, subkey);
    if (FAILED(hr)) return hr;
  }
  if (key.removal == KeyRemoval::NoRemove) return S_OK;
  return RemoveKeyIfEmpty(root, path);
}

}  // namespace

HRESULT WriteRegistryTrees(std::span<const RegistryTree> trees, const std::string& module_path,
                           const RegistryRoots& roots) {
  const ScriptWriter writer(module_path);
  for (const RegistryTree& tree : trees) {
    const HRESULT hr = writer.Write(RootOf(tree.root, roots), std::string(), tree.key);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT RemoveRegistryTrees(std::span<const RegistryTree> trees, const RegistryRoots& roots,
                            bool keep_shared) {
  for (const RegistryTree& tree : trees) {
    if (keep_shared && !tree.per_bitness) continue;
    const HRESULT hr = Remove(RootOf(tree.root, roots), std::string(), tree.key);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace vantry::addin
