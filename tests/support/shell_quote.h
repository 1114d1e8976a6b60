// shell_quote.h: a word for a sh command line that tests build.
//
//   std::system(("cat " + ShellQuote(path)).c_str());
#pragma once

#include <string>

namespace vantry::testing {

// `text` inside single quotes, each quote in it written as '\''.
inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace vantry::testing
