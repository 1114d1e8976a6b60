// styled_runs.h: a rich edit document as runs of text of one font name,
// size and colour, and the three forms `vantry colour` writes them in.
//
//   std::vector<StyledRun> runs = ReadStyledRuns(document);
//   std::string page = RunsToHtml(runs);   // <span style="...">...</span> per run
#pragma once

#include <string>
#include <vector>

#include "platform/base/windef.h"

struct ITextDocument;

namespace vantry::cli {

struct StyledRun {
  std::u16string text;  // paragraph marks as CR
  std::u16string font_name;
  float font_size = 0;
  COLORREF colour = 0;
};

// The document's story, the final paragraph mark left out. Raises
// HResultError when the model fails.
std::vector<StyledRun> ReadStyledRuns(ITextDocument* document);

// The text alone, CR as LF (UTF-8).
std::string RunsToPlain(const std::vector<StyledRun>& runs);
// The text with a 24-bit terminal colour escape per run (UTF-8); the colour
// is reset before each line end and at the end.
std::string RunsToAnsi(const std::vector<StyledRun>& runs);
// A standalone HTML page: one span per run carrying its font name, size and
// colour; every character of the text and of the font names is escaped.
std::string RunsToHtml(const std::vector<StyledRun>& runs);

}  // namespace vantry::cli
