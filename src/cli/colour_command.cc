#include "cli/colour_command.h"

#include <istream>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/argument_reader.h"
#include "cli/colour_body.h"
#include "cli/colour_form.h"
#include "cli/colour_pieces.h"
#include "cli/input_file.h"
#include "platform/text/string_convert.h"
#include "settings/quote_settings.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kHelp =
    "usage: vantry colour [OPTIONS] [FILE]\n"
    "\n"
    "Shows a message body as the add-in colours it in Outlook's reading pane:\n"
    "every paragraph in the font and colour of its quoting level, and, when\n"
    "ReformatOutlookHeader is on, the header block that Outlook writes above a\n"
    "quoted message replaced by one attribution line: the \"Original Message\"\n"
    "line or a line of underscores, then From, Sent, To, Cc and Subject, in\n"
    "English and in the other languages Outlook ships most (German, French,\n"
    "Spanish, Italian, Dutch, Portuguese, the Nordic languages, Polish, Czech,\n"
    "Russian, Japanese, Chinese), field lines that Outlook wrapped included. A\n"
    "sender \"on behalf of\" its author is named as the author, and a field\n"
    "the block lacks drops out of the attribution. The styles are the stored\n"
    "settings (see vantry settings). Reads UTF-8 from FILE, or from standard\n"
    "input without FILE or with \"-\". A mail is never refused for its\n"
    "charset: bytes that are not UTF-8 are read as Windows-1252 (which mail\n"
    "without MIME almost always is, or Latin-1, its subset), and standard\n"
    "error says so once.\n"
    "\n"
    "The text goes to a terminal with colours and anywhere else without them,\n"
    "as ls and grep do; HTML only when asked for. Control characters of the\n"
    "body (tab excepted) are shown as \"?\" in colour and on a terminal, so\n"
    "that a mail cannot drive the terminal.\n"
    "\n"
    "options:\n"
    "  --color=WHEN  terminal colours: auto (the default: only when standard\n"
    "                output is a terminal, NO_COLOR is unset or empty, TERM\n"
    "                is not dumb and its terminfo entry has colours), always\n"
    "                or never; --color alone is always. As many colours as\n"
    "                terminfo says TERM has: 8 or 16 basic colours (the\n"
    "                nearest hue, never black, white or gray, one of which is\n"
    "                the background), 256, or 24-bit ones (terminfo's RGB, or\n"
    "                COLORTERM truecolor or 24bit on a 256-colour terminal).\n"
    "                Each colour is made readable on dark and light\n"
    "                backgrounds alike; black and the automatic colour are the\n"
    "                terminal's own text colour.\n"
    "  --max-colors N  at most 8, 16, 256 or 24bit colours, whatever the\n"
    "                terminal has (for a pager that shows no more)\n"
    "  --width N     cut lines longer than N columns into lines that fit (at\n"
    "                a blank where one fits), each in its colour: a pager that\n"
    "                wraps a line itself shows the rest uncoloured\n"
    "  --ansi        the same as --color=always\n"
    "  --plain       the same as --color=never: the text alone\n"
    "  --html        a standalone HTML page: one span per stretch of one font,\n"
    "                size and colour, lines wrapped to the window, web and mail\n"
    "                addresses as links\n"
    "  -h, --help    this text (--version: the version)\n"
    "\n"
    "Any size of body is read and coloured in pieces of about 1 MiB, cut at\n"
    "blank lines (lines that are empty or all quote prefix), which gives what\n"
    "colouring it whole gives. A stretch of more than 33554431 bytes (the\n"
    "rich edit control's 2^25 characters, less its final paragraph mark)\n"
    "without a blank line cannot be cut and is refused. A NUL in the body is\n"
    "shown as U+FFFD.\n"
    "\n"
    "exit status: 0 when the whole body was written; 1 when the input cannot\n"
    "be read, has a stretch too long to cut, or the output\n"
    "cannot be written (the error says which; what was written until then\n"
    "stays); 2 for bad usage.\n"
    "\n"
    "examples: vantry colour samples/thread.txt\n"
    "          vantry colour --html samples/thread.txt > thread.html\n"
    "          vantry colour --color=always samples/thread.txt | less -R\n";

int RunColour(CommandArgs args, CommandIo& io) {
  const std::vector<std::string> words = NormaliseColourOptions(args);
  ColourForm form;
  std::string path;
  bool have_path = false;
  ArgumentReader reader(words);
  while (!reader.Done()) {
    if (ReadColourOption(reader, form)) continue;
    if (have_path) throw UsageError("unexpected argument \"" + reader.Operand() + "\"");
    path = reader.Operand();
    have_path = true;
  }

  const bool from_stdin = !have_path || path == "-";
  std::optional<InputFile> file;
  if (!from_stdin) file.emplace(path);
  std::istream& in = from_stdin ? io.in : file->stream();
  const std::string name = from_stdin ? "standard input" : file->name();

  const std::optional<std::u16string> title =
      text::Utf8ToUtf16(from_stdin ? "standard input" : path);
  std::unique_ptr<ColourWriter> writer =
      MakeColourWriter(form, io.out, title ? *title : u"vantry colour");

  settings::QuoteSettings settings;
  BodyPieces pieces(in, name, settings);
  ColourBody(pieces, settings, *writer, io.out);
  if (const std::optional<std::size_t> offset = pieces.first_non_utf8()) {
    io.err << "vantry colour: " << name << ": not valid UTF-8 at byte offset " << *offset
           << ", so read as Windows-1252\n";
  }
  return 0;
}

}  // namespace

const Command kColourCommand = {
    "colour",
    "show a message body coloured by quoting level (terminal, plain, HTML)",
    kHelp,
    RunColour,
    "color",
};

}  // namespace vantry::cli
