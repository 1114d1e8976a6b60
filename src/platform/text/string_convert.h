// string_convert.h: whole-string conversions between the system's text forms.
//
// ANSI strings are std::string holding bytes of the ANSI code page; message
// text is std::u16string. Here the code page is Windows-1252, through the same
// tables as MultiByteToWideChar / WideCharToMultiByte with CP_ACP; in the
// Windows build it is the system's ANSI code page (CP_ACP, no best-fit
// mapping), so a Cyrillic or Greek system keeps its letters.
//
//   AnsiToUtf16("caf\xE9") == u"café"
//   Utf16ToAnsi(u"Ā!") == "?!"
//   Utf8ToUtf16("\xFF") == std::nullopt
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantry::text {

std::u16string AnsiToUtf16(std::string_view ansi);

// A character the code page lacks (a surrogate pair counting as one
// character) becomes `default_char`; `lossy`, when given, tells whether that
// happened.
std::string Utf16ToAnsi(std::u16string_view text, bool* lossy = nullptr,
                        char default_char = '?');

// Strict UTF-8: nullopt for input that is not well-formed UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace vantry::text
