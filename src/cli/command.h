// command.h: what a vantry subcommand is, and the table of them.
//
// A subcommand reads its arguments (the words after its name), its input
// stream and writes to its output and error streams; it returns the exit
// status. Bad usage raises UsageError, which the dispatcher reports as one
// line on the error stream with status 2.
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
};

// Exit status for bad usage or bad input.
inline constexpr int kUsageStatus = 2;

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every subcommand, in the order `vantry --help` lists them.
std::span<const Command* const> Commands();

// Runs `vantry ARGS...` (ARGS without the program name); returns the exit status.
int RunVantry(CommandArgs args, CommandIo& io);

}  // namespace vantry::cli
