// registry_values.h: reading and writing single registry values the way the
// settings and Outlook's preferences need them, and a key handle that closes
// itself.
//
// Every reader returns nullopt for anything that is not there or not of an
// accepted kind; registry errors are never raised. Only a failed allocation
// throws (std::bad_alloc, which the callers turn into E_OUTOFMEMORY).
//
//   RegistryKeyHandle key = RegistryKeyHandle::Open(HKEY_CURRENT_USER, path);
//   if (auto wrap = ReadDwordValue(key.get(), "TextWrap")) settings.TextWrap = *wrap;
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/registry/winreg.h"

namespace vantry::settings {

class RegistryKeyHandle {
 public:
  RegistryKeyHandle() = default;
  explicit RegistryKeyHandle(HKEY key) : key_(key) {}
  ~RegistryKeyHandle() { Close(); }
  RegistryKeyHandle(RegistryKeyHandle&& other) noexcept : key_(other.key_) { other.key_ = nullptr; }
  RegistryKeyHandle& operator=(RegistryKeyHandle&& other) noexcept;
  RegistryKeyHandle(const RegistryKeyHandle&) = delete;
  RegistryKeyHandle& operator=(const RegistryKeyHandle&) = delete;

  // The key opened with KEY_READ; empty when it does not open.
  static RegistryKeyHandle Open(HKEY parent, const std::string& path);
  // The key created or opened, non-volatile, for reading and writing.
  static RegistryKeyHandle Create(HKEY parent, const std::string& path);

  [[nodiscard]] HKEY get() const { return key_; }
  explicit operator bool() const { return key_ != nullptr; }

 private:
  void Close();
  HKEY key_ = nullptr;
};

// A REG_SZ or REG_EXPAND_SZ value of any size (never expanded): its data up
// to the first NUL, or whole when it has none.
std::optional<std::string> ReadStringValue(HKEY key, const char* name);

// A REG_SZ or REG_EXPAND_SZ value read into a buffer of `buffer_bytes`: taken
// only if it fits, at least one byte came back and the last byte is NUL; the
// text is the data up to the first NUL.
std::optional<std::string> ReadBoundedStringValue(HKEY key, const char* name,
                                                  std::size_t buffer_bytes);

// A REG_DWORD value, read as at most 4 bytes (a shorter value fills the low
// bytes).
std::optional<DWORD> ReadDwordValue(HKEY key, const char* name);

// Writes REG_SZ with the text and its NUL, or REG_DWORD; failures are ignored.
void WriteStringValue(HKEY key, const char* name, std::string_view text);
void WriteDwordValue(HKEY key, const char* name, DWORD value);

}  // namespace vantry::settings
