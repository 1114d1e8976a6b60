#include "cli/colour_form.h"

#include <unistd.h>

#include "cli/colour_html.h"

namespace vantry::cli {
namespace {

ColourWhen ParseWhen(const std::string& value) {
  if (value == "auto") return ColourWhen::Auto;
  if (value == "always") return ColourWhen::Always;
  if (value == "never") return ColourWhen::Never;
  throw UsageError("--color needs auto, always or never, not \"" + value + "\"");
}

TerminalColours ParseMostColours(const std::string& value) {
  if (value == "8") return TerminalColours::Basic8;
  if (value == "16") return TerminalColours::Basic16;
  if (value == "256") return TerminalColours::Palette256;
  if (value == "24bit" || value == "truecolor") return TerminalColours::TrueColour;
  throw UsageError("--max-colors needs 8, 16, 256 or 24bit, not \"" + value + "\"");
}

void Choose(ColourForm& form, ColourForm::Kind kind, ColourWhen when) {
  if (form.given && (form.kind != kind || form.when != when)) {
    throw UsageError("give only one of --plain, --ansi, --color and --html");
  }
  form.kind = kind;
  form.when = when;
  form.given = true;
}

}  // namespace

std::vector<std::string> NormaliseColourOptions(CommandArgs args) {
  std::vector<std::string> words(args.begin(), args.end());
  for (std::string& word : words) {
    if (word == "--") break;
    if (word == "--color" || word == "--colour") {
      word = "--color=always";
    } else if (word.starts_with("--colour=")) {
      word = "--color=" + word.substr(9);
    }
  }
  return words;
}

bool ReadColourOption(ArgumentReader& reader, ColourForm& form) {
  std::string value;
  if (reader.Flag("--html")) {
    Choose(form, ColourForm::Kind::Html, ColourWhen::Auto);
  } else if (reader.Flag("--ansi")) {
    Choose(form, ColourForm::Kind::Text, ColourWhen::Always);
  } else if (reader.Flag("--plain")) {
    Choose(form, ColourForm::Kind::Text, ColourWhen::Never);
  } else if (reader.Option("--color", value)) {
    Choose(form, ColourForm::Kind::Text, ParseWhen(value));
  } else if (reader.Option("--max-colors", value) || reader.Option("--max-colours", value)) {
    form.most = ParseMostColours(value);
  } else if (reader.Option("--width", value)) {
    const std::int32_t width = ParseInt32("--width", value);
    if (width < 0) throw UsageError("--width needs 0 or more columns, not \"" + value + "\"");
    form.width = width;
  } else {
    return false;
  }
  return true;
}

std::unique_ptr<ColourWriter> MakeColourWriter(const ColourForm& form, std::ostream& out,
                                               std::u16string_view title) {
  if (form.kind == ColourForm::Kind::Html) return std::make_unique<HtmlWriter>(out, title);
  const bool terminal = isatty(STDOUT_FILENO) != 0;
  return std::make_unique<TerminalWriter>(
      out, ChooseTerminalColours(form.when, terminal, Environment(), form.most), terminal,
      form.width);
}

}  // namespace vantry::cli
