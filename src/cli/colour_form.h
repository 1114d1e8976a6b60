// colour_form.h: the form in which a command prints coloured text, as the
// options --plain, --ansi, --color=WHEN and --html choose it, shared by
// vantry colour and the commands that print what Outlook shows (reply,
// forward, new, show).
//
//   std::vector<std::string> words = NormaliseColourOptions(args);
//   ArgumentReader reader(words);
//   ColourForm form;
//   while (!reader.Done()) {
//     if (ReadColourOption(reader, form)) continue;
//     ...
//   }
//   std::unique_ptr<ColourWriter> writer = MakeColourWriter(form, io.out, u"mail.eml");
//
// Only one form may be given (the same one twice is fine); "--color" and
// "--colour" alone mean always, "--colour=WHEN" is "--color=WHEN". With the
// form come two options of the terminal text: --max-colors N (at most 8,
// 16, 256 or 24bit colours, whatever the terminal has) and --width N (lines
// cut to N columns, each coloured on its own).
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/argument_reader.h"
#include "cli/colour_terminal.h"
#include "cli/colour_writer.h"

namespace vantry::cli {

struct ColourForm {
  enum class Kind { Text, Html };
  Kind kind = Kind::Text;
  ColourWhen when = ColourWhen::Auto;
  bool given = false;
  TerminalColours most = TerminalColours::TrueColour;
  int width = 0;  // 0: lines are not cut
};

// The arguments with the colour options' other spellings made --color=WHEN.
std::vector<std::string> NormaliseColourOptions(CommandArgs args);

// Consumes the current argument if it is one of the form's options; raises
// UsageError for a bad WHEN or a second, different form.
bool ReadColourOption(ArgumentReader& reader, ColourForm& form);

// The writer of the form: an HTML page titled `title`, or terminal text with
// the colours that the form, standard output and the environment give.
std::unique_ptr<ColourWriter> MakeColourWriter(const ColourForm& form, std::ostream& out,
                                               std::u16string_view title);

}  // namespace vantry::cli
