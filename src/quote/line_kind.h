// line_kind.h: how the rewrite of a body treats a line's text: as prose,
// which may be squeezed and wrapped, or as text whose layout is its meaning,
// which is kept as written.
//
// A line's text is what follows its quote marks (the quote prefix up to its
// last quoting symbol) and the one space that separates them from it; for
// an unquoted line it is the whole line, its leading blanks included:
//
//   ">> some words"       marks ">>", text "some words"       Prose
//   ">     int x = 1;"    marks ">",  text "    int x = 1;"   Indented
//   ">\tint x = 1;"       marks ">",  text "\tint x = 1;"     Indented
//   "> +\tcall();"        marks ">",  text "+\tcall();"       DiffLine
//   "> @@ -1,4 +1,5 @@"   marks ">",  text "@@ -1,4 +1,5 @@"  DiffLine
//   "    indented"        no marks,   text "    indented"     Indented
//   "-- "                 no marks,   text "-- "              SignatureSeparator
//
// Indented text (program code, a table, a poem), the lines of a patch
// (added, removed, hunk headers; context lines start with a blank) and the
// signature separator lose their meaning when blanks are squeezed or the
// line is wrapped: a wrapped patch line's rest reads as a context line, a
// removed line's rest as prose.
#pragma once

#include <cstddef>
#include <string_view>

#include "quote/quote_prefix.h"

namespace vantry::quote {

enum class LineKind {
  Prose,               // words, to be squeezed and wrapped
  Indented,            // starts with a blank or a tab
  DiffLine,            // starts with "+", "-" or "@@"
  SignatureSeparator,  // exactly "-- " (the line end aside)
};

// Where a line's quote marks end and its text starts.
struct LineParts {
  std::size_t marks_end = 0;   // after the prefix's last character that is not a blank
  std::size_t text_start = 0;  // marks_end, plus one for a space right after the marks
};

// The parts of `line`, whose quote prefix is `prefix` (FindQuotePrefix).
[[nodiscard]] LineParts SplitLine(std::u16string_view line, const QuotePrefix& prefix);

// The kind of a line's text (what SplitLine finds from text_start on; a
// final CR or LF is no part of it).
[[nodiscard]] LineKind ClassifyLineText(std::u16string_view text);

// Whether a line of that kind keeps its text as written.
inline bool KeepsLayout(LineKind kind) { return kind != LineKind::Prose; }

}  // namespace vantry::quote
