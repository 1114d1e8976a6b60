// line_kind.h: how the rewrite of a body treats a line's text: as prose,
// whose words may be squeezed, wrapped and refilled, or as text whose layout
// is its meaning, which is kept as written.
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
//   "diff --git a/x b/x"  no marks,   text as written         DiffLine
//   "-- "                 no marks,   text "-- "              SignatureSeparator
//   "> * an item"         marks ">",  text "* an item"        ListItem
//   "> a | b | c"         marks ">",  text "a | b | c"        TableRow
//
// Indented text (program code, a table, a poem), the lines of a patch
// (added, removed, hunk and file headers; context lines start with a blank)
// and the signature separator lose their meaning when blanks are squeezed
// or the line is wrapped: a wrapped patch line's rest reads as a context
// line, a removed line's rest as prose. List items and table rows keep their
// lines too: joined to the lines around them they are no list and no table.
#pragma once

#include <cstddef>
#include <string_view>

#include "quote/quote_prefix.h"

namespace vantry::quote {

enum class LineKind {
  Prose,               // words, to be squeezed, wrapped and refilled
  Indented,            // starts with a blank or a tab
  DiffLine,            // starts with "+", "-", "@@", "diff " or "index "
  SignatureSeparator,  // "-- " (or "--", as editors that strip trailing blanks leave it)
  ListItem,            // "* ", "1. ", "1) ", "a) " and the like
  TableRow,            // a tab, a "|" between words, or a wide run of blanks
};

// Where a line's quote marks end and its text starts.
struct LineParts {
  std::size_t marks_end = 0;   // after the prefix's last character that is not a blank
  std::size_t text_start = 0;  // marks_end, plus one for a space right after the marks
};

// The parts of `line`, whose quote prefix is `prefix` (FindQuotePrefix).
[[nodiscard]] LineParts SplitLine(std::u16string_view line, const QuotePrefix& prefix);

// The kind of a line's text (what SplitLine finds from text_start on; a
// final CR or LF is no part of it). An empty text is prose.
[[nodiscard]] LineKind ClassifyLineText(std::u16string_view text);

// The kind that the start of a text alone decides: everything but a table
// row, which a later run of blanks makes. Looks at a few characters only.
[[nodiscard]] LineKind ClassifyLineStart(std::u16string_view text);

// Blanks in a row that only a table's columns make between words: two
// after anything but the end of a sentence or a clause (where some writers
// put two), three after anything.
inline constexpr std::size_t kTableBlanks = 3;
inline constexpr std::u16string_view kSentenceEnds = u".!?:;";

// Calls `word(start, size)` for each word (run of characters without
// blanks) of `text` in turn, and returns whether the text is a table row: a
// tab, a "|" alone between blanks, or a run of blanks between words wider
// than kTableBlanks allows. One pass, however long the text.
template <class OnWord>
bool ScanWords(std::u16string_view text, OnWord&& word) {
  bool table = false;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size) {
    const std::size_t run = i;
    while (i < size && (text[i] == u' ' || text[i] == u'\t')) {
      table = table || text[i] == u'\t';
      ++i;
    }
    const std::size_t blanks = i - run;
    if (i == size) break;
    if (run > 0 && blanks > 0 &&
        (blanks >= kTableBlanks ||
         (blanks == 2 && kSentenceEnds.find(text[run - 1]) == std::u16string_view::npos))) {
      table = true;
    }
    const std::size_t start = i;
    while (i < size && text[i] != u' ' && text[i] != u'\t') ++i;
    if (i - start == 1 && text[start] == u'|' && run > 0 && blanks > 0 && i < size) table = true;
    word(start, i - start);
  }
  return table;
}

// Whether `word` (a run of characters without blanks), standing first in a
// line, can make the line something other than prose, whatever follows it:
// it starts with "+", "-" or "@@", is "diff" or "index", or is a list item's
// mark ("*", "1.", "12)", "a)", "(b)").
[[nodiscard]] bool IsLineMark(std::u16string_view word);

// Whether a line of that kind keeps its text as written and is never
// wrapped: indented text, patch lines and the signature separator.
inline bool KeepsLayout(LineKind kind) {
  return kind == LineKind::Indented || kind == LineKind::DiffLine ||
         kind == LineKind::SignatureSeparator;
}

// Whether a line of that kind may be refilled with the lines around it:
// prose alone.
inline bool IsRefillable(LineKind kind) { return kind == LineKind::Prose; }

}  // namespace vantry::quote
