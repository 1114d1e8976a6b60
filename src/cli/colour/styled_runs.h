// styled_runs.h: a rich edit document as runs of text of one font name,
// size and colour, the form `vantry colour` writes out.
//
//   std::vector<StyledRun> runs = ReadStyledRuns(document);
//
// The colour of a run is a COLORREF, or none where the document holds the
// automatic colour (tomAutoColor): the viewer's own default text colour.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/windef.h"

struct ITextDocument;

namespace vantry::cli {

struct StyledRun {
  std::u16string text;  // paragraph marks as CR
  std::u16string font_name;
  float font_size = 0;
  std::optional<COLORREF> colour;  // none: the automatic colour

  // Same font name, size and colour.
  [[nodiscard]] bool SameStyle(const StyledRun& other) const {
    return font_name == other.font_name && font_size == other.font_size &&
           colour == other.colour;
  }
};

// The document's story, its final paragraph mark left out, neighbours of one
// style merged and no run empty. Raises HResultError when the model fails.
std::vector<StyledRun> ReadStyledRuns(ITextDocument* document);

}  // namespace vantry::cli
