// command.h: what a vantry subcommand is, and the table of them.
//
// A subcommand reads its arguments (the words after its name), its input
// stream and writes to its output and error streams; it returns the exit
// status. Bad usage raises UsageError, which the dispatcher reports as one
// line on the error stream with status 2; a failure that is not the user's
// wording (a file that cannot be read, input that is not text, a full disk)
// raises CommandError, reported the same way with status 1. Whatever else
// escapes a command (out of memory, any other exception) is also one line
// and status 1: no command ends with an uncaught exception.
#pragma once

#include <iosfwd>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantry::cli {

struct CommandIo {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

using CommandArgs = std::span<const std::string>;

struct Command {
  std::string_view name;
  std::string_view summary;  // one line for `vantry --help`
  std::string_view help;     // the whole text for `vantry NAME --help`
  int (*run)(CommandArgs args, CommandIo& io);
  std::string_view alias = {};  // another name that runs it ("color")
};

// Exit status for bad usage: an unknown option, a missing or malformed value.
inline constexpr int kUsageStatus = 2;
// Exit status for a command that failed for any other reason.
inline constexpr int kFailureStatus = 1;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failure with a message for the user, e.g. `cannot read "nope.txt": No
// such file or directory`.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised while a command's arguments are read when one of them asks for the
// command's help (--help, -h) or the version (--version); the dispatcher
// prints it and the command does not run.
struct HelpRequested {
  bool version = false;
};

// "vantry VERSION", the line that --version prints.
std::string_view VersionLine();

// `vantry help [COMMAND]`: the overview, or a command's help.
extern const Command kHelpCommand;

// Every subcommand, in the order `vantry --help` lists them.
std::span<const Command* const> Commands();

// Runs `vantry ARGS...` (ARGS without the program name); returns the exit status.
int RunVantry(CommandArgs args, CommandIo& io);

}  // namespace vantry::cli
