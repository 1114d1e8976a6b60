#include "quote/paragraph_refill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "quote/body_reformatter.h"
#include "quote/header_recogniser.h"
#include "quote/quote_prefix.h"

namespace vantry::quote {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";
constexpr char16_t kJoint = u' ';
constexpr std::u16string_view kSeparatorStart = u"__";

// Where the line end of `line` starts: its final CR, LF or CR LF.
std::size_t LineEndStart(std::u16string_view line) {
  std::size_t end = line.size();
  if (end > 0 && line[end - 1] == u'\n') --end;
  if (end > 0 && line[end - 1] == u'\r') --end;
  return end;
}

// Outlook's header line or separator line; a dash or an underscore first
// tells the rest of the lines apart without a copy.
bool OpensHeaderBlock(std::u16string_view text) {
  if (text.empty() || (text.front() != u'-' && text.front() != u'_')) return false;
  std::u16string marked(text);
  marked += u'\r';
  return HeaderRecogniser::Get().IsHeaderLine(marked) || HeaderRecogniser::IsSeparatorLine(marked);
}

std::size_t FirstWordSize(std::u16string_view text) {
  std::size_t size = 0;
  while (size < text.size() && !IsBlank(text[size])) ++size;
  return size;
}

std::size_t TrimmedSize(std::u16string_view text) {
  std::size_t size = text.size();
  while (size > 0 && IsBlank(text[size - 1])) --size;
  return size;
}

#ifndef __SSE2__
// The lanes of four UTF-16 units in a 64-bit word whose unit is `c`: the
// top bit of each such lane set, exactly.
std::uint64_t LanesEqual(std::uint64_t units, char16_t c) {
  constexpr std::uint64_t kLow = 0x7FFF7FFF7FFF7FFFull;
  const std::uint64_t x = units ^ (std::uint64_t{c} * 0x0001000100010001ull);
  return ~(((x & kLow) + kLow) | x | kLow);
}
#endif

// Whether the text may hold a tab, a "|" or two blanks in a row: lines of
// prose hold none, and are read whole several units at a time; the others
// go to the word-by-word reading that tells tables and wide gaps exactly.
bool MayBeSpaced(std::u16string_view text) {
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
#ifdef __SSE2__
  const __m128i space = _mm_set1_epi16(u' ');
  const __m128i tab = _mm_set1_epi16(u'\t');
  const __m128i bar = _mm_set1_epi16(u'|');
  int last_space = 0;  // the previous block's last unit was a space
  for (; end - p >= 8; p += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int spaces = _mm_movemask_epi8(_mm_cmpeq_epi16(units, space));
    const int others =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, tab), _mm_cmpeq_epi16(units, bar)));
    // Two mask bits a unit: a space next to a space shows two bits apart.
    if (others != 0 || (spaces & (spaces >> 2)) != 0 || (last_space && (spaces & 1))) return true;
    last_space = (spaces >> 15) & 1;
  }
#else
  std::uint64_t last_space = 0;  // the previous block's last unit was a space
  for (; end - p >= 4; p += 4) {
    std::uint64_t units;
    std::memcpy(&units, p, sizeof units);
    const std::uint64_t spaces = LanesEqual(units, u' ');
    if ((LanesEqual(units, u'\t') | LanesEqual(units, u'|')) != 0) return true;
    if ((spaces & (spaces >> 16)) != 0 || (last_space != 0 && (spaces & 0x8000u) != 0)) {
      return true;
    }
    last_space = spaces >> 63;
  }
#endif
  for (; p < end; ++p) {
    if (*p == u'\t' || *p == u'|') return true;
    if (*p == u' ' && p > text.data() && p[-1] == u' ') return true;
  }
  return false;
}

}  // namespace

ParagraphRefill::ParagraphRefill(std::int32_t width, const settings::QuoteSettings& settings)
    : width_(width),
      settings_(settings),
      ascii_symbols_(std::all_of(settings.QuotingSymbols.begin(), settings.QuotingSymbols.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
  for (char c : settings.QuotingSymbols) {
    if (static_cast<unsigned char>(c) < 0x80) is_symbol_[static_cast<unsigned char>(c)] = true;
  }
}

void ParagraphRefill::Add(std::u16string_view text, LineKind kind, const QuotePrefix& prefix,
                          std::u16string& out) {
  const std::size_t end = std::max(LineEndStart(text), prefix.End);
  const std::u16string_view own_prefix = text.substr(0, prefix.End);
  const std::u16string_view body = text.substr(prefix.End, end - prefix.End);
  const bool blank = body.empty();

  // A line of another prefix ends a signature; a blank line a header block.
  if (signature_prefix_ && *signature_prefix_ != own_prefix) signature_prefix_.reset();
  const bool opens_block = OpensHeaderBlock(body);
  if (kind == LineKind::SignatureSeparator) signature_prefix_ = std::u16string(own_prefix);

  const bool refillable = IsRefillable(kind) && !blank && !signature_prefix_ && !in_header_ &&
                          !opens_block;
  const auto hold = [&] {
    paragraph_.push_back(Line{held_.size(), prefix.End, end, text.size()});
    held_ += text;
  };
  if (refillable && !paragraph_.empty() && paragraph_.size() < kMaxParagraphLines &&
      std::u16string_view(held_).substr(paragraph_.front().start, paragraph_.front().prefix_end) ==
          own_prefix) {
    hold();
    return;
  }
  Flush(prefix.Level, out);
  if (opens_block) in_header_ = true;
  if (in_header_ && blank) in_header_ = false;
  if (refillable) {
    paragraph_level_ = prefix.Level;
    hold();
    return;
  }
  out += text;
}

void ParagraphRefill::AddAsWritten(std::u16string_view line, std::u16string& out) {
  // Level 0 below a paragraph: no attribution above a quote.
  Flush(0, out);
  signature_prefix_.reset();
  in_header_ = false;
  out += line;
}

void ParagraphRefill::Finish(std::u16string& out) { Flush(-1, out); }

// Splits the paragraph at its table rows, which stay as written, and
// settles each run of prose between them.
void ParagraphRefill::Flush(std::int32_t next_level, std::u16string& out) {
  const std::size_t count = paragraph_.size();
  if (count == 0) return;
  for (Line& line : paragraph_) {
    const std::u16string_view text = TextOf(line);
    line.length = TrimmedSize(text);
    line.first_word = FirstWordSize(text);
    line.spaced = MayBeSpaced(text.substr(0, line.length));
    if (line.spaced) line.table = ScanWords(text, [](std::size_t, std::size_t) {});
  }
  std::size_t first = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!paragraph_[i].table) continue;
    // A table row ends the paragraph above it at its own level.
    if (i > first) Settle(first, i - 1, paragraph_level_, out);
    AppendLine(paragraph_[i], out);
    first = i + 1;
  }
  if (first < count) Settle(first, count - 1, next_level, out);
  paragraph_.clear();
  held_.clear();
}

// Decides which lines of the paragraph first to last are full and which end
// where the writer ended them, and refills each run of the others.
void ParagraphRefill::Settle(std::size_t first, std::size_t last, std::int32_t next_level,
                             std::u16string& out) {
  const std::size_t count = last - first + 1;
  const std::int64_t room = std::int64_t{width_} - std::int64_t(paragraph_.front().prefix_end);
  const std::int64_t full_length = room * kFullLinePercent / 100;
  full_.assign(count, 0);
  bool any_full = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t size = std::int64_t(paragraph_[first + i].length);
    full_[i] = size > room ||
               (i + 1 < count &&
                size + 1 + std::int64_t(paragraph_[first + i + 1].first_word) > full_length);
    any_full = any_full || full_[i];
  }
  kept_.assign(count, any_full ? 0 : 1);
  if (any_full) {
    for (std::size_t i = 0; i < count; ++i) {
      const bool tail = i > 0 && full_[i - 1] && (i + 1 == count || full_[i + 1]);
      kept_[i] = !full_[i] && !tail;
    }
  }
  // An attribution right above its quote.
  const Line& end_line = paragraph_[last];
  if (next_level > paragraph_level_ && end_line.length > 0 &&
      TextOf(end_line)[end_line.length - 1] == u':') {
    kept_[count - 1] = 1;
  }

  std::size_t i = 0;
  while (i < count) {
    if (kept_[i]) {
      AppendLine(paragraph_[first + i++], out);
      continue;
    }
    std::size_t j = i;
    while (j + 1 < count && !kept_[j + 1]) ++j;
    Refill(first + i, first + j, out);
    i = j + 1;
  }
}

// Whether a line may start with `word`: it leaves the line prose of the
// same quote prefix, whatever follows it, so the refill finds the line
// again as it left it. A word can extend the quote prefix only with a
// quoting symbol among its first MaxPrefix + 1 characters; the prefix
// analysis, which classifies characters through the ANSI code page, runs
// only then.
bool ParagraphRefill::MayStartLine(std::u16string_view word) const {
  if (IsLineMark(word) || word.starts_with(kSeparatorStart)) return false;
  const std::size_t window =
      std::min<std::size_t>(word.size(), static_cast<std::size_t>(std::max(settings_.MaxPrefix, 0)) + 1);
  bool symbol = !ascii_symbols_;
  for (std::size_t i = 0; i < window && !symbol; ++i) {
    const char16_t c = word[i];
    symbol = c >= 0x80 || is_symbol_[c];
  }
  return !symbol || FindQuotePrefix(word, settings_).End == 0;
}


// Joins the words of lines first to last, one blank apart, and wraps them
// behind the prefix, the last line's end after the last piece.
void ParagraphRefill::Refill(std::size_t first, std::size_t last, std::u16string& out) {
  const Line& head = paragraph_[first];
  const std::u16string_view prefix = std::u16string_view(held_).substr(head.start, head.prefix_end);
  joined_.clear();
  std::size_t input = 0;
  for (std::size_t i = first; i <= last; ++i) {
    const Line& line = paragraph_[i];
    input += line.size;
    const std::u16string_view text = TextOf(line).substr(0, line.length);
    if (i > first) joined_ += kJoint;
    if (!line.spaced) {
      joined_ += text;
      continue;
    }
    // Words stand one blank apart, so that a refilled text wraps again as
    // it did: a run of blanks inside a line would count wider than the
    // joint it becomes at a line's end.
    for (std::size_t k = 0; k < text.size(); ++k) {
      if (IsBlank(text[k]) && k + 1 < text.size() && IsBlank(text[k + 1])) continue;
      joined_ += IsBlank(text[k]) ? kJoint : text[k];
    }
  }
  const Line& tail = paragraph_[last];
  const std::u16string_view line_end =
      std::u16string_view(held_).substr(tail.start + tail.end, tail.size - tail.end);
  const std::size_t room =
      static_cast<std::size_t>(std::max<std::int64_t>(std::int64_t{width_} - std::int64_t(prefix.size()), 0));
  const std::size_t limit = BodyReformatter::kMaxLineGrowth * (input + 1);
  const std::size_t start_size = out.size();
  const std::u16string_view words = joined_;
  const auto emit = [&](std::size_t from, std::size_t to, std::u16string_view end) {
    out += prefix;
    out.append(words.substr(from, to - from));
    out += end;
    if (out.size() - start_size > limit) throw LineGrowthError();
  };
  // Whether a piece may end at the blank at `blank`: a word after it may
  // start a line.
  const auto may_cut = [&](std::size_t blank) {
    return MayStartLine(words.substr(blank + 1, FirstWordSize(words.substr(blank + 1))));
  };

  std::size_t s = 0;  // where the current piece starts
  while (words.size() - s > room) {
    // The latest blank in reach that a piece may end at, the piece then
    // being at most the room; failing one, the first after it.
    std::size_t cut = s + room;
    while (cut > s && !(words[cut] == kJoint && may_cut(cut))) --cut;
    if (cut == s) {
      cut = s + room + 1;
      while (cut < words.size() && !(words[cut] == kJoint && may_cut(cut))) ++cut;
      if (cut >= words.size()) break;
    }
    emit(s, cut, kCrLf);
    s = cut + 1;
  }
  emit(s, words.size(), line_end);
}

}  // namespace vantry::quote
