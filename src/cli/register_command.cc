#include "cli/register_command.h"

#include <ostream>

#include "cli/addin_module.h"
#include "cli/argument_reader.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kRegisterHelp =
    "usage: vantry register [MODULE]\n"
    "       vantry unregister [MODULE]\n"
    "\n"
    "Registers Vantry's add-in module for Outlook, or removes it again, as\n"
    "regsvr32 and regsvr32 /u do on Windows: the module is loaded and its\n"
    "DllRegisterServer or DllUnregisterServer called. Registration writes the\n"
    "module's classes under HKEY_CLASSES_ROOT and Outlook's add-in key\n"
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook\\Addins\\\n"
    "Vantry.Cadrelle.1 (LoadBehavior 3: loaded when Outlook starts) into the\n"
    "registry (see vantry registry); unregistration removes them, keeping keys\n"
    "that other software uses. vantry reply, forward, new and show register\n"
    "the module themselves when it is not.\n"
    "\n"
    "MODULE is the module's file: by default $VANTRY_MODULE, else libvantry.so\n"
    "beside the vantry program, else the one built with it.\n"
    "\n"
    "options:\n"
    "  -h, --help  this text (--version: the version)\n"
    "\n"
    "exit status: 0 when done; 1 when the module cannot be loaded, lacks the\n"
    "export, or the export fails (the line names its HRESULT); 2 for bad\n"
    "usage.\n";

std::string ModuleOf(CommandArgs args) {
  const std::vector<std::string> operands = ReadOperands(args);
  if (operands.size() > 1) throw UsageError("unexpected argument \"" + operands[1] + "\"");
  return operands.empty() ? AddinModulePath() : operands[0];
}

int RunRegister(CommandArgs args, CommandIo& io) {
  const std::string module = ModuleOf(args);
  RegisterAddinModule(module);
  io.out << "registered the add-in module \"" << module << "\" for Outlook\n";
  return 0;
}

int RunUnregister(CommandArgs args, CommandIo& io) {
  const std::string module = ModuleOf(args);
  UnregisterAddinModule(module);
  io.out << "unregistered the add-in module \"" << module << "\"\n";
  return 0;
}

}  // namespace

const Command kRegisterCommand = {
    "register", "register Vantry's add-in module for Outlook (as regsvr32 does)", kRegisterHelp,
    RunRegister};
const Command kUnregisterCommand = {
    "unregister", "remove the add-in module's registration (as regsvr32 /u does)", kRegisterHelp,
    RunUnregister};

}  // namespace vantry::cli
