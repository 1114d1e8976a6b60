// header_repair.h: a message's top header block as mail clients read it,
// found before GMime parses it, so that a slip in it costs no text.
//
// - Lines of blanks alone before the first field are dropped, and so is an
//   mbox "From " line that starts the message.
// - The first line of the block that is neither a field ("Name:", blanks
//   allowed before the colon; the name printable ASCII) nor the continuation
//   of one (it starts with a blank) ends the block: it starts the body, as
//   if an empty line stood before it. GMime would skip such a line and read
//   the lines after it as header fields.
// - So a message whose first line is no field has no header: all of it is
//   body, as mail clients show a text without a header.
// - A field that shapes the body (Content-Type, Content-Transfer-Encoding,
//   Content-Disposition) given twice counts as the first one, as every other
//   field does; GMime would take the last, so the later ones are renamed
//   (kRepeatedPrefix before their names).
// A message is none at all when nothing but blank lines is left, or when it
// has no header and holds a NUL byte near its start (binary data).
//
//   HeaderRepair repair = RepairHeaderBlock("Subject: a\nHello\n");
//   // repair.body_at == 11: an empty line goes before "Hello"
//   std::string storage;
//   std::string_view bytes = Repaired(message, repair, storage);
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantry::formats {

// How far the NUL byte test of a message without a header looks.
inline constexpr std::size_t kBinaryProbeBytes = 4096;
inline constexpr std::string_view kRepeatedPrefix = "X-Repeated-";

struct HeaderRepair {
  static constexpr std::size_t kNone = std::string_view::npos;
  std::size_t start = 0;              // where the message starts, after what is dropped
  std::size_t body_at = kNone;        // where an empty line is to go, kNone when none
  std::vector<std::size_t> repeated;  // where the fields to rename start
  bool message = true;                // false: not an Internet message at all
};

HeaderRepair RepairHeaderBlock(std::string_view message);

// `message` with `repair` made: a view into it when nothing is inserted or
// renamed, else `storage` holding the repaired copy.
std::string_view Repaired(std::string_view message, const HeaderRepair& repair,
                          std::string& storage);

}  // namespace vantry::formats
