// bstr.h: BSTR, the automation string: UTF-16 characters preceded by a
// 32-bit byte count and followed by a NUL. A BSTR points at the first
// character; it may hold NULs; a null BSTR counts as the empty string.
//
//   BSTR s = SysAllocStringLen(u"a\0b", 3);   // SysStringLen(s) == 3
//   SysFreeString(s);
//
// ComBstr owns one BSTR and frees it on every path.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/com/guid.h"

using BSTR = OLECHAR*;
using LPBSTR = BSTR*;

// A copy of the NUL-terminated `psz`; NULL for a null `psz` or when memory
// runs out.
BSTR SysAllocString(const OLECHAR* psz);
// `ui` characters copied from `strIn`, or left zero when `strIn` is null;
// always followed by a NUL. NULL when memory runs out.
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
// `len` bytes copied from `psz` (or zeroed when null), then a NUL character;
// the byte count may be odd.
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
// Replace *pbstr with a new copy; FALSE (and *pbstr unchanged) when memory
// runs out.
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len);
void SysFreeString(BSTR bstrString);
// Characters (byte count / 2) and bytes, without the NUL; 0 for NULL.
UINT SysStringLen(BSTR pbstr);
UINT SysStringByteLen(BSTR bstr);

class ComBstr {
 public:
  ComBstr() = default;
  // Copies `text`; raises HResultError(E_OUTOFMEMORY) when memory runs out.
  explicit ComBstr(std::u16string_view text);
  ComBstr(const ComBstr&) = delete;
  ComBstr& operator=(const ComBstr&) = delete;
  ComBstr(ComBstr&& other) noexcept : s_(std::exchange(other.s_, nullptr)) {}
  ComBstr& operator=(ComBstr&& other) noexcept {
    if (this != &other) Attach(other.Detach());
    return *this;
  }
  ~ComBstr() { SysFreeString(s_); }

  [[nodiscard]] BSTR Get() const { return s_; }
  [[nodiscard]] UINT Length() const { return SysStringLen(s_); }
  [[nodiscard]] std::u16string_view View() const { return {s_ == nullptr ? u"" : s_, Length()}; }
  // Frees what is held and returns the slot for an out parameter.
  BSTR* ReleaseAndGetAddressOf() {
    Attach(nullptr);
    return &s_;
  }
  void Attach(BSTR s) {
    SysFreeString(s_);
    s_ = s;
  }
  [[nodiscard]] BSTR Detach() { return std::exchange(s_, nullptr); }

 private:
  BSTR s_ = nullptr;
};
