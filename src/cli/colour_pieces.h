// colour_pieces.h: BodyPieces, a message body read in pieces that the rich
// edit control can hold, cut where colouring them one by one gives what
// colouring the whole would.
//
// The control holds at most kMaxStoryLength (2^25) characters, and a large
// body costs memory in proportion to its size. So the body is read from its
// source a block at a time and handed out in pieces of about
// kPieceTargetBytes, each ending with a blank line: a line that is empty or
// all quote prefix. A header block ("-----Original Message-----" and its
// field lines) ends at the first line that is not a field line, so it never
// runs on past a blank line, but for two kinds: the previous line's prefix
// and blanks alone, which may be a field line's trailing blank cut off by a
// wrap, and a blank with more prefix behind it (" > "), which continues a
// field line written without a prefix; no piece ends at those. A paragraph's colour depends on that paragraph
// alone: each piece can be coloured with a walk of its own. Every
// piece ends with its line end; the last one ends where the body does.
//
//   BodyPieces pieces(io.in, "standard input", settings);
//   std::u16string piece;
//   while (pieces.Next(piece)) ... colour and write the piece ...
//
// The body is UTF-8; a byte-order mark at its start is dropped, and a NUL
// becomes U+FFFD (the control takes NUL as the end of the text). A byte that
// is not UTF-8 is read as Windows-1252 (a mail without MIME, in Latin-1, say),
// so no message is refused for its charset; first_non_utf8() tells where the
// first such byte was. Next raises CommandError, naming the input, for a
// stretch of more than kMaxPieceBytes bytes with no blank line to cut it at;
// a read that fails raises what the stream's buffer raises (fd_streambuf.h).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace vantry::cli {

// The size a piece is cut at, at the first blank line from there back.
inline constexpr std::size_t kPieceTargetBytes = std::size_t{1} << 20;
// The most a piece may hold: what the control holds beside its final
// paragraph mark. (UTF-8 takes at least one byte per UTF-16 code unit.)
inline constexpr std::size_t kMaxPieceBytes = (std::size_t{1} << 25) - 1;

class BodyPieces {
 public:
  // `name` names the input in errors ("standard input", "\"mail.txt\"").
  BodyPieces(std::istream& in, std::string name, const settings::QuoteSettings& settings,
             std::size_t target_bytes = kPieceTargetBytes,
             std::size_t max_bytes = kMaxPieceBytes);

  // The next piece, or false when the body is used up (an empty body has
  // no piece).
  bool Next(std::u16string& piece);

  // The offset in the input of the first byte read as Windows-1252 so far,
  // if there was one.
  [[nodiscard]] std::optional<std::size_t> first_non_utf8() const { return first_non_utf8_; }

 private:
  // Where the next piece ends, once the buffer holds enough to tell.
  std::size_t FindCut();
  bool IsBlankLine(std::size_t start, std::size_t end) const;
  // Whether a header block may go on past the blank line [start, end): a
  // field line's trailing blank that a wrap cut onto a line of its own (the
  // previous line's quote prefix followed by blanks), or a continuation of a
  // field line written without a prefix (a blank with prefix behind it).
  bool MayBeCutBlank(std::size_t start, std::size_t end) const;
  void Fill();
  void Take(std::size_t cut, std::u16string& piece);

  std::istream& in_;
  std::string name_;
  const settings::QuoteSettings& settings_;
  quote::PrefixScanner scanner_;
  mutable std::u16string line_;  // the line IsBlankLine looks at
  std::size_t target_bytes_;
  std::size_t max_bytes_;
  std::string buffer_;       // bytes read and not yet handed out
  std::size_t scan_ = 0;     // the first line of buffer_ not yet looked at
  std::size_t searched_ = 0; // where that line's end is still to be looked for
  std::size_t last_cut_ = 0; // behind the last blank line seen, 0 for none
  std::size_t previous_ = 0; // where the line before scan_ starts
  bool has_previous_ = false;
  bool block_may_be_open_ = false;  // a header block's opening line was seen
  std::size_t taken_ = 0;    // bytes of the input before buffer_
  bool started_ = false;
  bool ended_ = false;
  std::optional<std::size_t> first_non_utf8_;
};

}  // namespace vantry::cli
