#include "platform/formats/mbox_split.h"

namespace vantry::formats {
namespace {

constexpr std::string_view kFromLine = "From ";

}  // namespace

bool MboxSplitter::Feed(std::string_view chunk) {
  while (!chunk.empty() && !stopped_) {
    const std::size_t end = chunk.find('\n');
    const std::string_view piece =
        chunk.substr(0, end == std::string_view::npos ? chunk.size() : end + 1);
    // A line past the bound is cut; the message that holds it is too large
    // to be read anyway.
    if (line_.size() <= kMaxMboxMessageBytes) {
      line_.append(piece.substr(0, kMaxMboxMessageBytes + 1 - line_.size()));
    }
    chunk.remove_prefix(piece.size());
    if (end != std::string_view::npos && !EndLine()) stopped_ = true;
  }
  return !stopped_;
}

bool MboxSplitter::EndLine() {
  const bool separator = std::string_view(line_).starts_with(kFromLine);
  if (separator) {
    if (started_ && !EndMessage()) return false;
    started_ = true;
    ++number_;
  } else if (!started_) {
    stray_start_ = true;
  } else if (!too_large_) {
    if (message_.size() + line_.size() > kMaxMboxMessageBytes) {
      too_large_ = true;
      message_.clear();
      message_.shrink_to_fit();
    } else {
      message_ += line_;
    }
  }
  line_.clear();
  return !stray_start_;
}

bool MboxSplitter::EndMessage() {
  // The empty line after the message (before the next "From " line, or at
  // the end of the file) is mbox's, not the body's.
  std::string_view bytes = message_;
  if (bytes.ends_with('\n')) {
    std::string_view before = bytes.substr(0, bytes.size() - 1);
    if (before.ends_with('\r')) before.remove_suffix(1);
    if (before.empty() || before.ends_with('\n')) bytes = before;
  }
  const bool go_on = each_(number_, too_large_ ? std::string_view() : bytes, too_large_);
  message_.clear();
  too_large_ = false;
  return go_on;
}

bool MboxSplitter::Finish() {
  if (stopped_) return false;
  if (!line_.empty() && !EndLine()) return false;
  if (!started_) return true;
  started_ = false;
  return EndMessage();
}

}  // namespace vantry::formats
