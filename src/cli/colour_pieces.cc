#include "cli/colour_pieces.h"

#include <algorithm>
#include <cstring>
#include <istream>

#include "cli/command.h"
#include "cli/text_io.h"

#include "platform/text/utf8.h"
#include "quote/quote_prefix.h"

namespace vantry::cli {
namespace {

constexpr std::size_t kReadBlock = std::size_t{64} << 10;
// Longer lines are not looked at as places to cut: one that is all quote
// prefix is rare, and passing a cut over is always safe.
constexpr std::size_t kMaxBlankLineBytes = 256;
constexpr char16_t kReplacementCharacter = 0xFFFD;

// The first CR or LF at or after `from`, npos for none: a search for each
// through memchr, the CR's only as far as the LF.
std::size_t FindLineEnd(std::string_view bytes, std::size_t from) {
  if (from >= bytes.size()) return std::string_view::npos;
  const char* start = bytes.data() + from;
  const std::size_t left = bytes.size() - from;
  const auto* feed = static_cast<const char*>(std::memchr(start, '\n', left));
  const std::size_t before_feed = feed != nullptr ? static_cast<std::size_t>(feed - start) : left;
  const auto* cr = static_cast<const char*>(std::memchr(start, '\r', before_feed));
  if (cr != nullptr) return from + static_cast<std::size_t>(cr - start);
  return feed != nullptr ? from + before_feed : std::string_view::npos;
}

}  // namespace

BodyPieces::BodyPieces(std::istream& in, std::string name,
                       const settings::QuoteSettings& settings, std::size_t target_bytes,
                       std::size_t max_bytes)
    : in_(in),
      name_(std::move(name)),
      settings_(settings),
      scanner_(settings),
      target_bytes_(target_bytes),
      max_bytes_(max_bytes) {}

bool BodyPieces::Next(std::u16string& piece) {
  for (;;) {
    if (const std::size_t cut = FindCut(); cut != 0) {
      Take(cut, piece);
      return true;
    }
    if (ended_) {
      if (buffer_.empty()) return false;
      Take(buffer_.size(), piece);
      return true;
    }
    Fill();
  }
}

std::size_t BodyPieces::FindCut() {
  const auto too_long = [&] {
    return CommandError(name_ + " has more than " + std::to_string(max_bytes_) +
                      " bytes without a blank line to divide it at");
  };
  for (;;) {
    // The bytes of a long line already looked at hold no line end.
    const std::size_t mark = FindLineEnd(buffer_, std::max(scan_, searched_));
    if (mark == std::string::npos) {
      searched_ = buffer_.size();
      if (buffer_.size() > max_bytes_) {
        if (last_cut_ != 0) return last_cut_;
        throw too_long();
      }
      return 0;
    }
    std::size_t next = mark + 1;
    if (buffer_[mark] == '\r') {
      if (next == buffer_.size() && !ended_) return 0;  // a CR LF may be arriving
      if (next < buffer_.size() && buffer_[next] == '\n') ++next;
    }
    if (next > max_bytes_) {
      if (last_cut_ != 0) return last_cut_;
      throw too_long();
    }
    const std::string_view line = std::string_view(buffer_).substr(scan_, mark - scan_);
    // Outlook's header block opens with a run of dashes or underscores; while
    // one may be open, blanks alone may let it go on (with the field line's
    // prefix, which only the walk knows), so only a blank line without any
    // blank ends a piece, as it ends every block.
    if (line.find("-----") != std::string_view::npos ||
        line.find("_____") != std::string_view::npos) {
      block_may_be_open_ = true;
    }
    if (IsBlankLine(scan_, mark)) {
      const bool has_blank = line.find_first_of(" \t") != std::string_view::npos;
      if (!has_blank) block_may_be_open_ = false;
      if (!(has_blank && block_may_be_open_) && !MayBeCutBlank(scan_, mark)) last_cut_ = next;
    }
    previous_ = scan_;
    has_previous_ = true;
    scan_ = next;
    if (next >= target_bytes_ && last_cut_ != 0) return last_cut_;
  }
}

bool BodyPieces::IsBlankLine(std::size_t start, std::size_t end) const {
  if (end == start) return true;
  if (end - start > kMaxBlankLineBytes) return false;
  // Decoded into a buffer kept from line to line: a line allocates nothing.
  const std::string_view bytes = std::string_view(buffer_).substr(start, end - start);
  line_.resize(text::MaxUtf16ForUtf8(bytes.size()));
  std::size_t bad = text::kUtf8Valid;
  line_.resize(text::DecodeUtf8Into(bytes, line_.data(), bad));
  if (bad != text::kUtf8Valid) return false;
  return scanner_.Find(line_).End == line_.size();
}

bool BodyPieces::MayBeCutBlank(std::size_t start, std::size_t end) const {
  if (end == start) return false;
  // A field line's prefix, a blank and more prefix continue the field: a
  // blank in front (" > ", for a field line written without a prefix), or
  // two blanks with more behind them (">  > ", for one behind "> ").
  const std::string_view bytes = std::string_view(buffer_).substr(start, end - start);
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  const std::size_t content = bytes.find_first_not_of(" \t");
  if (is_blank(bytes.front()) && content != std::string_view::npos) return true;
  for (std::size_t i = 1; i + 1 < bytes.size(); ++i) {
    if (is_blank(bytes[i - 1]) && is_blank(bytes[i]) &&
        bytes.find_first_not_of(" \t", i) != std::string_view::npos) {
      return true;
    }
  }
  if (!has_previous_) return false;
  // The previous line's quote prefix lies in its first bytes.
  const std::size_t previous_end = std::min(start, previous_ + kMaxBlankLineBytes);
  std::u16string before;
  (void)text::DecodeUtf8(std::string_view(buffer_).substr(previous_, previous_end - previous_),
                         before, true);
  std::u16string line;
  if (!text::DecodeUtf8(std::string_view(buffer_).substr(start, end - start), line, false)) {
    return false;
  }
  const std::u16string_view prefix =
      std::u16string_view(before).substr(0, quote::FindQuotePrefix(before, settings_).End);
  // That prefix and a blank: a trailing blank cut off, or a continuation.
  if (line.size() > prefix.size() && line.starts_with(prefix) &&
      quote::IsBlank(line[prefix.size()])) {
    return true;
  }
  // Behind a continuation line (blanks after its quote marks and the one
  // space that follows them), blanks alone with the same marks go on with
  // the field too.
  std::size_t marks = prefix.size();
  while (marks > 0 && quote::IsBlank(prefix[marks - 1])) --marks;
  const std::size_t text_start = marks > 0 && marks < prefix.size() ? marks + 1 : marks;
  return prefix.size() > text_start && line.size() >= marks &&
         line.substr(0, marks) == prefix.substr(0, marks);
}

void BodyPieces::Fill() {
  do {
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kReadBlock);
    // One read of the stream's buffer: for a pipe, what has arrived.
    const auto n = static_cast<std::size_t>(
        in_.rdbuf()->sgetn(buffer_.data() + had, static_cast<std::streamsize>(kReadBlock)));
    buffer_.resize(had + n);
    if (n == 0) ended_ = true;
  } while (!started_ && !ended_ && buffer_.size() < kUtf8ByteOrderMark.size());
  if (!started_) {
    started_ = true;
    if (buffer_.starts_with(kUtf8ByteOrderMark)) {
      buffer_.erase(0, kUtf8ByteOrderMark.size());
      taken_ = kUtf8ByteOrderMark.size();
    }
  }
}

void BodyPieces::Take(std::size_t cut, std::u16string& piece) {
  const std::string_view bytes = std::string_view(buffer_).substr(0, cut);
  piece.resize(text::MaxUtf16ForUtf8(bytes.size()));
  std::size_t bad = text::kUtf8Valid;
  piece.resize(DecodeUtf8OrWindows1252Into(bytes, piece.data(), bad));
  if (bad != text::kUtf8Valid && !first_non_utf8_) first_non_utf8_ = taken_ + bad;
  for (char16_t& c : piece) {
    if (c == u'\0') c = kReplacementCharacter;
  }
  buffer_.erase(0, cut);
  scan_ -= std::min(scan_, cut);
  searched_ -= std::min(searched_, cut);
  last_cut_ = 0;
  // The line before the next one to look at is the blank line cut behind,
  // or, when the cut lay behind lines already looked at, the last of them:
  // it still decides whether a blank line after it may end a piece.
  if (has_previous_ && previous_ >= cut) {
    previous_ -= cut;
  } else {
    has_previous_ = false;
  }
  taken_ += cut;
}

}  // namespace vantry::cli
