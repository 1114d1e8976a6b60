// pattern_texts.h: the texts of the patterns the system compiles.
//
// All are compiled case-sensitively. "\r" is a real carriage return: the
// paragraph mark of the editor's paragraphs.
#pragma once

#include <string_view>

namespace vantry::quote {

// The first line of Outlook's header block: dashes, "Original Message",
// dashes, and the paragraph mark right behind them.
inline constexpr std::u16string_view kHeaderLinePatternText = u"-+\\b*Original Message\\b*-+\r";

// One header field line; group 0 is the name, group 1 the value.
inline constexpr std::u16string_view kFieldLinePatternText = u"{(\\c|-)+}:\\b+{.+}\r";

// A name followed by a bracketed mailto address; group 0 the name, group 1
// the address.
inline constexpr std::u16string_view kMailtoPatternText = u"{.*}\\b+\\[mailto:{.+}\\].*";

// An optionally double-quoted name followed by an address in angle
// brackets; group 0 the name, group 1 the address.
inline constexpr std::u16string_view kAnglePatternText = u"\"?{[^\"]*}\"?\\b+<{.+}>.*";

// One template expression; group 0 is the expression's text.
inline constexpr std::u16string_view kTemplateExpressionPatternText = u"<%={.*?}%>";

}  // namespace vantry::quote
