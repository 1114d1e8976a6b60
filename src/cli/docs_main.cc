// vantry_docs: writes vantry's manual pages and shell completions from the
// help texts of its commands, at build time.
//
//   vantry_docs OUT_DIR EDITOR_SCRIPT
//
// writes OUT_DIR/man/vantry.1, one OUT_DIR/man/vantry-COMMAND.1 per command,
// OUT_DIR/man/vantry-editor.1 (from the header comment of EDITOR_SCRIPT,
// contrib/neomutt/vantry-editor), OUT_DIR/completion/vantry.bash and
// OUT_DIR/completion/_vantry. A page's date is SOURCE_DATE_EPOCH's day when
// that is set, so that a reproducible build gives the same pages.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/help_common.h"
#include "cli/help_text.h"
#include "cli/man_page.h"
#include "cli/shell_completion.h"

namespace {

using namespace vantry::cli;
namespace fs = std::filesystem;

constexpr char kEditorSummary[] = "neomutt's editor that composes a reply as Vantry's add-in does";

std::string PageDate() {
  std::time_t when = std::time(nullptr);
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0') {
    when = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
  }
  std::tm day{};
  gmtime_r(&when, &day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// The shared sections where a help text has none of its own.
void AddCommonSections(HelpText& help) {
  if (help.exit_status.empty()) help.exit_status = ParseHelpText(kExitStatusHelp).exit_status;
  if (help.environment.empty()) help.environment = ParseHelpText(kEnvironmentHelp).environment;
  if (help.files.empty()) help.files = ParseHelpText(kFilesHelp).files;
}

// vantry(1) and the pages of the commands that `help` names ("vantry settings").
std::vector<std::string> SeeAlso(std::string_view help, std::string_view self) {
  std::vector<std::string> pages = {"vantry(1)"};
  for (const Command* command : Commands()) {
    if (command->name == self) continue;
    const std::string mention = "vantry " + std::string(command->name);
    std::size_t at = help.find(mention);
    while (at != std::string_view::npos) {
      const std::size_t end = at + mention.size();
      const bool whole = end == help.size() || !(std::isalnum(static_cast<unsigned char>(help[end])) || help[end] == '-');
      if (whole) {
        pages.push_back("vantry-" + std::string(command->name) + "(1)");
        break;
      }
      at = help.find(mention, end);
    }
  }
  return pages;
}

// The help text in the header comment of a shell script: its comment lines
// after the first, without their "# ".
std::string ScriptHelp(const fs::path& script) {
  std::ifstream file(script);
  if (!file) throw std::runtime_error("cannot read " + script.string());
  std::string line;
  std::string help;
  std::getline(file, line);  // #!/bin/sh
  while (std::getline(file, line) && !line.empty() && line[0] == '#') {
    help += line.substr(line.size() > 1 && line[1] == ' ' ? 2 : 1) + '\n';
  }
  return help;
}

int Run(const fs::path& out, const fs::path& editor_script) {
  const std::string version = std::string(VersionLine());
  const std::string date = PageDate();
  fs::create_directories(out / "man");
  fs::create_directories(out / "completion");

  std::vector<CompletedCommand> completed;
  ManPage overview{"vantry", "handle quoted plain-text mail as Vantry's Outlook add-in does",
                   ParseHelpText(std::string(kOverviewHelp) + "\n" + std::string(kOverviewExamples)),
                   {},
                   {}};
  for (const Command* command : Commands()) {
    HelpText help = ParseHelpText(command->help);
    completed.push_back({std::string(command->name), std::string(command->summary), help});
    AddCommonSections(help);
    const std::string name = "vantry-" + std::string(command->name);
    ManPage page{name, std::string(command->summary), std::move(help), {},
                 SeeAlso(command->help, command->name)};
    Write(out / "man" / (name + ".1"), WriteManPage(page, version, date));
    overview.commands.push_back(
        {std::string(command->name), std::string(command->summary) + "; see " + name + "(1)."});
    overview.see_also.push_back(name + "(1)");
  }
  AddCommonSections(overview.help);
  overview.see_also.push_back("vantry-editor(1)");
  overview.see_also.insert(overview.see_also.begin(), "neomutt(1)");
  Write(out / "man" / "vantry.1", WriteManPage(overview, version, date));

  ManPage editor{"vantry-editor", kEditorSummary, ParseHelpText(ScriptHelp(editor_script)), {},
                 {"vantry(1)", "vantry-reformat(1)", "neomutt(1)"}};
  Write(out / "man" / "vantry-editor.1", WriteManPage(editor, version, date));

  Write(out / "completion" / "vantry.bash", BashCompletion(completed));
  Write(out / "completion" / "_vantry", ZshCompletion(completed));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vantry_docs OUT_DIR EDITOR_SCRIPT\n";
    return 2;
  }
  try {
    return Run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "vantry_docs: " << e.what() << '\n';
    return 1;
  }
}
