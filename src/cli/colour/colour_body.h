// colour_body.h: ColourBody, a body coloured piece by piece in a rich edit
// control, the way the reading pane colours a plain-text message, and
// written out run by run.
//
//   BodyPieces pieces(io.in, "standard input", settings);
//   TerminalWriter writer(std::cout, TerminalColours::None);
//   ColourBody(pieces, settings, writer, std::cout);
//
// Each piece goes into the control as the pane holds a message and is walked
// with QuoteSettings::ColourDocument (on a writable control, so that the
// header block can be rewritten); its runs go to the writer, then the next
// piece. The writer is finished at the end. Raises CommandError when a piece
// cannot be read (see colour_pieces.h), when the control refuses it, when the
// walk fails, and when `out` has failed after a piece (nothing more is read
// then); raises HResultError when the control cannot be made.
#pragma once

#include <iosfwd>

#include "cli/colour/colour_pieces.h"
#include "cli/colour/colour_writer.h"
#include "settings/quote_settings.h"

namespace vantry::cli {

void ColourBody(BodyPieces& pieces, settings::QuoteSettings& settings, ColourWriter& writer,
                std::ostream& out);

}  // namespace vantry::cli
