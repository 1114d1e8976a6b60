#include "cli/options_command.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/addin_module.h"
#include "cli/argument_reader.h"
#include "cli/options_fields.h"
#include "cli/options_walk.h"
#include "cli/outlook_session.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kHelp =
    "usage: vantry options [--set NAME=VALUE]... [--screenshot DIR]\n"
    "\n"
    "Opens Outlook's Options dialog in the Outlook host with Vantry's add-in\n"
    "loaded (registered first if it is not, and saying so): the add-in adds\n"
    "its tab, and each of the tab's three buttons opens its dialog, Header\n"
    "Format (General), Appearance and Message templates. What each dialog\n"
    "holds is printed as a property file (see vantry message), a comment line\n"
    "naming the dialog, then one field a line as the dialog shows it:\n"
    "\n"
    "  # Header Format\n"
    "  Quoting symbols = >:|\n"
    "  Squeeze extra spaces = on\n"
    "  Quoting prefix = Front\n"
    "  ...\n"
    "  # Appearance\n"
    "  Quoting Level1: Color = #0000FF\n"
    "  ...\n"
    "  # Message templates\n"
    "  Template: Reply <<END\n"
    "  On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\n"
    "  <%=My.Body%>\n"
    "  END\n"
    "\n"
    "options:\n"
    "  --set NAME=VALUE  changes the field NAME as a person would in its\n"
    "                    dialog (typing, clicking, picking from a list), then\n"
    "                    presses the dialog's OK, which saves the settings, and\n"
    "                    the Options dialog's OK. Check boxes take on or off,\n"
    "                    choices the label of a radio button, numbers digits,\n"
    "                    colours #RRGGBB in any case (one of the dialog's 40),\n"
    "                    fonts a name of the list; only the templates take\n"
    "                    more than one line. A field the dialog has disabled\n"
    "                    (a font or size while \"Keep default font family and\n"
    "                    size\" is on) cannot be set; the dialog's own fields\n"
    "                    are set before the fonts, colours and sizes.\n"
    "                    In VALUE \\n is a line break, \\t a tab, \\\\ a backslash.\n"
    "                    What is printed is what the dialogs show afterwards.\n"
    "  --screenshot DIR  also draws the Options dialog with the tab and each\n"
    "                    dialog into DIR as SVG pictures (options.svg,\n"
    "                    header-format.svg, appearance.svg, templates.svg)\n"
    "  -h, --help        this text (--version: the version)\n"
    "\n"
    "Without --set nothing changes: each dialog is left with Cancel.\n"
    "\n"
    "exit status: 0 when done; 1 when the add-in cannot be registered or\n"
    "loaded, its tab or a dialog does not open, a value does not fit its\n"
    "field or the dialog refuses it at OK (nothing of that dialog is saved\n"
    "then; the field and the reason are named), the registry cannot be\n"
    "written, or a picture cannot be written; 2 for bad usage.\n"
    "\n"
    "example: vantry options --set 'Quoting symbols=>|' --set 'Quoting Level1: Color=#008000'\n";

// \n, \t and \\ of a --set value.
std::string Unescaped(const std::string& value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[i + 1];
      if (next == 'n' || next == 't' || next == '\\') {
        out += next == 'n' ? "\r\n" : next == 't' ? "\t" : "\\";
        ++i;
        continue;
      }
    }
    out += value[i];
  }
  return out;
}

OptionsField ParseSet(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError("--set needs NAME=VALUE, not \"" + argument + "\"");
  }
  OptionsField field{argument.substr(0, equals), Unescaped(argument.substr(equals + 1))};
  if (!DialogOfField(field.name)) {
    throw UsageError("no dialog has a field \"" + field.name + "\" (vantry options lists them)");
  }
  return field;
}

int RunOptions(CommandArgs args, CommandIo& io) {
  ArgumentReader reader(args);
  std::vector<OptionsField> changes;
  std::optional<std::string> pictures;
  std::string value;
  while (!reader.Done()) {
    if (reader.Option("--set", value)) {
      changes.push_back(ParseSet(value));
    } else if (reader.Option("--screenshot", value)) {
      if (value.empty()) throw UsageError("--screenshot needs a folder");
      pictures = value;
    } else {
      throw UsageError("unexpected argument \"" + reader.Operand() + "\"");
    }
  }
  if (pictures) {
    std::error_code error;
    std::filesystem::create_directories(*pictures, error);
    if (error) throw CommandError("cannot make the folder \"" + *pictures + "\": " + error.message());
  }

  const std::string module = AddinModulePath();
  EnsureAddinRegistered(module, io.err, "vantry options");
  OutlookSession session(module, io.err, {});
  outlook::OptionsDialog options = session.host().OpenOptions();
  const std::u16string listing = WalkOptions(options, changes, pictures);
  io.out << text::Utf16ToUtf8(listing);
  return 0;
}

}  // namespace

const Command kOptionsCommand = {
    "options",
    "list or change Vantry's settings on its tab of Outlook's Options dialog",
    kHelp,
    RunOptions,
};

}  // namespace vantry::cli
