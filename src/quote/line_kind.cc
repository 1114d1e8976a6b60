#include "quote/line_kind.h"

#include <algorithm>

namespace vantry::quote {
namespace {

// The most digits of a numbered item ("123. ").
constexpr std::size_t kMaxItemDigits = 3;
constexpr std::u16string_view kDiffWords[] = {u"diff ", u"index "};
constexpr std::u16string_view kBullets = u"*\u2022";

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The mark of a list item: a bullet, or digits or one letter, optionally
// in parentheses, with "." (digits only) or ")" after them.
bool IsItemMark(std::u16string_view word) {
  if (word.size() == 1 && kBullets.find(word[0]) != std::u16string_view::npos) return true;
  std::size_t i = word.starts_with(u'(') ? 1 : 0;
  const std::size_t start = i;
  while (i < word.size() && i - start < kMaxItemDigits && IsDigit(word[i])) ++i;
  const bool digits = i > start;
  if (!digits && i < word.size() && IsAsciiLetter(word[i])) ++i;
  if (i == start || i + 1 != word.size()) return false;
  if (start == 1) return word[i] == u')';
  return word[i] == u')' || (digits && word[i] == u'.');
}

// "* item", "1. item", "12) item", "a) item", "(a) item", "(1) item": a
// mark of at most "(123)", a blank and more.
bool IsListItem(std::u16string_view text) {
  const std::size_t most = std::min<std::size_t>(text.size(), kMaxItemDigits + 3);
  std::size_t blank = 0;
  while (blank < most && !IsBlank(text[blank])) ++blank;
  return blank < most && blank + 1 < text.size() && IsItemMark(text.substr(0, blank));
}

}  // namespace

bool IsLineMark(std::u16string_view word) {
  if (word.empty()) return false;
  const char16_t first = word.front();
  if (first == u'+' || first == u'-' || word.starts_with(u"@@")) return true;
  if (word == u"diff" || word == u"index") return true;
  // An item's mark is short: at most "(123)".
  if (word.size() > kMaxItemDigits + 2) return false;
  return IsItemMark(word);
}

LineParts SplitLine(std::u16string_view line, const QuotePrefix& prefix) {
  LineParts parts;
  std::size_t end = prefix.End;
  while (end > 0 && IsBlank(line[end - 1])) --end;
  parts.marks_end = end;
  parts.text_start = end;
  if (end > 0 && end < line.size() && line[end] == u' ') parts.text_start = end + 1;
  return parts;
}

LineKind ClassifyLineStart(std::u16string_view text) {
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.remove_suffix(1);
  if (text.empty()) return LineKind::Prose;
  const char16_t first = text.front();
  if (IsBlank(first)) return LineKind::Indented;
  // Most lines start with a letter: only "diff ", "index " and items begin so.
  if (IsAsciiLetter(first) && first != u'd' && first != u'i' && (text.size() < 2 || text[1] != u')')) {
    return LineKind::Prose;
  }
  if (text == u"-- " || text == u"--") return LineKind::SignatureSeparator;
  if (first == u'+' || first == u'-' || text.starts_with(u"@@")) return LineKind::DiffLine;
  for (std::u16string_view word : kDiffWords) {
    if (text.starts_with(word)) return LineKind::DiffLine;
  }
  if (IsListItem(text)) return LineKind::ListItem;
  return LineKind::Prose;
}

LineKind ClassifyLineText(std::u16string_view text) {
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.remove_suffix(1);
  const LineKind start = ClassifyLineStart(text);
  if (start != LineKind::Prose) return start;
  return ScanWords(text, [](std::size_t, std::size_t) {}) ? LineKind::TableRow : LineKind::Prose;
}

}  // namespace vantry::quote
