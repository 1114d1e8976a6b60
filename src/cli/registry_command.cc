#include "cli/registry_command.h"

#include <ostream>

#include "cli/argument_reader.h"
#include "cli/text_io.h"
#include "platform/base/last_error.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_store.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kHelp =
    "usage: vantry registry export\n"
    "       vantry registry import FILE\n"
    "\n"
    "The registry that the add-in and Outlook's preferences live in is one text\n"
    "file: $VANTRY_REGISTRY if set, else $XDG_CONFIG_HOME/vantry/registry.txt,\n"
    "else ~/.config/vantry/registry.txt.\n"
    "\n"
    "  export       prints the whole registry in that text form\n"
    "  import FILE  merges FILE (\"-\" for standard input) into it: keys are\n"
    "               created, values set, and as in .reg files a value line\n"
    "               \"Name\"=- deletes the value, a key line [-KEY] the key\n"
    "               and all below it; nothing changes if FILE has a fault\n"
    "\n"
    "The form:\n"
    "  [HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
    "  \"ReplyStyle\"=dword:000003e8\n"
    "  \"PrefixText\"=sz:\"> \"\n"
    "Types: sz:\"text\" and expand_sz:\"text\" (the text then a NUL), dword:HEX,\n"
    "hex:00,ff (binary), hex(N):00,ff (type N, exact bytes). In quotes \\\\, \\\" and\n"
    "\\xHH; other bytes printable ASCII. Lines starting with # are comments.\n"
    "\n"
    "options:\n"
    "  -h, --help   this text (--version: the version)\n"
    "\n"
    "exit status: 0 when done; 1 when FILE cannot be read or has a fault (its\n"
    "line is named), or the registry cannot be written; 2 for bad usage.\n"
    "\n"
    "examples:\n"
    "  vantry registry import outlook-prefs.txt && vantry registry export\n"
    "  printf '[-HKEY_CURRENT_USER\\\\Software\\\\Microsoft\\\\Office\\\\11.0]\\n' | vantry registry import -\n";

int Export(CommandIo& io) {
  io.out << registry::ExportHiveText();
  return 0;
}

int Import(const std::string& file, CommandIo& io) {
  const std::string bytes =
      file == "-" ? ReadStreamOrFail(io.in, "standard input", registry::kMaxHiveFileBytes)
                  : ReadFileOrFail(file, registry::kMaxHiveFileBytes);
  registry::HiveTextError error;
  const DWORD status = registry::ImportHiveText(WithoutByteOrderMark(bytes), error);
  if (status == ERROR_INVALID_DATA) {
    throw CommandError(file + ":" + std::to_string(error.line) + ": " + error.message);
  }
  if (status != ERROR_SUCCESS) {
    io.err << "vantry registry: " << registry::HivePath() << ": cannot be written (error " << status
           << ")\n";
    return 1;
  }
  return 0;
}

int RunRegistry(CommandArgs args, CommandIo& io) {
  const std::vector<std::string> operands = ReadOperands(args);
  if (operands.size() == 1 && operands[0] == "export") return Export(io);
  if (operands.size() == 2 && operands[0] == "import") return Import(operands[1], io);
  throw UsageError("expected \"export\" or \"import FILE\" (see vantry registry --help)");
}

}  // namespace

const Command kRegistryCommand = {
    "registry",
    "export the registry as text, or import (merge) a file of it",
    kHelp,
    RunRegistry,
};

}  // namespace vantry::cli
