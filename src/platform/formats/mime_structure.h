// mime_structure.h: an upper bound on the header fields and parts that the
// MIME parser makes of one message, counted over its lines before it is
// parsed. GMime keeps some 600 bytes for every header line and over a
// kilobyte for every part, so a message of a few megabytes that is all
// header lines or empty parts would take gigabytes; one past
// kMaxMimeStructure is refused instead.
//
// What counts is every line of a header block and every boundary line. A
// header block is the message's first one, up to its first empty line; the
// one after a boundary line; and the one after a header block whose
// Content-Type names a message/ type (an attached message's own). A
// boundary line is "--" and a boundary that a multipart Content-Type
// declared (trailing blanks allowed); where a multipart Content-Type
// declares none that the count can read, every line that starts with "--"
// is taken for one. Body lines count for nothing, so a large text or
// attachment is never refused.
//
//   MimeStructureCount count;
//   for (std::string_view line : lines) count.Line(line);
//   if (count.total() > kMaxMimeStructure) ...
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vantry::formats {

inline constexpr std::size_t kMaxMimeStructure = 100'000;

class MimeStructureCount {
 public:
  // One line of the message, without its LF (a CR before it is allowed).
  void Line(std::string_view line);

  [[nodiscard]] std::size_t total() const { return total_; }

 private:
  void EndField();
  void EndHeaderBlock();

  bool in_header_ = true;
  bool names_message_ = false;  // the header block's Content-Type is message/
  bool every_dash_line_ = false;
  bool in_content_type_ = false;
  std::string content_type_;  // the current Content-Type field, unfolded
  std::unordered_set<std::string> boundaries_;
  std::size_t total_ = 0;
};

// The count of a whole message.
std::size_t MimeStructureOf(std::string_view message);

}  // namespace vantry::formats
