#include "quote/line_passes.h"

#include <algorithm>
#include <array>

#include "quote/line_kind.h"
#include "quote/quote_prefix.h"

namespace vantry::quote {
namespace {

constexpr std::u16string_view kCrLf = u"\r\n";

}  // namespace

QuotePrefix SqueezePrefix(std::u16string& line, QuotePrefix prefix) {
  if (prefix.Level == 0) return prefix;
  auto squeezed_end = std::remove_if(line.begin(), line.begin() + prefix.End, IsBlank);
  const std::size_t kept = static_cast<std::size_t>(squeezed_end - line.begin());
  if (kept < prefix.End) {
    // Reuse the first freed place for the one space; drop the rest.
    line[kept] = u' ';
    line.erase(kept + 1, prefix.End - kept - 1);
  } else {
    line.insert(kept, 1, u' ');
  }
  // Blanks inside a prefix follow a symbol, never initials, so deleting them
  // joins no runs: the symbols and initials left, and the one space, are the
  // new prefix, and the text after it ends it as before.
  prefix.End = kept + 1;
  return prefix;
}

void SqueezePrefix(std::u16string& line, const settings::QuoteSettings& settings) {
  SqueezePrefix(line, FindQuotePrefix(line, settings));
}

void ReorderPrefix(std::u16string& line, QuotePrefix prefix) {
  if (prefix.Level == 0) return;  // a level-0 prefix holds only blanks
  // Stable partition through a buffer: prefixes are short, so a small one on
  // the stack serves; a longer prefix gets a heap buffer of its own.
  constexpr std::size_t kStackRoom = 256;
  std::array<char16_t, kStackRoom> stack_buffer;
  std::u16string heap_buffer;
  char16_t* others = stack_buffer.data();
  if (prefix.End > kStackRoom) {
    heap_buffer.resize(prefix.End);
    others = heap_buffer.data();
  }
  std::size_t letters = 0;
  std::size_t other_count = 0;
  for (std::size_t i = 0; i < prefix.End; ++i) {
    if (IsPrefixLetterOrDigit(line[i])) {
      line[letters++] = line[i];
    } else {
      others[other_count++] = line[i];
    }
  }
  std::copy(others, others + other_count, line.begin() + letters);
}

void ReorderPrefix(std::u16string& line, const settings::QuoteSettings& settings) {
  ReorderPrefix(line, FindQuotePrefix(line, settings));
}

void StripPrefixLetters(std::u16string& line, QuotePrefix prefix) {
  if (prefix.Level == 0) return;
  auto end = std::remove_if(line.begin(), line.begin() + prefix.End, IsPrefixLetterOrDigit);
  line.erase(end, line.begin() + prefix.End);
}

void StripPrefixLetters(std::u16string& line, const settings::QuoteSettings& settings) {
  StripPrefixLetters(line, FindQuotePrefix(line, settings));
}

bool PassesKeep(std::u16string_view line, QuotePrefix prefix,
                const settings::QuoteSettings& settings) {
  if (prefix.Level == 0) return true;  // no pass touches a level-0 line
  const std::u16string_view p = line.substr(0, prefix.End);
  if (settings.SqueezeSpaces &&
      (p.back() != u' ' || std::any_of(p.begin(), p.end() - 1, IsBlank))) {
    return false;
  }
  if (settings.PrefixReformat == settings::QuoteSettings::Front) {
    // Letters and digits behind any other character would move.
    const auto first_other = std::find_if_not(p.begin(), p.end(), IsPrefixLetterOrDigit);
    return std::none_of(first_other, p.end(), IsPrefixLetterOrDigit);
  }
  if (settings.PrefixReformat == settings::QuoteSettings::Remove) {
    return std::none_of(p.begin(), p.end(), IsPrefixLetterOrDigit);
  }
  return true;
}

bool WrapLine(std::u16string_view line, std::int32_t width,
              const settings::QuoteSettings& settings, std::u16string& out,
              std::size_t max_appended) {
  return WrapLine(line, FindQuotePrefix(line, settings), width, out, max_appended);
}

bool WrapLine(std::u16string_view line, QuotePrefix prefix, std::int32_t width,
              std::u16string& out, std::size_t max_appended) {
  constexpr std::size_t kNone = std::u16string_view::npos;
  const std::u16string_view p = line.substr(0, prefix.End);
  // Characters of a piece that fit behind P.
  const std::int64_t room = std::max<std::int64_t>(std::int64_t{width} - std::int64_t(p.size()), 0);
  std::size_t s = prefix.End;  // start of the current piece
  std::size_t examined = s;    // first character examined for this piece
  std::size_t appended = 0;
  for (;;) {
    // The character at which P plus the piece up to it gets longer than W.
    const std::size_t too_long =
        std::max(examined, s + static_cast<std::size_t>(std::min<std::int64_t>(
                                   room, std::int64_t(line.size()))));
    if (too_long >= line.size()) break;
    // Cut at the latest blank examined up to there; the blank at too_long
    // itself counts.
    std::size_t cut = kNone;
    for (std::size_t q = too_long + 1; q-- > examined;) {
      if (IsBlank(line[q])) {
        cut = q;
        break;
      }
    }
    // No blank to cut at: the word runs on to the next blank and is cut there.
    if (cut == kNone) {
      for (std::size_t q = too_long + 1; q < line.size(); ++q) {
        if (IsBlank(line[q])) {
          cut = q;
          break;
        }
      }
      if (cut == kNone) break;
    }
    appended += p.size() + (cut - s) + kCrLf.size();
    if (appended > max_appended) return false;
    out.append(p);
    out.append(line.substr(s, cut - s));
    out.append(kCrLf);
    // The blank begins the next piece; examining goes on after it.
    s = cut;
    examined = cut + 1;
  }
  if (appended + p.size() + (line.size() - s) > max_appended) return false;
  out.append(p);
  out.append(line.substr(s));
  return true;
}

bool WrapAtBlanks(std::u16string_view line, std::int32_t width,
                  const settings::QuoteSettings& settings, bool keep_blanks, std::u16string& out,
                  std::size_t max_appended) {
  const QuotePrefix prefix = FindQuotePrefix(line, settings);
  const std::u16string_view p = line.substr(0, prefix.End);
  std::size_t end = line.size();  // where the line end (CR, LF, CR LF) starts
  while (end > prefix.End && (line[end - 1] == u'\r' || line[end - 1] == u'\n')) --end;
  const std::u16string_view line_end = line.substr(end);
  const std::int64_t room = std::max<std::int64_t>(std::int64_t{width} - std::int64_t(p.size()), 0);
  std::size_t appended = 0;
  const auto append = [&](std::u16string_view piece, std::u16string_view after) {
    appended += p.size() + piece.size() + after.size();
    if (appended > max_appended) return false;
    out.append(p);
    out.append(piece);
    out.append(after);
    return true;
  };
  std::size_t s = prefix.End;
  for (;;) {
    // The piece may run up to s + room characters, its ending blanks included.
    const std::size_t limit = s + static_cast<std::size_t>(std::min<std::int64_t>(room, std::int64_t(end - s)));
    if (limit >= end) break;
    // Cut after the last run of blanks that ends within the room; where the
    // blanks go, one right at the limit counts too.
    std::size_t cut = 0;
    for (std::size_t q = limit + (keep_blanks ? 1 : 2); q-- > s + 1;) {
      if (IsBlank(line[q - 1]) && (q == end || !IsBlank(line[q]))) {
        cut = q;
        break;
      }
    }
    if (cut == 0) {
      // No blank in the room: the word runs on to the end of the next run of blanks.
      std::size_t q = limit;
      while (q < end && !IsBlank(line[q])) ++q;
      while (q < end && IsBlank(line[q])) ++q;
      if (q >= end) break;
      cut = q;
    } else {
      while (cut < end && IsBlank(line[cut])) ++cut;
      if (cut >= end) break;
    }
    std::size_t piece_end = cut;
    if (!keep_blanks) {
      while (piece_end > s && IsBlank(line[piece_end - 1])) --piece_end;
    }
    if (!append(line.substr(s, piece_end - s), kCrLf)) return false;
    s = cut;
  }
  // A flowed line that ends its paragraph ends without a blank, unless it
  // is the signature separator; otherwise the line's end stays as it was.
  std::size_t last = end;
  if (keep_blanks &&
      ClassifyLineStart(line.substr(SplitLine(line, prefix).text_start)) != LineKind::SignatureSeparator) {
    while (last > s && IsBlank(line[last - 1])) --last;
  }
  return append(line.substr(s, last - s), line_end);
}

}  // namespace vantry::quote
