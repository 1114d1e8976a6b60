// reformat_stream.h: `vantry reformat`'s rewrite of one input as a stream.
//
// The rewrite goes line by line, so the input is read, rewritten and written
// in blocks of whole lines: what the input has so far (up to a block's size)
// is cut after its last line end, decoded, given to ReformatBody and written
// out at once, and the rest of the last line waits for the next read. Memory
// stays that of a block (and of the longest line, at most max_line_bytes),
// and in a pipe each line is written as soon as it has come in. Because
// ReformatBody rewrites each line on its own, the output is byte for byte
// that of the whole input rewritten in one call. When the reformatter
// refills (BodyReformatter::refills), the blocks go through one RefillRewrite for the input, which holds a
// paragraph back until its end has come in: the output is still that of
// the whole input rewritten at once.
//
// Without `raw`, LF, CR LF and lone CR all end a line, and every line end of
// the result is a line feed, as if each had become CR LF before the rewrite
// and every CR LF or lone CR of the result a line feed after it. With `raw`,
// the bytes between line feeds are rewritten as they are.
//
//   ReformatStream stream(reformatter, charset, /*raw=*/false);
//   stream.Run(input, "standard input", output);
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "cli/charset.h"
#include "cli/scratch_buffer.h"
#include "quote/body_reformatter.h"
#include "quote/refill_rewrite.h"

namespace vantry::cli {

// Most bytes read for one block unless told otherwise.
inline constexpr std::size_t kReformatBlockBytes = std::size_t{256} << 10;
// A longer line is refused, so that a line that never ends (cat /dev/zero)
// cannot take all memory; its rewrite takes some seven times its length.
inline constexpr std::size_t kMaxReformatLineBytes = std::size_t{64} << 20;

class ReformatStream {
 public:
  ReformatStream(const quote::BodyReformatter& reformatter, Charset& charset, bool raw,
                 std::size_t block_bytes = kReformatBlockBytes,
                 std::size_t max_line_bytes = kMaxReformatLineBytes);

  // Flowed text: a block ends only after a line that does not end with a
  // space, so that each flowed paragraph is rewritten whole.
  void set_flowed(bool flowed) { flowed_ = flowed; }

  // Rewrites `in` to its end onto `out`, flushing `out` after every block.
  // `name` names the input in errors. Raises CommandError (naming the input)
  // for a line that would grow past
  // BodyReformatter::kMaxLineGrowth and for one longer than max_line_bytes
  // (after writing the lines before it); a read or write failure raises its
  // own.
  void Run(std::istream& in, std::string_view name, std::ostream& out);

  // Where the last Run met the first byte that is not valid in the
  // charset, if it did. Such bytes are kept: each goes out as it came in
  // (or, with the charset "auto", is read as Windows-1252), so no text is
  // lost in an editor's filter.
  [[nodiscard]] std::optional<std::size_t> first_bad_byte() const { return first_bad_; }

  // Ends the output: the charset's closing bytes, if it has any.
  void Finish(std::ostream& out);

 private:
  // Reads what `in` has now, up to a block; false at the end of the input.
  bool ReadSome(std::streambuf& in);
  // Where the whole lines of pending_ end (0 for none yet). Looks only at
  // the bytes read since the last look, so a long line costs its length.
  std::size_t LinesEnd();
  // Rewrites pending_[0, size) and writes the result.
  void RewriteBlock(std::size_t size, std::string_view name, std::ostream& out);
  // Rewrites decoded text of whole lines (held in decoded_, changed there)
  // and writes the result.
  void Rewrite(std::u16string_view text, std::string_view name, std::ostream& out);
  // Writes what a refill still holds back at the input's end.
  void FinishRefill(std::string_view name, std::ostream& out);
  void Write(std::u16string& result, std::ostream& out);

  const quote::BodyReformatter& reformatter_;
  Charset& charset_;
  bool raw_;
  bool flowed_ = false;
  std::size_t block_bytes_;
  std::size_t max_line_bytes_;

  std::string pending_;            // bytes read and not yet rewritten
  std::size_t pending_offset_ = 0;  // offset in the input of pending_[0]
  std::size_t scanned_ = 0;         // bytes of pending_ known to hold no line end
  bool after_cr_in_ = false;
  bool after_cr_out_ = false;
  std::optional<quote::RefillRewrite> refill_;  // for the input being read
  std::optional<std::size_t> first_bad_;
  std::u16string kept_;  // a block's text where it held bad bytes
  ScratchBuffer<char16_t> decoded_;
  ScratchBuffer<char> encoded_;
};

}  // namespace vantry::cli
