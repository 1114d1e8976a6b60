#include "cli/reformat_stream.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "cli/command.h"
#include "cli/fd_streambuf.h"
#include "cli/line_ends.h"
#include "cli/text_io.h"
#include "platform/text/windows_1252.h"

namespace vantry::cli {
namespace {

// A byte that is not valid in the charset stands in the text as the lone
// low surrogate U+DC80 to U+DCFF of its value, which no decoding gives
// (and bad bytes are never ASCII: a charset here keeps ASCII as it is).
constexpr char16_t kKeptByteFirst = 0xDC00;

bool IsKeptByte(char16_t c) { return c >= kKeptByteFirst + 0x80 && c <= kKeptByteFirst + 0xFF; }

CommandError GrowthError(std::string_view name) {
  return CommandError(std::string(name) + ": a line would grow past " +
                      std::to_string(quote::BodyReformatter::kMaxLineGrowth) +
                      " times its length in the rewrite");
}

}  // namespace

ReformatStream::ReformatStream(const quote::BodyReformatter& reformatter, Charset& charset,
                               bool raw, std::size_t block_bytes,
                               std::size_t max_line_bytes)
    : reformatter_(reformatter),
      charset_(charset),
      raw_(raw),
      block_bytes_(block_bytes),
      max_line_bytes_(max_line_bytes) {}

bool ReformatStream::ReadSome(std::streambuf& in) {
  std::streamsize available = in.in_avail();
  if (available <= 0) {
    // One read of the source: it waits for input, but only for what comes.
    if (std::streambuf::traits_type::eq_int_type(in.sgetc(), std::streambuf::traits_type::eof())) {
      return false;
    }
    available = in.in_avail();
  }
  const std::size_t take = std::min(static_cast<std::size_t>(std::max<std::streamsize>(available, 1)),
                                    block_bytes_);
  const std::size_t old_size = pending_.size();
  pending_.resize(old_size + take);
  const auto got = static_cast<std::size_t>(in.sgetn(pending_.data() + old_size,
                                                     static_cast<std::streamsize>(take)));
  pending_.resize(old_size + got);
  return got > 0;
}

std::size_t ReformatStream::LinesEnd() {
  // Raw text is cut into lines at line feeds only; otherwise a carriage
  // return ends a line too (the LF of its pair may be in the next block).
  const std::string_view ends = raw_ ? std::string_view("\n") : std::string_view("\r\n");
  const std::string_view all(pending_);
  const std::size_t seen = scanned_;
  scanned_ = pending_.size();
  std::size_t last = all.find_last_of(ends);
  if (last == std::string_view::npos || last < seen) return 0;
  // A flowed line that ends with a space goes on in the next one: the block
  // ends after the last line that does not. What was pending before this
  // read ends in no such line, so the search stops there.
  while (flowed_) {
    // Where the line's end starts: the CR of a CR LF is no part of the
    // line's text here, raw or not, as the rewrite reads it.
    std::size_t end = last;
    if (all[last] == '\n' && last > 0 && all[last - 1] == '\r') --end;
    if (end == 0 || all[end - 1] != ' ') break;
    last = all.find_last_of(ends, end - 1);
    if (last == std::string_view::npos || last < seen) return 0;
  }
  return last + 1;
}

void ReformatStream::Run(std::istream& in, std::string_view name, std::ostream& out) {
  pending_.clear();
  pending_offset_ = 0;
  scanned_ = 0;
  after_cr_in_ = false;
  after_cr_out_ = false;
  first_bad_.reset();
  charset_.ResetDecoder();
  refill_.reset();
  if (reformatter_.refills()) refill_.emplace(reformatter_);
  bool mark_checked = !charset_.is_utf8();
  std::streambuf& source = *in.rdbuf();
  for (bool more = true; more;) {
    more = ReadSome(source);
    if (!mark_checked) {
      if (more && pending_.size() < kUtf8ByteOrderMark.size()) continue;
      if (pending_.starts_with(kUtf8ByteOrderMark)) {
        pending_.erase(0, kUtf8ByteOrderMark.size());
        pending_offset_ = kUtf8ByteOrderMark.size();
      }
      mark_checked = true;
    }
    if (pending_.empty()) continue;
    const std::size_t size = more ? LinesEnd() : pending_.size();
    if (size == 0) {
      // What is pending is one line, not yet ended.
      if (pending_.size() > max_line_bytes_) {
        FinishRefill(name, out);
        throw CommandError(std::string(name) + ": the line at byte offset " +
                           std::to_string(pending_offset_) + " has more than " +
                           std::to_string(max_line_bytes_) + " bytes");
      }
      continue;
    }
    RewriteBlock(size, name, out);
    pending_.erase(0, size);
    pending_offset_ += size;
    // What is left is the start of a line: it holds no line end.
    scanned_ = pending_.size();
  }
  FinishRefill(name, out);
}

void ReformatStream::RewriteBlock(std::size_t size, std::string_view name, std::ostream& out) {
  const std::string_view bytes(pending_.data(), size);
  std::size_t bad;
  std::size_t count = charset_.Decode(bytes, decoded_, bad);
  if (bad == kAllDecoded) {
    Rewrite(std::u16string_view(decoded_.data(), count), name, out);
    return;
  }
  // Bad bytes are kept, and decoding goes on after each.
  kept_.assign(decoded_.data(), count);
  std::size_t at = 0;
  while (bad != kAllDecoded) {
    at += bad;
    if (!first_bad_) first_bad_ = pending_offset_ + at;
    const auto byte = static_cast<unsigned char>(bytes[at]);
    kept_.push_back(charset_.reads_bad_bytes_as_windows_1252()
                        ? text::AnsiByteToWide(byte)
                        : static_cast<char16_t>(kKeptByteFirst + byte));
    ++at;
    charset_.ResetDecoder();
    count = charset_.Decode(bytes.substr(at), decoded_, bad);
    kept_.append(decoded_.data(), count);
  }
  Rewrite(kept_, name, out);
}

void ReformatStream::Rewrite(std::u16string_view text, std::string_view name, std::ostream& out) {
  // Outlook's bodies end their lines with CR LF, but ReformatBody gives a
  // line that ends with a bare line feed just what it gives the same line
  // with CR LF, the line feed standing where the carriage return stays: so
  // every line end becomes LF here, in place, and only the CR LF of the
  // breaks that wrapping makes are left to turn into LF afterwards.
  std::u16string_view body = text;
  if (!raw_) {
    char16_t* units = const_cast<char16_t*>(text.data());
    body = std::u16string_view(units, LineEndsToLineFeeds(units, text.size(), after_cr_in_));
  }
  std::u16string result;
  try {
    if (refill_) {
      refill_->Add(body, result);
    } else {
      result = reformatter_.ReformatBody(body);
    }
  } catch (const quote::LineGrowthError&) {
    throw GrowthError(name);
  }
  Write(result, out);
}

void ReformatStream::FinishRefill(std::string_view name, std::ostream& out) {
  if (!refill_) return;
  std::u16string result;
  try {
    refill_->Finish(result);
  } catch (const quote::LineGrowthError&) {
    throw GrowthError(name);
  }
  refill_.reset();
  Write(result, out);
}

void ReformatStream::Write(std::u16string& result, std::ostream& out) {
  std::size_t size = result.size();
  if (!raw_) size = LineEndsToLineFeeds(result.data(), size, after_cr_out_);
  // Kept bytes go out as they came in; the text between them is encoded.
  std::size_t from = 0;
  while (from < size) {
    std::size_t to = from;
    if (first_bad_) {
      while (to < size && !IsKeptByte(result[to])) ++to;
    } else {
      to = size;
    }
    const std::size_t bytes = charset_.Encode(result.data() + from, to - from, encoded_);
    out.write(encoded_.data(), static_cast<std::streamsize>(bytes));
    if (to < size) out.put(static_cast<char>(result[to] - kKeptByteFirst));
    from = to + 1;
  }
  out.flush();
  if (out.bad()) throw WriteError("write error");
}

void ReformatStream::Finish(std::ostream& out) {
  const std::size_t bytes = charset_.FinishEncode(encoded_);
  if (bytes > 0) out.write(encoded_.data(), static_cast<std::streamsize>(bytes));
}

}  // namespace vantry::cli
