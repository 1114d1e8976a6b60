// pattern_test_support.h: a match described as text, for tables of cases.
//
// "no match", or "match S E" and " gK=S,E" per group K that took part: the
// same form `vantry pattern` prints.
#pragma once

#include <string>
#include <string_view>

#include "quote/pattern.h"

namespace vantry::quote {

inline std::string DescribeMatch(const Pattern& pattern, std::u16string_view subject,
                                 MatchResult& result) {
  if (!pattern.Match(subject, result)) return "no match";
  std::string text = "match " + std::to_string(result.start()) + " " + std::to_string(result.end());
  for (std::size_t k = 0; k < result.group_count(); ++k) {
    if (!result.GroupTookPart(k)) continue;
    const auto [start, end] = result.group(k);
    text += " g" + std::to_string(k) + "=" + std::to_string(start) + "," + std::to_string(end);
  }
  return text;
}

inline std::string DescribeMatch(const Pattern& pattern, std::u16string_view subject) {
  MatchResult result;
  return DescribeMatch(pattern, subject, result);
}

inline std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c == u'\r') out += "\\r";
    else if (c == u'\n') out += "\\n";
    else if (c == u'\t') out += "\\t";
    else if (c < 0x80) out += static_cast<char>(c);
    else out += "\\u" + std::to_string(c);
  }
  return out;
}

}  // namespace vantry::quote
