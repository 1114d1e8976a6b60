// refill_test_support.h: what the refill's tests and its fuzz target both
// look at in a rewritten body.
#pragma once

#include <string>
#include <string_view>

#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace vantry::quote::testing {

// The words of a body as a reader reads them: each line's text behind its
// quote prefix, blanks and line ends left out.
inline std::u16string WordsOf(std::u16string_view text, const settings::QuoteSettings& settings) {
  std::u16string words;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view line = text.substr(start, end - start);
    for (char16_t c : line.substr(FindQuotePrefix(line, settings).End)) {
      if (!IsBlank(c)) words += c;
    }
    start = end + 1;
  }
  return words;
}

// A rewrite's line ends as `vantry reformat` writes them: every CR LF and
// lone CR a line feed, so the result can be rewritten again as a body.
inline std::u16string WithLineFeeds(std::u16string_view text) {
  std::u16string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines += u'\n';
    } else {
      lines += text[i];
    }
  }
  return lines;
}

}  // namespace vantry::quote::testing
