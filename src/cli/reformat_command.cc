#include "cli/reformat_command.h"

#include <optional>
#include <ostream>
#include <vector>

#include "addin/outlook_preferences.h"
#include "cli/argument_reader.h"
#include "cli/charset.h"
#include "cli/fd_streambuf.h"
#include "cli/input_file.h"
#include "cli/reformat_stream.h"
#include "cli/text_io.h"
#include "quote/body_reformatter.h"
#include "settings/outlook_version.h"
#include "settings/quote_settings.h"

namespace vantry::cli {
namespace {

// The Outlook whose preferences are read unless told otherwise: the version
// the Outlook host reports.
constexpr std::string_view kDefaultOutlookVersion = "11.0.6568";
constexpr std::string_view kDefaultCharset = "UTF-8";

constexpr std::string_view kHelp =
    "usage: vantry reformat [OPTIONS] [FILE...]\n"
    "\n"
    "Rewrites a reply's body as the add-in does: the prefix text goes in front of\n"
    "every line, quote prefixes are squeezed and their initials moved or removed,\n"
    "and lines are wrapped. Reads each FILE in turn, or standard input without\n"
    "FILE or for \"-\", and writes to standard output, a block of whole lines at a\n"
    "time as the input comes in, so it works as a filter in a pipe or an editor\n"
    "(refilled, a paragraph is written when its end has come in).\n"
    "\n"
    "Two ways to use it:\n"
    "  the body of a fresh reply, the original text as Outlook gives it (no\n"
    "  prefix yet): every line is quoted, as the add-in quotes it on Reply;\n"
    "  --draft, a reply you are writing (its quoted lines have their prefix):\n"
    "  only the quoted lines are rewritten; your own text, unquoted, and\n"
    "  your signature stay exactly as you wrote them.\n"
    "\n"
    "The stored settings (vantry settings show) give the defaults, and Outlook's\n"
    "reply preferences (vantry registry) the style code and the prefix text, as\n"
    "the add-in reads them; the options change them for this run only.\n"
    "\n"
    "options:\n"
    "  --draft                a draft: no prefix text is added, unquoted lines\n"
    "                         are left as they are, and a line is cut at a blank\n"
    "                         that is then dropped, so a draft rewritten again\n"
    "                         stays as it is\n"
    "  --prefix TEXT          text put in front of every line (default: the\n"
    "                         style's, \"> \" unless Outlook's preferences say);\n"
    "                         --prefix '' adds no level to lines already quoted\n"
    "  -w N, --wrap N         wrap width in characters (TextWrap; 76 unless set)\n"
    "  --keep-layout, --no-keep-layout\n"
    "                         lines whose text (after the quote marks and one\n"
    "                         space) starts with a blank, a tab or a patch's\n"
    "                         +, -, @@, \"diff \" or \"index \", and the\n"
    "                         signature separator \"-- \" (or \"--\"), keep\n"
    "                         their text as written and are not wrapped\n"
    "                         (the default), or are rewritten like the others,\n"
    "                         as the add-in does\n"
    "  --flowed               the text is format=flowed (RFC 3676) as a mail\n"
    "                         editor holds it: a line that ends with a space\n"
    "                         goes on in the next, and is read as one with it;\n"
    "                         quoted lines are written as one \">\" per level and\n"
    "                         a space, wrapped with the space at the end of each\n"
    "                         piece (a soft line break)\n"
    "  --symbols TEXT         quoting symbols (QuotingSymbols; \">:|\" unless set)\n"
    "  --max-prefix N         longest run of initials inside a prefix (MaxPrefix;\n"
    "                         3 unless set)\n"
    "  --squeeze, --no-squeeze  squeeze or keep the blanks inside quote prefixes\n"
    "                         (SqueezeSpaces; squeezed unless set)\n"
    "  --prefix-letters MODE  front, remove or keep a prefix's initials\n"
    "                         (PrefixReformat; front unless set)\n"
    "  --refill, --no-refill  wrap each quoted paragraph again as a whole, or\n"
    "                         each line on its own (RefillParagraphs; each line\n"
    "                         unless set); refilled, code, patches, lists,\n"
    "                         tables, signatures and header blocks keep their\n"
    "                         lines as written, whatever --keep-layout says;\n"
    "                         with --flowed, the flowed paragraphs are joined\n"
    "                         and wrapped, and lines ended without a space\n"
    "                         stay ended there, refilled or not\n"
    "  --style-code N         Outlook's reply style code instead of its stored\n"
    "                         ReplyStyle: 0 and 1 give an empty body, 2 the prefix\n"
    "                         \"\", 3 two blanks, 1000 Outlook's PrefixText\n"
    "  --forward              the body of a forward: Outlook's ForwardStyle counts\n"
    "  --outlook-version V    the Outlook whose preferences are read, as its\n"
    "                         Version text (default 11.0.6568: the key\n"
    "                         Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences)\n"
    "  --charset NAME         input and output in NAME instead of UTF-8, e.g.\n"
    "                         windows-1252 or ISO-8859-15 (any set iconv knows in\n"
    "                         which ASCII keeps its codes); auto: UTF-8, with\n"
    "                         bytes that are not UTF-8 read as Windows-1252\n"
    "  --strict               input that is not valid in its charset is a failure\n"
    "                         (status 1); it is still written whole\n"
    "  --raw                  line ends as they are: without it every line end\n"
    "                         (LF, CR LF, lone CR) is read as one and written as\n"
    "                         LF; with it only LF ends a line, and a CR is an\n"
    "                         ordinary character of the line, as in Outlook's\n"
    "                         own CR LF bodies (the add-in's exact output)\n"
    "  -h, --help             this text\n"
    "  --version              the version\n"
    "\n"
    "Without --raw, every line end of the input (LF, CR LF or a lone CR) becomes\n"
    "CR LF before the rewrite, and every CR LF or lone CR of the result becomes a\n"
    "line feed. A UTF-8 byte-order mark at the start of an input is dropped.\n"
    "Bytes that are not valid in the charset are kept as they are (or, with\n"
    "--charset auto, read as Windows-1252): a filter in an editor must not cut\n"
    "the text short. Standard error names the first of them, once per input.\n"
    "A line of more than 64 MiB stops its input (the lines before it are\n"
    "written), so that a line that never ends cannot take all memory; the next\n"
    "FILE is read, and the status is then 1.\n"
    "\n"
    "exit status: 0 when every input was rewritten; 1 when one could not be\n"
    "read or was refused, or held bad bytes with --strict (the others are\n"
    "still rewritten), or the output could not be written; 2 for bad usage.\n"
    "\n"
    "examples:\n"
    "  vantry reformat -w 72 mail.txt\n"
    "  printf '> JD> quoted text\\n' | vantry reformat --wrap 60\n"
    "  vantry reformat --refill --wrap 72 reply.txt\n"
    "  :%!vantry reformat           (in vim: a fresh reply's whole buffer)\n"
    "  :%!vantry reformat --draft   (in vim: the quoted lines of a draft)\n"
    "  :'<,'>!vantry reformat --prefix '' -w 72   (lines selected, already quoted)\n";

std::int32_t ParsePrefixLetters(std::string_view value) {
  using settings::QuoteSettings;
  if (value == "front") return QuoteSettings::Front;
  if (value == "remove") return QuoteSettings::Remove;
  if (value == "keep") return QuoteSettings::Keep;
  throw UsageError("--prefix-letters takes front, remove or keep, not \"" + std::string(value) +
                   "\"");
}

struct ReformatOptions {
  std::optional<std::string> prefix_text;
  std::optional<std::int32_t> style_code;
  bool forward = false;
  std::string outlook_version{kDefaultOutlookVersion};
  std::string charset{kDefaultCharset};
  bool raw = false;
  bool strict = false;
  bool draft = false;
  quote::BodyReformatter::Options rewrite{.keep_layout = true};
  std::vector<std::string> files;
};

ReformatOptions ReadOptions(CommandArgs args, settings::QuoteSettings& settings) {
  ReformatOptions options;
  ArgumentReader reader(args);
  std::string value;
  while (!reader.Done()) {
    if (reader.Option("--prefix", value)) {
      options.prefix_text = AnsiArgument("--prefix", value);
    } else if (reader.Option("--wrap", value)) {
      settings.TextWrap = ParseInt32("--wrap", value);
    } else if (reader.ShortOption('w', value)) {
      settings.TextWrap = ParseInt32("-w", value);
    } else if (reader.Option("--symbols", value)) {
      settings.QuotingSymbols = AnsiArgument("--symbols", value);
    } else if (reader.Option("--max-prefix", value)) {
      settings.MaxPrefix = ParseInt32("--max-prefix", value);
    } else if (reader.Flag("--no-squeeze")) {
      settings.SqueezeSpaces = false;
    } else if (reader.Flag("--squeeze")) {
      settings.SqueezeSpaces = true;
    } else if (reader.Option("--prefix-letters", value)) {
      settings.PrefixReformat = ParsePrefixLetters(value);
    } else if (reader.Flag("--refill")) {
      settings.RefillParagraphs = 1;
    } else if (reader.Flag("--no-refill")) {
      settings.RefillParagraphs = 0;
    } else if (reader.Option("--style-code", value)) {
      options.style_code = ParseInt32("--style-code", value);
    } else if (reader.Flag("--forward")) {
      options.forward = true;
    } else if (reader.Option("--outlook-version", value)) {
      options.outlook_version = value;
    } else if (reader.Option("--charset", value)) {
      options.charset = value;
    } else if (reader.Flag("--raw")) {
      options.raw = true;
    } else if (reader.Flag("--strict")) {
      options.strict = true;
    } else if (reader.Flag("--draft")) {
      options.draft = true;
    } else if (reader.Flag("--flowed")) {
      options.rewrite.flowed = true;
    } else if (reader.Flag("--keep-layout")) {
      options.rewrite.keep_layout = true;
    } else if (reader.Flag("--no-keep-layout")) {
      options.rewrite.keep_layout = false;
    } else {
      options.files.push_back(reader.Operand());
    }
  }
  if (options.files.empty()) options.files.push_back("-");
  if (options.draft) {
    // A draft's quoted lines are quoted already; what is not quoted is the
    // writer's own.
    if (options.prefix_text && !options.prefix_text->empty()) {
      throw UsageError("--draft adds no prefix text: give no --prefix with it");
    }
    options.prefix_text = "";
    options.rewrite.leave_unquoted = true;
    options.rewrite.drop_cut_blank = true;
  }
  return options;
}

// The reformatter the add-in would build for this action, with the options'
// style code and prefix text in place of Outlook's where they are given.
quote::BodyReformatter MakeReformatter(const ReformatOptions& options,
                                       const settings::QuoteSettings& settings) {
  settings::OutlookVersion version;
  addin::ParseOutlookVersion(DecodeUtf8OrFail(options.outlook_version, "--outlook-version"),
                             version);
  const quote::ReplyAction action =
      options.forward ? quote::ReplyAction::Forward : quote::ReplyAction::Reply;
  const quote::BodyReformatter outlooks = addin::ReadReplyPreferences(action, version, settings);
  const std::int32_t style_code = options.style_code.value_or(outlooks.style_code());
  std::string prefix_text = options.prefix_text  ? *options.prefix_text
                            : options.style_code ? addin::ReadPrefixText(style_code, version)
                                                 : outlooks.prefix_text();
  return quote::BodyReformatter(action, style_code, std::move(prefix_text), settings);
}

int RunReformat(CommandArgs args, CommandIo& io) {
  settings::QuoteSettings settings;  // the stored settings, defaults where none
  const ReformatOptions options = ReadOptions(args, settings);
  quote::BodyReformatter reformatter = MakeReformatter(options, settings);
  reformatter.set_options(options.rewrite);
  Charset charset(options.charset);
  ReformatStream stream(reformatter, charset, options.raw);
  stream.set_flowed(options.rewrite.flowed);

  // Like cat and fmt: an input that fails is reported and the next one read.
  int status = 0;
  for (const std::string& file : options.files) {
    try {
      std::string name = "standard input";
      if (file == "-") {
        stream.Run(io.in, name, io.out);
      } else {
        InputFile input(file);
        name = input.name();
        stream.Run(input.stream(), name, io.out);
      }
      if (const std::optional<std::size_t> offset = stream.first_bad_byte()) {
        const bool as_1252 = charset.reads_bad_bytes_as_windows_1252();
        io.err << "vantry reformat: " << name << ": not valid "
               << (as_1252 ? std::string("UTF-8") : charset.name())
               << " at byte offset " << *offset
               << (as_1252 ? ", so read as Windows-1252\n" : "; such bytes are kept as they are\n");
        if (options.strict) status = kFailureStatus;
      }
    } catch (const WriteError&) {
      throw;
    } catch (const CommandError& e) {
      io.err << "vantry reformat: " << e.what() << '\n';
      status = kFailureStatus;
    }
  }
  stream.Finish(io.out);
  return status;
}

}  // namespace

const Command kReformatCommand = {
    "reformat",
    "rewrite a reply body, as a filter (prefix, squeeze, wrap)",
    kHelp,
    RunReformat,
};

}  // namespace vantry::cli
