// terminal_text.h: text bound for a terminal, made unable to drive it.
//
// A mail's Subject or a file name can hold escape sequences (an OSC 52
// clipboard write, a title change, an OSC 8 link). Written to a terminal,
// every control character (C0 but line feed and tab, DEL, C1) and every byte
// that is not part of well-formed UTF-8 shows as "?"; into a file or a pipe
// the text goes out exactly.
//
//   out << (isatty(STDOUT_FILENO) ? ShowControls(text) : text);
//   ControlFilter filter(std::cerr, isatty(STDERR_FILENO));  // every error line
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace vantry::cli {

// `utf8` with its control characters and malformed bytes as "?".
[[nodiscard]] std::string ShowControls(std::string_view utf8);

// While it lives, and when `active`, what is written to `stream` goes out a
// line at a time through ShowControls.
class ControlFilter : private std::streambuf {
 public:
  ControlFilter(std::ostream& stream, bool active);
  ~ControlFilter() override;
  ControlFilter(const ControlFilter&) = delete;
  ControlFilter& operator=(const ControlFilter&) = delete;

 private:
  int_type overflow(int_type c) override;
  int sync() override;

  std::ostream& stream_;
  std::streambuf* target_ = nullptr;  // the stream's own buffer while filtered
  std::string line_;
};

}  // namespace vantry::cli
