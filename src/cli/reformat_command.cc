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
    "The stored settings (vantry settings show) give the defaults, and Outlook's\n"
    "reply preferences (vantry registry) the style code and the prefix text, as\n"
    "the add-in reads them; the options change them for this run only.\n"
    "\n"
    "options:\n"
    "  --prefix TEXT          text put in front of every line (default: the\n"
    "                         style's, \"> \" unless Outlook's preferences say)\n"
    "  -w N, --wrap N         wrap width in characters (TextWrap; 76 unless set)\n"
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
    "                         lines as written\n"
    "  --style-code N         Outlook's reply style code instead of its stored\n"
    "                         ReplyStyle: 0 and 1 give an empty body, 2 the prefix\n"
    "                         \"\", 3 two blanks, 1000 Outlook's PrefixText\n"
    "  --forward              the body of a forward: Outlook's ForwardStyle counts\n"
    "  --outlook-version V    the Outlook whose preferences are read, as its\n"
    "                         Version text (default 11.0.6568: the key\n"
    "                         Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences)\n"
    "  --charset NAME         input and output in NAME instead of UTF-8, e.g.\n"
    "                         windows-1252 or ISO-8859-15 (any set iconv knows in\n"
    "                         which ASCII keeps its codes)\n"
    "  --raw                  no line-end conversion: bytes go in and out as they\n"
    "                         are, CR and LF included\n"
    "  -h, --help             this text\n"
    "  --version              the version\n"
    "\n"
    "Without --raw, every line end of the input (LF, CR LF or a lone CR) becomes\n"
    "CR LF before the rewrite, and every CR LF or lone CR of the result becomes a\n"
    "line feed. A UTF-8 byte-order mark at the start of an input is dropped.\n"
    "Input that is not valid in its charset stops that input with the offset of\n"
    "the first bad byte (the lines before it are written), and the next FILE is\n"
    "read; the status is then 1. So does a line of more than 64 MiB, so that a\n"
    "line that never ends cannot take all memory.\n"
    "\n"
    "examples:\n"
    "  vantry reformat -w 72 mail.txt\n"
    "  printf '> JD> quoted text\\n' | vantry reformat --wrap 60\n"
    "  vantry reformat --refill --wrap 72 reply.txt\n"
    "  :%!vantry reformat           (in vim, the whole buffer)\n";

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
    } else {
      options.files.push_back(reader.Operand());
    }
  }
  if (options.files.empty()) options.files.push_back("-");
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
  const quote::BodyReformatter reformatter = MakeReformatter(options, settings);
  Charset charset(options.charset);
  ReformatStream stream(reformatter, charset, options.raw);

  // Like cat and fmt: an input that fails is reported and the next one read.
  int status = 0;
  for (const std::string& file : options.files) {
    try {
      if (file == "-") {
        stream.Run(io.in, "standard input", io.out);
      } else {
        InputFile input(file);
        stream.Run(input.stream(), input.name(), io.out);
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
