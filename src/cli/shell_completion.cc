#include "cli/shell_completion.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vantry::cli {
namespace {

// What the word after an option, or an operand, completes to.
enum class Completion { kNothing, kFile, kFolder, kWords };

struct Option {
  std::string name;         // "--wrap", "--color="
  std::string description;  // its help, shortened
  Completion value = Completion::kNothing;
  bool takes_value = false;  // a separate word, or after "=" for "--color="
  std::string value_name;    // "N", "FILE"
  std::string words;         // for kWords
};

struct CommandShape {
  std::string name;
  std::string summary;
  std::vector<Option> options;
  std::vector<std::string> subcommands;  // the first operand's words
  bool file_operands = false;
};

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// A placeholder's completion: FILE, TEMPLATE-FILE and MODULE name files,
// DIR a folder.
Completion PlaceholderCompletion(std::string_view name) {
  std::string bare;
  for (char c : name) {
    if (c != '[' && c != ']' && c != '.') bare += c;
  }
  if (bare == "DIR") return Completion::kFolder;
  if (bare == "MODULE" || (bare.size() >= 4 && bare.compare(bare.size() - 4, 4, "FILE") == 0)) {
    return Completion::kFile;
  }
  return Completion::kNothing;
}

bool IsLiteralWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || c == '-';
  });
}

// The first sentence or clause of a description, at most about 60 characters.
std::string Shortened(std::string_view description) {
  std::string text(description.substr(0, description.find_first_of(";(:")));
  while (!text.empty() && (text.back() == ' ' || text.back() == ',')) text.pop_back();
  if (text.size() > 60) {
    const std::size_t cut = text.rfind(' ', 60);
    text = text.substr(0, cut == std::string::npos ? 60 : cut);
  }
  return text;
}

CommandShape Shape(const CompletedCommand& command) {
  CommandShape shape{command.name, command.summary, {}, {}, false};
  for (const std::string& name : OptionNames(command.help.options)) {
    Option option;
    option.name = name;
    option.value_name = OptionValueName(command.help.options, name);
    option.takes_value = !option.value_name.empty() || name.back() == '=';
    for (const HelpEntry& entry : command.help.options) {
      if (entry.term.find(name) != std::string::npos) {
        option.description = Shortened(entry.description);
        break;
      }
    }
    option.value = PlaceholderCompletion(option.value_name);
    for (const OptionValues& values : kOptionValues) {
      if (values.option == name) {
        option.value = Completion::kWords;
        option.words = values.words;
      }
    }
    shape.options.push_back(std::move(option));
  }
  for (const std::string& usage : command.help.usage) {
    const std::vector<std::string> words = Words(usage);
    // "vantry NAME ..." or "vantry reply|reply-all|forward ...".
    bool first = true;
    for (std::size_t i = 2; i < words.size(); ++i) {
      const std::string& word = words[i];
      if (word[0] == '-' || (word[0] == '[' && word.size() > 1 && word[1] == '-')) continue;
      if (first && IsLiteralWord(word) &&
          std::find(shape.subcommands.begin(), shape.subcommands.end(), word) ==
              shape.subcommands.end()) {
        shape.subcommands.push_back(word);
      }
      if (PlaceholderCompletion(word) != Completion::kNothing) shape.file_operands = true;
      first = false;
    }
  }
  return shape;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) {
    if (!joined.empty()) joined += ' ';
    joined += word;
  }
  return joined;
}

std::vector<CommandShape> Shapes(std::span<const CompletedCommand> commands) {
  std::vector<CommandShape> shapes;
  for (const CompletedCommand& command : commands) shapes.push_back(Shape(command));
  return shapes;
}

std::string CommandNames(const std::vector<CommandShape>& shapes) {
  std::vector<std::string> names;
  for (const CommandShape& shape : shapes) names.push_back(shape.name);
  return Joined(names);
}

// `text` inside a shell word in single quotes.
std::string SingleQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// `text` where zsh's _arguments and _describe read a description: without
// the brackets and colons that would end it.
std::string ZshDescription(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '[' || c == ']') continue;
    if (c == ':') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string BashCompletion(std::span<const CompletedCommand> commands) {
  const std::vector<CommandShape> shapes = Shapes(commands);
  std::string out =
      "# bash completion for vantry: its commands, their options and operands.\n"
      "# Written from vantry's help texts when vantry is built.\n"
      "\n"
      "_vantry() {\n"
      "  local cur=\"${COMP_WORDS[COMP_CWORD]}\" prev=\"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      "  local cword=$COMP_CWORD option=\"\" attach=\"\"\n"
      "  # bash cuts \"--color=auto\" into \"--color\", \"=\" and \"auto\".\n"
      "  if [[ $cur == \"=\" ]]; then\n"
      "    option=\"${COMP_WORDS[cword-1]}=\"\n"
      "    cur=\"\"\n"
      "  elif [[ $prev == \"=\" ]]; then\n"
      "    option=\"${COMP_WORDS[cword-2]}=\"\n"
      "  elif [[ $cur == --*=* ]]; then\n"
      "    option=\"${cur%%=*}=\"\n"
      "    attach=\"$option\"\n"
      "    cur=\"${cur#*=}\"\n"
      "  fi\n"
      "  local commands=" +
      SingleQuoted(CommandNames(shapes)) +
      "\n"
      "  if ((cword == 1)); then\n"
      "    COMPREPLY=($(compgen -W \"$commands help --help --version\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  local command=\"${COMP_WORDS[1]}\"\n"
      "  if [[ $command == help ]]; then\n"
      "    ((cword == 2)) && COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  local options=\"\" subcommands=\"\" operands=\"\" value=\"\" words=\"\"\n"
      "  # The option whose value is being completed: \"=--color=\" after \"--color=\",\n"
      "  # else the word before.\n"
      "  local key=\"$prev\"\n"
      "  [[ -n $option ]] && key=\"=$option\"\n"
      "  case \"$command\" in\n";
  for (const CommandShape& shape : shapes) {
    std::vector<std::string> names;
    for (const Option& option : shape.options) names.push_back(option.name);
    out += "    " + shape.name + ")\n";
    out += "      options=" + SingleQuoted(Joined(names)) + "\n";
    if (!shape.subcommands.empty()) {
      out += "      subcommands=" + SingleQuoted(Joined(shape.subcommands)) + "\n";
    }
    if (shape.file_operands) out += "      operands=file\n";
    // The option the word being completed is the value of.
    std::string cases;
    for (const Option& option : shape.options) {
      if (!option.takes_value) continue;
      const bool attached = option.name.back() == '=';
      const char* kind = option.value == Completion::kFile     ? "file"
                         : option.value == Completion::kFolder ? "folder"
                         : option.value == Completion::kWords  ? "words"
                                                               : "nothing";
      cases += "        " + std::string(attached ? "=" : "") + option.name + ") value=" + kind;
      if (option.value == Completion::kWords) cases += " words=" + SingleQuoted(option.words);
      cases += " ;;\n";
    }
    if (!cases.empty()) {
      out += "      case \"$key\" in\n" + cases + "      esac\n";
    }
    out += "      ;;\n";
  }
  out +=
      "    *) return ;;\n"
      "  esac\n"
      "  if [[ -n $option && -z $value ]]; then\n"
      "    return\n"
      "  fi\n"
      "  case \"$value\" in\n"
      "    file)\n"
      "      compopt -o filenames 2>/dev/null\n"
      "      COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "      return ;;\n"
      "    folder)\n"
      "      compopt -o filenames 2>/dev/null\n"
      "      COMPREPLY=($(compgen -d -- \"$cur\"))\n"
      "      return ;;\n"
      "    words)\n"
      "      COMPREPLY=($(compgen -P \"$attach\" -W \"$words\" -- \"$cur\"))\n"
      "      return ;;\n"
      "    nothing) return ;;\n"
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      "    if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then\n"
      "      compopt -o nospace 2>/dev/null\n"
      "    fi\n"
      "    return\n"
      "  fi\n"
      "  if [[ -n $subcommands ]] && ((cword == 2)); then\n"
      "    COMPREPLY=($(compgen -W \"$subcommands\" -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  if [[ $operands == file ]]; then\n"
      "    compopt -o filenames 2>/dev/null\n"
      "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "  fi\n"
      "}\n"
      "complete -F _vantry vantry\n";
  return out;
}

std::string ZshCompletion(std::span<const CompletedCommand> commands) {
  const std::vector<CommandShape> shapes = Shapes(commands);
  std::string out =
      "#compdef vantry\n"
      "# zsh completion for vantry: its commands, their options and operands.\n"
      "# Written from vantry's help texts when vantry is built.\n"
      "\n"
      "_vantry() {\n"
      "  local -a commands\n"
      "  commands=(\n";
  for (const CommandShape& shape : shapes) {
    out += "    " + SingleQuoted(shape.name + ":" + ZshDescription(shape.summary)) + "\n";
  }
  out +=
      "  )\n"
      "  if ((CURRENT == 2)); then\n"
      "    _describe -t commands 'vantry command' commands\n"
      "    _arguments '--help[describe vantry and its commands]' '--version[the version]'\n"
      "    return\n"
      "  fi\n"
      "  local command=$words[2]\n"
      "  shift words\n"
      "  ((CURRENT--))\n"
      "  curcontext=\"${curcontext%:*:*}:vantry-$command:\"\n"
      "  case $command in\n"
      "    help)\n"
      "      _describe -t commands 'vantry command' commands ;;\n";
  for (const CommandShape& shape : shapes) {
    out += "    " + shape.name + ")\n      _arguments -s";
    for (const Option& option : shape.options) {
      std::string spec = option.name;
      if (option.name.back() == '=') spec += '-';
      spec += "[" + ZshDescription(option.description) + "]";
      if (option.takes_value) {
        const std::string value = option.value_name.empty() ? "VALUE" : option.value_name;
        spec += ":" + ZshDescription(value) + ":";
        switch (option.value) {
          case Completion::kFile:
            spec += "_files";
            break;
          case Completion::kFolder:
            spec += "_files -/";
            break;
          case Completion::kWords:
            spec += "(" + std::string(option.words) + ")";
            break;
          case Completion::kNothing:
            spec += " ";
            break;
        }
      }
      out += " \\\n        " + SingleQuoted(spec);
    }
    if (!shape.subcommands.empty()) {
      out += " \\\n        " + SingleQuoted("1:command:(" + Joined(shape.subcommands) + ")");
    }
    if (shape.file_operands) out += " \\\n        '*:file:_files'";
    out += " ;;\n";
  }
  out +=
      "  esac\n"
      "}\n"
      "\n"
      "_vantry \"$@\"\n";
  return out;
}

}  // namespace vantry::cli
