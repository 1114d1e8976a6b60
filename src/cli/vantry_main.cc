#include <new>
#include <ostream>

#include "cli/command.h"
#include "cli/help_common.h"
#include "cli/registry_notices.h"
#include "platform/com/hresult_error.h"
#include "platform/com/hresult_meaning.h"

#ifndef VANTRY_VERSION
#error "the build defines VANTRY_VERSION, the project's version"
#endif

namespace vantry::cli {
namespace {

void PrintOverview(std::ostream& out) {
  out << kOverviewHelp << "\ncommands:\n";
  for (const Command* command : Commands()) {
    out << "  " << command->name;
    for (std::size_t pad = command->name.size(); pad < 12; ++pad) out << ' ';
    out << command->summary;
    if (!command->alias.empty()) out << " (also: " << command->alias << ')';
    out << '\n';
  }
  out << "\n`vantry help COMMAND` or `vantry COMMAND --help` describes a command and its\n"
         "options; `vantry --version` prints the version.\n\n"
      << kExitStatusHelp << '\n' << kEnvironmentHelp << '\n' << kOverviewExamples;
}

const Command* FindCommand(std::string_view name) {
  for (const Command* command : Commands()) {
    if (command->name == name || (!command->alias.empty() && command->alias == name)) {
      return command;
    }
  }
  return nullptr;
}

bool IsHelpWord(std::string_view word) { return word == "--help" || word == "-h"; }

constexpr std::string_view kHelpHelp =
    "usage: vantry help [COMMAND]\n"
    "\n"
    "Prints what vantry does and its commands, or, with COMMAND, what that\n"
    "command does and all its options: the text that vantry COMMAND --help\n"
    "(or -h) prints too.\n"
    "\n"
    "options:\n"
    "  -h, --help  this text (--version: the version)\n"
    "\n"
    "exit status: 0 when the help was printed; 2 for an unknown COMMAND.\n"
    "\n"
    "examples:\n"
    "  vantry help reformat\n"
    "  vantry help help\n";

int RunHelp(CommandArgs args, CommandIo& io) {
  // "vantry help --help" and "vantry help -h" are this command's own help,
  // as for every command.
  for (const std::string& arg : args) {
    if (IsHelpWord(arg)) throw HelpRequested{};
    if (arg == "--version") throw HelpRequested{.version = true};
  }
  if (args.empty()) {
    PrintOverview(io.out);
    return 0;
  }
  if (args.size() > 1) throw UsageError("give one COMMAND (see vantry help help)");
  const Command* command = FindCommand(args[0]);
  if (command == nullptr) {
    throw UsageError("unknown command \"" + args[0] + "\" (see vantry --help)");
  }
  io.out << command->help;
  return 0;
}

// Runs what `args` asks for; `who` becomes the name that error lines start with.
int Dispatch(CommandArgs args, CommandIo& io, std::string& who) {
  if (args.empty()) {
    PrintOverview(io.err);
    return kUsageStatus;
  }
  const std::string& name = args[0];
  if (name == "--version") {
    io.out << VersionLine() << '\n';
    return 0;
  }
  if (IsHelpWord(name)) return RunHelp(args.subspan(1), io);
  const Command* command = FindCommand(name);
  if (command == nullptr) throw UsageError("unknown command \"" + name + "\" (see vantry --help)");
  who += ' ';
  who += name;
  try {
    return command->run(args.subspan(1), io);
  } catch (const HelpRequested& request) {
    if (request.version) {
      io.out << VersionLine() << '\n';
    } else {
      io.out << command->help;
    }
    return 0;
  }
}

}  // namespace

std::string_view VersionLine() { return "vantry " VANTRY_VERSION; }

const Command kHelpCommand = {
    "help",
    "describe vantry, or a command and all its options",
    kHelpHelp,
    RunHelp,
};

int RunVantry(CommandArgs args, CommandIo& io) {
  const RegistryNotices notices(io.err);
  std::string who = "vantry";
  try {
    const int status = Dispatch(args, io, who);
    // The last of the output is written here, and a failure to write it is
    // as much a failure as any other write.
    io.out.flush();
    if (io.out.bad()) throw CommandError("write error");
    return status;
  } catch (const UsageError& e) {
    io.err << who << ": " << e.what() << '\n';
    return kUsageStatus;
  } catch (const CommandError& e) {
    io.err << who << ": " << e.what() << '\n';
  } catch (const HResultError& e) {
    if (e.hr() == E_OUTOFMEMORY) {
      io.err << who << ": out of memory\n";
    } else {
      io.err << who << ": failed with HRESULT " << HResultWithMeaning(e.hr()) << '\n';
    }
  } catch (const std::bad_alloc&) {
    io.err << who << ": out of memory\n";
  } catch (const std::exception& e) {
    io.err << who << ": " << e.what() << '\n';
  } catch (...) {
    io.err << who << ": unexpected failure\n";
  }
  return kFailureStatus;
}

}  // namespace vantry::cli
