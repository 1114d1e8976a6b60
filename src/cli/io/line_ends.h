// line_ends.h: the line-end conversion of `vantry reformat`, one block at a
// time.
//
// Every CR LF and every lone CR becomes a line feed, in place: Unix, Windows
// and old Mac text all end their lines with LF then. A block may end between
// the CR and the LF of a pair: `after_cr` carries that from one block to the
// next (false at the start of a text).
//
//   bool after_cr = false;
//   std::u16string text = u"a\r\nb\rc\r";
//   text.resize(LineEndsToLineFeeds(text.data(), text.size(), after_cr));
//   // text == u"a\nb\nc\n", after_cr == true: a leading LF of the next
//   // block belongs to this block's last CR and is dropped.
#pragma once

#include <cstddef>

namespace vantry::cli {

// Rewrites text[0, size) in place with every CR LF and lone CR as LF;
// returns its new size.
std::size_t LineEndsToLineFeeds(char16_t* text, std::size_t size, bool& after_cr);

}  // namespace vantry::cli
