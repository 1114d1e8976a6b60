#include "cli/pattern_command.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "cli/argument_reader.h"
#include "cli/text_io.h"
#include "quote/pattern.h"

namespace vantry::cli {
namespace {

// Exit status when the pattern does not compile or a search runs out of steps.
constexpr int kPatternErrorStatus = 1;

// The most matcher steps one search may take. Some patterns of the dialect
// take time exponential in the subject's length ("(!c(a+))+b"); the add-in's
// own patterns take a few dozen steps per character, so a subject as long as
// a command line allows stays far below it.
constexpr std::uint64_t kStepBudget = 100'000'000;

// The help, with the meaning of every code Parse can give here (a PATTERN
// operand is never missing, so not kPatternMissing).
std::string MakeHelp() {
  std::string help =
      "usage: vantry pattern [--ignore-case] [--] PATTERN [SUBJECT...]\n"
      "\n"
      "Compiles PATTERN in the add-in's pattern dialect and searches each SUBJECT.\n"
      "Prints one line per subject: \"no match\", or \"match S E\" followed by\n"
      "\" gK=S,E\" for each capture group K that took part. Positions count UTF-16\n"
      "code units from 0; E is just past the end.\n"
      "\n"
      "A pattern that does not compile is reported on standard error as\n"
      "\"error N: meaning\", with exit status 1:\n";
  for (int code = quote::kPatternOutOfMemory; code <= quote::kPatternTooDeep; ++code) {
    if (code == quote::kPatternMissing) continue;
    help += code < 10 ? "   " : "  ";
    help += std::to_string(code) + "  ";
    help += quote::DescribePatternError(code);
    help += '\n';
  }
  help +=
      "\n"
      "Each search may take at most " + std::to_string(kStepBudget) + " steps of the matcher\n"
      "(some patterns take time exponential in the subject's length); past that\n"
      "it stops with \"error: match step budget exceeded\" and exit status 1.\n"
      "\n"
      "Arguments are UTF-8. Escapes such as \\r and \\n are not interpreted: pass\n"
      "real characters (in bash, $'\\r'). A PATTERN or SUBJECT that begins with\n"
      "\"-\" goes after \"--\".\n"
      "\n"
      "options:\n"
      "  --ignore-case  compile the pattern case-insensitively\n"
      "  -h, --help     this text (--version: the version)\n"
      "\n"
      "example: vantry pattern '{(\\c|-)+}:\\b+{.+}' 'From: John Smith'\n"
      "         match 0 16 g0=0,4 g1=6,16\n";
  return help;
}

const std::string kHelp = MakeHelp();

int RunPattern(CommandArgs args, CommandIo& io) {
  bool case_sensitive = true;
  std::vector<std::string> operands;
  ArgumentReader reader(args);
  while (!reader.Done()) {
    if (reader.Flag("--ignore-case")) {
      case_sensitive = false;
    } else {
      operands.push_back(reader.Operand());
    }
  }
  if (operands.empty()) throw UsageError("missing PATTERN");

  const std::u16string text = DecodeUtf8OrFail(operands[0], "PATTERN");
  std::vector<std::u16string> subjects;
  for (std::size_t i = 1; i < operands.size(); ++i) {
    subjects.push_back(DecodeUtf8OrFail(operands[i], "SUBJECT"));
  }

  quote::Pattern pattern;
  if (const int error = pattern.Parse(text, case_sensitive); error != quote::kPatternOk) {
    io.err << "vantry pattern: error " << error << ": " << quote::DescribePatternError(error)
           << "\n";
    return kPatternErrorStatus;
  }
  quote::MatchResult result;
  result.set_step_budget(kStepBudget);
  for (std::size_t i = 0; i < subjects.size(); ++i) {
    if (!pattern.Match(subjects[i], result)) {
      if (result.budget_exhausted()) {
        // The lines before stand; no line is printed for this subject or those after it.
        io.err << "vantry pattern: error: match step budget exceeded (" << kStepBudget
               << " steps) on SUBJECT " << i + 1 << "\n";
        return kPatternErrorStatus;
      }
      io.out << "no match\n";
      continue;
    }
    io.out << "match " << result.start() << " " << result.end();
    for (std::size_t k = 0; k < result.group_count(); ++k) {
      if (!result.GroupTookPart(k)) continue;
      const auto [start, end] = result.group(k);
      io.out << " g" << k << "=" << start << "," << end;
    }
    io.out << "\n";
  }
  return 0;
}

}  // namespace

const Command kPatternCommand = {
    "pattern",
    "compile a pattern of the add-in's dialect and search subjects with it",
    kHelp,
    RunPattern,
};

}  // namespace vantry::cli
