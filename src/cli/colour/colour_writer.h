// colour_writer.h: ColourWriter, where `vantry colour` sends the coloured
// body run by run: as terminal text (colour_terminal.h) or as an HTML page
// (colour_html.h).
//
// A body may arrive in many calls (one per piece of a large input, one per
// run of a piece); how it is cut never changes what is written, because the
// writers keep their state (the colour or the span in force) from call to
// call.
#pragma once

#include "cli/colour/styled_runs.h"

namespace vantry::cli {

class ColourWriter {
 public:
  virtual ~ColourWriter() = default;

  // Writes the run's text in its style.
  virtual void Write(const StyledRun& run) = 0;
  // Ends the output; nothing is written after it.
  virtual void Finish() = 0;
};

}  // namespace vantry::cli
