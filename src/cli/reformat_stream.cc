#include "cli/reformat_stream.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "cli/command.h"
#include "cli/fd_streambuf.h"
#include "cli/line_ends.h"
#include "cli/text_io.h"

namespace vantry::cli {
namespace {

CommandError GrowthError(std::string_view name) {
  return CommandError(std::string(name) + ": a line would grow past " +
                      std::to_string(quote::BodyReformatter::kMaxLineGrowth) +
                      " times its length in the rewrite");
}

}  // namespace

ReformatStream::ReformatStream(const quote::BodyReformatter& reformatter, Charset& charset,
                               bool raw, std::size_t block_bytes, std::size_t max_line_bytes)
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
  const std::string_view unseen = std::string_view(pending_).substr(scanned_);
  const std::size_t last = raw_ ? unseen.find_last_of('\n') : unseen.find_last_of("\r\n");
  const std::size_t seen = scanned_;
  scanned_ = pending_.size();
  return last == std::string_view::npos ? 0 : seen + last + 1;
}

void ReformatStream::Run(std::istream& in, std::string_view name, std::ostream& out) {
  pending_.clear();
  pending_offset_ = 0;
  scanned_ = 0;
  after_cr_in_ = false;
  after_cr_out_ = false;
  charset_.ResetDecoder();
  refill_.reset();
  if (reformatter_.settings().RefillParagraphs != 0) refill_.emplace(reformatter_);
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
  std::size_t bad;
  const std::size_t count = charset_.Decode(std::string_view(pending_.data(), size), decoded_, bad);
  std::u16string_view units(decoded_.data(), count);
  if (bad == kAllDecoded) {
    Rewrite(units, name, out);
    return;
  }
  // The whole lines before the bad byte are rewritten and written, the rest
  // is not. Line ends keep their one-byte codes in the charset, so the last
  // one decoded ends the last of those lines.
  const std::size_t last = raw_ ? units.find_last_of(u'\n') : units.find_last_of(u"\r\n");
  if (last != std::u16string_view::npos) Rewrite(units.substr(0, last + 1), name, out);
  FinishRefill(name, out);
  throw CommandError(std::string(name) + ": not valid " + charset_.name() + " at byte offset " +
                     std::to_string(pending_offset_ + bad));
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
  const std::size_t bytes = charset_.Encode(result.data(), size, encoded_);
  out.write(encoded_.data(), static_cast<std::streamsize>(bytes));
  out.flush();
  if (out.bad()) throw WriteError("write error");
}

void ReformatStream::Finish(std::ostream& out) {
  const std::size_t bytes = charset_.FinishEncode(encoded_);
  if (bytes > 0) out.write(encoded_.data(), static_cast<std::streamsize>(bytes));
}

}  // namespace vantry::cli
