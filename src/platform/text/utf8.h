// utf8.h: UTF-8 <-> UTF-16, strict or with U+FFFD for malformed input.
//
// Strict decoding refuses overlong forms, encoded surrogates, code points past
// U+10FFFF and truncated sequences; strict encoding refuses lone surrogates.
#pragma once

#include <string>
#include <string_view>

namespace vantry::text {

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Appends the UTF-16 form of `in` to `out`. Returns false (with `out` partly
// filled) at the first malformed sequence unless `replace` is set, in which
// case each malformed sequence becomes U+FFFD.
[[nodiscard]] bool DecodeUtf8(std::string_view in, std::u16string& out, bool replace);

// Appends the UTF-8 form of `in` to `out`; a lone surrogate fails unless
// `replace` is set, in which case it becomes U+FFFD.
[[nodiscard]] bool EncodeUtf8(std::u16string_view in, std::string& out, bool replace);

}  // namespace vantry::text
