#include "quote/line_kind.h"

namespace vantry::quote {

LineParts SplitLine(std::u16string_view line, const QuotePrefix& prefix) {
  LineParts parts;
  std::size_t end = prefix.End;
  while (end > 0 && IsBlank(line[end - 1])) --end;
  parts.marks_end = end;
  parts.text_start = end;
  if (end > 0 && end < line.size() && line[end] == u' ') parts.text_start = end + 1;
  return parts;
}

LineKind ClassifyLineText(std::u16string_view text) {
  while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.remove_suffix(1);
  if (text.empty()) return LineKind::Prose;
  if (text == u"-- ") return LineKind::SignatureSeparator;
  if (IsBlank(text.front())) return LineKind::Indented;
  if (text.front() == u'+' || text.front() == u'-' || text.starts_with(u"@@")) {
    return LineKind::DiffLine;
  }
  return LineKind::Prose;
}

}  // namespace vantry::quote
