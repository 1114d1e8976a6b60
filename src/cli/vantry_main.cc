#include <ostream>

#include "cli/command.h"
#include "platform/com/hresult_error.h"

namespace vantry::cli {
namespace {

void PrintOverview(std::ostream& out) {
  out << "usage: vantry COMMAND [OPTIONS] [ARGS]\n"
         "\n"
         "Vantry handles quoted plain-text mail: it rewrites reply bodies, colours\n"
         "quoted text by level and fills message templates.\n"
         "\n"
         "commands:\n";
  for (const Command* command : Commands()) {
    out << "  " << command->name;
    for (std::size_t pad = command->name.size(); pad < 12; ++pad) out << ' ';
    out << command->summary << '\n';
  }
  out << "\n`vantry COMMAND --help` describes a command and its options.\n";
}

}  // namespace

int RunVantry(CommandArgs args, CommandIo& io) {
  if (args.empty()) {
    PrintOverview(io.err);
    return kUsageStatus;
  }
  const std::string& name = args[0];
  if (name == "--help" || name == "-h" || name == "help") {
    if (name == "help" && args.size() > 1) {
      for (const Command* command : Commands()) {
        if (command->name == args[1]) {
          io.out << command->help;
          return 0;
        }
      }
      io.err << "vantry help: unknown command \"" << args[1] << "\" (see vantry --help)\n";
      return kUsageStatus;
    }
    PrintOverview(io.out);
    return 0;
  }
  for (const Command* command : Commands()) {
    if (command->name != name) continue;
    try {
      return command->run(args.subspan(1), io);
    } catch (const UsageError& e) {
      io.err << "vantry " << name << ": " << e.what() << '\n';
      return kUsageStatus;
    } catch (const HResultError& e) {
      io.err << "vantry " << name << ": failed with HRESULT 0x" << std::hex
             << static_cast<std::uint32_t>(e.hr()) << std::dec << '\n';
      return 1;
    }
  }
  io.err << "vantry: unknown command \"" << name << "\" (see vantry --help)\n";
  return kUsageStatus;
}

}  // namespace vantry::cli
