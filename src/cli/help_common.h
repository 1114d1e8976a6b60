// help_common.h: the parts of the help that every command shares, in the
// form of help_text.h: what `vantry --help` prints about the whole program,
// and what a command's manual page says where its own help says nothing of
// its exit status, environment or files.
#pragma once

#include <string_view>

namespace vantry::cli {

// The opening of `vantry --help` and of vantry(1): the synopsis and what
// the program is.
inline constexpr std::string_view kOverviewHelp =
    "usage: vantry COMMAND [OPTIONS] [ARGS]\n"
    "       vantry help COMMAND\n"
    "       vantry --version\n"
    "\n"
    "Vantry handles quoted plain-text mail: it rewrites reply bodies, colours\n"
    "quoted text by level and fills message templates.\n";

inline constexpr std::string_view kOverviewExamples =
    "examples:\n"
    "  vantry reply mail.eml                 Reply, as Outlook with the add-in does\n"
    "  vantry reformat -w 72 draft.txt       rewrite a reply body as a filter\n"
    "  vantry colour --color=always thread.txt | less -R\n";

inline constexpr std::string_view kExitStatusHelp =
    "exit status: 0 when the command succeeds; 1 when it fails for any other\n"
    "reason than its usage (a file that cannot be read, input that is not text,\n"
    "a full disk), which one line on standard error names; 2 for bad usage (an\n"
    "unknown option, a bad value).\n";

inline constexpr std::string_view kEnvironmentHelp =
    "environment:\n"
    "  VANTRY_REGISTRY  the registry file (settings, Outlook's preferences,\n"
    "                   the add-in's registration) instead of the default\n"
    "  XDG_CONFIG_HOME  the folder of the default registry file\n"
    "                   (~/.config unless set)\n"
    "  NO_COLOR         when set and not empty, no colours unless asked for\n"
    "  TERM             the terminal, whose terminfo entry says how many\n"
    "                   colours it has; dumb: no colours unless asked for\n"
    "  COLORTERM        truecolor or 24bit: 24-bit colours on a terminal of\n"
    "                   256 colours\n"
    "  EMAIL            the From of a written response (reply --output)\n"
    "  VANTRY_MODULE    the add-in module to load instead of the installed one\n";

inline constexpr std::string_view kFilesHelp =
    "files:\n"
    "  $XDG_CONFIG_HOME/vantry/registry.txt\n"
    "                   the registry as one text file (vantry registry),\n"
    "                   replaced whole by every change\n"
    "  lib/vantry/libvantry.so\n"
    "                   the add-in module, beside the program's own libraries\n";

}  // namespace vantry::cli
