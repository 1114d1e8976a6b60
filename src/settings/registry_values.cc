#include "settings/registry_values.h"

#include <vector>

namespace vantry::settings {
namespace {

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

std::string UpToNul(const char* data, std::size_t size) {
  std::string_view text(data, size);
  return std::string(text.substr(0, text.find('\0')));
}

}  // namespace

RegistryKeyHandle& RegistryKeyHandle::operator=(RegistryKeyHandle&& other) noexcept {
  if (this != &other) {
    Close();
    key_ = other.key_;
    other.key_ = nullptr;
  }
  return *this;
}

RegistryKeyHandle RegistryKeyHandle::Open(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  return RegistryKeyHandle(key);
}

RegistryKeyHandle RegistryKeyHandle::Create(HKEY parent, const std::string& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return {};
  }
  return RegistryKeyHandle(key);
}

void RegistryKeyHandle::Close() {
  if (key_ != nullptr) RegCloseKey(key_);
  key_ = nullptr;
}

std::optional<std::string> ReadStringValue(HKEY key, const char* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      !IsStringType(type)) {
    return std::nullopt;
  }
  std::vector<char> data(size);
  // The value may change between the two calls; then it is left alone.
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) !=
          ERROR_SUCCESS ||
      !IsStringType(type)) {
    return std::nullopt;
  }
  return UpToNul(data.data(), size);
}

std::optional<std::string> ReadBoundedStringValue(HKEY key, const char* name,
                                                  std::size_t buffer_bytes) {
  std::vector<char> data(buffer_bytes);
  DWORD type = 0;
  auto size = static_cast<DWORD>(buffer_bytes);
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) !=
          ERROR_SUCCESS ||
      !IsStringType(type) || size == 0 || data[size - 1] != '\0') {
    return std::nullopt;
  }
  return UpToNul(data.data(), size);
}

std::optional<DWORD> ReadDwordValue(HKEY key, const char* name) {
  DWORD value = 0;
  DWORD type = 0;
  DWORD size = sizeof value;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD) {
    return std::nullopt;
  }
  return value;
}

void WriteStringValue(HKEY key, const char* name, std::string_view text) {
  std::string data(text);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                 static_cast<DWORD>(data.size() + 1));
}

void WriteDwordValue(HKEY key, const char* name, DWORD value) {
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

}  // namespace vantry::settings
