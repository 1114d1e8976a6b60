// mbox_split.h: an mbox file cut into its messages, one at a time, so that a
// damaged message costs only itself and the file is never held whole.
//
// A message starts at every line that starts with "From " (mbox writers
// escape such lines of a body as ">From "; readers split at any that is
// left, wherever it stands); that line is no part of it, nor is an empty
// line before the next one (or at the very end of the file), which mbox
// puts after every message. Each message's bytes are handed out as soon as its
// end is read; one larger than kMaxMboxMessageBytes is handed out empty and
// marked too large, read no further than that.
//
//   MboxSplitter split([](std::size_t number, std::string_view bytes, bool too_large) {
//     ...;
//     return true;  // false stops
//   });
//   split.Feed(chunk);  ...  split.Finish();
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vantry::formats {

inline constexpr std::size_t kMaxMboxMessageBytes = std::size_t{64} << 20;

class MboxSplitter {
 public:
  using Each = std::function<bool(std::size_t number, std::string_view bytes, bool too_large)>;

  explicit MboxSplitter(Each each) : each_(std::move(each)) {}

  // The next bytes of the file; false once `each` asked to stop.
  bool Feed(std::string_view chunk);
  // The end of the file: the last message goes out. False when `each` asked
  // to stop.
  bool Finish();

  // Whether the file starts with something else than a "From " line, which
  // makes it no mbox (Feed then stops).
  [[nodiscard]] bool stray_start() const { return stray_start_; }

 private:
  bool EndLine();
  bool EndMessage();

  Each each_;
  std::string line_;        // the line being read, up to its line feed
  std::string message_;     // the message being read
  std::size_t number_ = 0;  // of the message being read
  bool started_ = false;
  bool stray_start_ = false;  // the file starts with something else
  bool too_large_ = false;
  bool stopped_ = false;
};

}  // namespace vantry::formats
