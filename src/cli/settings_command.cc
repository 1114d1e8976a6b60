#include "cli/settings_command.h"

#include <cmath>
#include <limits>
#include <optional>
#include <functional>
#include <ostream>
#include <sstream>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <cctype>

#include "cli/argument_reader.h"
#include "cli/registry_failure.h"
#include "cli/text_io.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/winreg.h"
#include "platform/text/string_convert.h"
#include "settings/element_names.h"
#include "settings/quote_settings.h"
#include "settings/settings_store.h"

namespace vantry::cli {
namespace {

using settings::ElementStyle;
using settings::QuoteSettings;

constexpr std::string_view kHelp =
    "usage: vantry settings show\n"
    "       vantry settings set NAME VALUE\n"
    "       vantry settings reset\n"
    "\n"
    "The add-in's settings as the registry stores them (see vantry registry).\n"
    "\n"
    "  show            prints every setting, one \"Name = value\" a line (the\n"
    "                  default where nothing is stored); a display element's\n"
    "                  style as \"Element: FontName, FontSize, #RRGGBB\"\n"
    "  set NAME VALUE  changes one setting and stores it (only that one, so\n"
    "                  that two changes at once both stay); NAME is the\n"
    "                  registry value name (QuotingSymbols, TextWrap, ...) or,\n"
    "                  for a style, '\"Quoting Level2\".ForeColor' (also FontName,\n"
    "                  FontSize); colours are #RRGGBB, flags 0/1/true/false,\n"
    "                  PrefixReformat 0/1/2 or front/remove/keep\n"
    "  reset           removes the stored settings: the defaults apply again\n"
    "\n"
    "In texts, \\r, \\n, \\t and \\\\ stand for CR, LF, tab and a backslash, as show\n"
    "prints them; show prints any other control character as \"?\" (vantry\n"
    "registry export shows it exactly).\n"
    "\n"
    "options:\n"
    "  -h, --help      this text (--version: the version)\n"
    "\n"
    "exit status: 0 when done; 1 when the registry cannot be read or written;\n"
    "2 for bad usage (an unknown NAME, a VALUE that does not fit it).\n"
    "\n"
    "example: vantry settings set TextWrap 72 && vantry settings show\n"
    "         vantry settings reset          (the defaults again)\n";

// Largest FontName that loads back: it must fit its buffer with its NUL.
constexpr std::size_t kMaxFontNameBytes = settings::kFontNameBufferBytes - 1;

bool IsControl(char16_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// A text as show prints it: CR, LF, tab and the backslash escaped, every
// other control character (a hand-edited or imported value may hold one)
// as "?", so that a stored value cannot drive the terminal; vantry registry
// export shows it exactly.
std::string Escape(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'\\': out += u"\\\\"; break;
      case u'\r': out += u"\\r"; break;
      case u'\n': out += u"\\n"; break;
      case u'\t': out += u"\\t"; break;
      default: out += IsControl(c) ? u'?' : c;
    }
  }
  return text::Utf16ToUtf8(out);
}

std::string Unescape(std::string_view name, std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    const char e = i + 1 < text.size() ? text[++i] : '\0';
    switch (e) {
      case '\\': out += '\\'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      default:
        throw UsageError(std::string(name) + ": unknown escape in \"" + std::string(text) +
                         "\" (use \\r, \\n, \\t or \\\\)");
    }
  }
  return out;
}

std::string ShowAnsi(const std::string& ansi) { return Escape(text::AnsiToUtf16(ansi)); }

std::string SetAnsi(std::string_view name, std::string_view value) {
  return AnsiArgument(name, Unescape(name, value));
}

bool ParseFlag(std::string_view name, std::string_view value) {
  if (value == "1" || value == "true") return true;
  if (value == "0" || value == "false") return false;
  throw UsageError(std::string(name) + " takes 0, 1, true or false, not \"" + std::string(value) +
                   "\"");
}

std::string ShowTemplate(const std::optional<std::u16string>& field) {
  return field ? Escape(*field) : "(absent)";
}

// Templates are stored in the ANSI code page: a character it lacks is refused
// here rather than stored as "?".
std::optional<std::u16string> SetTemplate(std::string_view name, std::string_view value) {
  const std::string unescaped = Unescape(name, value);
  AnsiArgument(name, unescaped);
  return DecodeUtf8OrFail(unescaped, name);
}

COLORREF ParseColour(std::string_view name, std::string_view value) {
  unsigned channels[3];
  bool ok = value.size() == 7 && value[0] == '#';
  for (int i = 0; ok && i < 3; ++i) {
    const std::string pair(value.substr(1 + 2 * i, 2));
    char* end = nullptr;
    channels[i] = static_cast<unsigned>(std::strtoul(pair.c_str(), &end, 16));
    ok = end == pair.c_str() + 2 && std::isxdigit(static_cast<unsigned char>(pair[0]));
  }
  if (!ok) {
    throw UsageError(std::string(name) + " takes a colour #RRGGBB, not \"" + std::string(value) +
                     "\"");
  }
  return RGB(static_cast<BYTE>(channels[0]), static_cast<BYTE>(channels[1]),
             static_cast<BYTE>(channels[2]));
}

float ParseFontSize(std::string_view name, std::string_view value) {
  const std::string text(value);
  char* end = nullptr;
  const double size = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(size) || size < 0 ||
      size > 4294967295.0) {
    throw UsageError(std::string(name) + " takes a size in points from 0 up, not \"" + text +
                     "\"");
  }
  return static_cast<float>(size);
}

std::string ShowFontSize(float size) {
  std::ostringstream out;
  out << size;
  return out.str();
}

// One registry value as QuoteSettings::Save stores it.
struct StoredValue {
  DWORD type = REG_DWORD;
  std::string text;  // REG_SZ, written with its NUL
  DWORD number = 0;  // REG_DWORD
};

StoredValue Sz(std::string text) { return {REG_SZ, std::move(text), 0}; }
StoredValue Dword(DWORD number) { return {REG_DWORD, {}, number}; }
StoredValue Dword(std::int32_t number) { return Dword(static_cast<DWORD>(number)); }
StoredValue Dword(bool flag) { return Dword(DWORD{flag ? 1u : 0u}); }

StoredValue TemplateValue(const std::optional<std::u16string>& field) {
  return Sz(field ? text::Utf16ToAnsi(*field) : std::string());
}

struct Field {
  const char* name;
  std::function<std::string(const QuoteSettings&)> show;
  std::function<void(QuoteSettings&, std::string_view name, std::string_view value)> set;
  std::function<StoredValue(const QuoteSettings&)> stored;
};

// Every stored field, in the record's order; the element styles stand
// between HeaderFormat and KeepDefaultFont.
const std::vector<Field>& Fields() {
  using S = QuoteSettings;
  using V = std::string_view;
  static const std::vector<Field> fields = {
      {settings::kQuotingSymbolsValue, [](const S& s) { return ShowAnsi(s.QuotingSymbols); },
       [](S& s, V n, V v) { s.QuotingSymbols = SetAnsi(n, v); },
       [](const S& s) { return Sz(s.QuotingSymbols); }},
      {settings::kSqueezeSpacesValue, [](const S& s) { return std::to_string(s.SqueezeSpaces); },
       [](S& s, V n, V v) { s.SqueezeSpaces = ParseFlag(n, v); },
       [](const S& s) { return Dword(s.SqueezeSpaces); }},
      {settings::kTextWrapValue, [](const S& s) { return std::to_string(s.TextWrap); },
       [](S& s, V n, V v) { s.TextWrap = ParseInt32(n, v); },
       [](const S& s) { return Dword(s.TextWrap); }},
      {settings::kMaxPrefixValue, [](const S& s) { return std::to_string(s.MaxPrefix); },
       [](S& s, V n, V v) { s.MaxPrefix = ParseInt32(n, v); },
       [](const S& s) { return Dword(s.MaxPrefix); }},
      {settings::kPrefixReformatValue, [](const S& s) { return std::to_string(s.PrefixReformat); },
       [](S& s, V n, V v) {
         if (v == "0" || v == "front") {
           s.PrefixReformat = S::Front;
         } else if (v == "1" || v == "remove") {
           s.PrefixReformat = S::Remove;
         } else if (v == "2" || v == "keep") {
           s.PrefixReformat = S::Keep;
         } else {
           throw UsageError(std::string(n) + " takes 0 (front), 1 (remove) or 2 (keep), not \"" +
                            std::string(v) + "\"");
         }
       },
       [](const S& s) { return Dword(s.PrefixReformat); }},
      {settings::kRefillParagraphsValue,
       [](const S& s) { return std::to_string(s.RefillParagraphs); },
       [](S& s, V n, V v) { s.RefillParagraphs = ParseFlag(n, v) ? 1 : 0; },
       [](const S& s) { return Dword(s.RefillParagraphs != 0); }},
      {settings::kReformatOutlookHeaderValue,
       [](const S& s) { return std::to_string(s.ReformatOutlookHeader); },
       [](S& s, V n, V v) { s.ReformatOutlookHeader = ParseFlag(n, v) ? 1 : 0; },
       [](const S& s) { return Dword(s.ReformatOutlookHeader != 0); }},
      {settings::kHeaderFormatValue, [](const S& s) { return ShowAnsi(s.HeaderFormat); },
       [](S& s, V n, V v) { s.HeaderFormat = SetAnsi(n, v); },
       [](const S& s) { return Sz(s.HeaderFormat); }},
      {nullptr, nullptr, nullptr, nullptr},  // the element styles
      {settings::kKeepDefaultFontValue,
       [](const S& s) { return std::to_string(s.KeepDefaultFont); },
       [](S& s, V n, V v) { s.KeepDefaultFont = ParseFlag(n, v); },
       [](const S& s) { return Dword(s.KeepDefaultFont); }},
      {settings::kHighQuotingLevelValue,
       [](const S& s) { return std::to_string(s.HighQuotingLevel); },
       [](S& s, V n, V v) { s.HighQuotingLevel = ParseInt32(n, v); },
       [](const S& s) { return Dword(s.HighQuotingLevel); }},
      {settings::kTemplateNewValue, [](const S& s) { return ShowTemplate(s.TemplateNew); },
       [](S& s, V n, V v) { s.TemplateNew = SetTemplate(n, v); },
       [](const S& s) { return TemplateValue(s.TemplateNew); }},
      {settings::kTemplateReplyValue, [](const S& s) { return ShowTemplate(s.TemplateReply); },
       [](S& s, V n, V v) { s.TemplateReply = SetTemplate(n, v); },
       [](const S& s) { return TemplateValue(s.TemplateReply); }},
      {settings::kTemplateForwardValue, [](const S& s) { return ShowTemplate(s.TemplateForward); },
       [](S& s, V n, V v) { s.TemplateForward = SetTemplate(n, v); },
       [](const S& s) { return TemplateValue(s.TemplateForward); }},
  };
  return fields;
}

std::string ShowStyle(const ElementStyle& style) {
  return ShowAnsi(style.FontName) + ", " + ShowFontSize(style.FontSize) + ", " +
         ColourToHex(style.ForeColor);
}

// Every setting as `vantry settings show` prints it.
std::string Render(const QuoteSettings& settings) {
  std::ostringstream out;
  for (const Field& field : Fields()) {
    if (field.name != nullptr) {
      out << field.name << " = " << field.show(settings) << '\n';
      continue;
    }
    for (const std::string& element : settings::ElementNames()) {
      auto it = settings.Styles.find(element);
      out << ShowAnsi(element) << ": "
          << ShowStyle(it != settings.Styles.end() ? it->second : settings::DefaultElementStyle())
          << '\n';
    }
  }
  return out.str();
}

int Show(CommandIo& io) {
  io.out << Render(QuoteSettings());
  return 0;
}

// What `set` changes: one value, under the settings key or an element's
// subkey of it, in the form QuoteSettings::Save stores it.
struct Change {
  std::string subkey;  // empty for the settings key itself
  std::string name;
  StoredValue value;
};

// FontSize as Save stores it: whole points, at most the DWORD's largest.
DWORD StoredFontSize(float size) {
  if (size >= static_cast<float>(std::numeric_limits<DWORD>::max())) {
    return std::numeric_limits<DWORD>::max();
  }
  return static_cast<DWORD>(std::trunc(size));
}

// The change for `"Element".Field` or `Element.Field`; nullopt when `name`
// is no style.
std::optional<Change> StyleChange(const std::string& name, std::string_view value) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  settings::BuildElementNames();  // no QuoteSettings may have been made yet
  std::string element = name.substr(0, dot);
  if (element.size() >= 2 && element.front() == '"' && element.back() == '"') {
    element = element.substr(1, element.size() - 2);
  }
  const std::string part = name.substr(dot + 1);
  for (const std::string& known : settings::ElementNames()) {
    if (known != element) continue;
    if (part == settings::kFontNameValue) {
      std::string font = SetAnsi(name, value);
      if (font.size() > kMaxFontNameBytes) {
        throw UsageError(name + " is longer than " + std::to_string(kMaxFontNameBytes) +
                         " bytes");
      }
      return Change{known, part, Sz(std::move(font))};
    }
    if (part == settings::kFontSizeValue) {
      return Change{known, part, Dword(StoredFontSize(ParseFontSize(name, value)))};
    }
    if (part == settings::kForeColorValue) {
      return Change{known, part, Dword(DWORD{ParseColour(name, value)})};
    }
    throw UsageError("a style has FontName, FontSize and ForeColor, not \"" + part + "\"");
  }
  throw UsageError("unknown display element \"" + element +
                   "\" (\"Non-quoted text\", \"Quoting Level1\" ... \"Quoting Level6\")");
}

Change FindChange(const std::string& name, std::string_view value) {
  for (const Field& field : Fields()) {
    if (field.name != nullptr && name == field.name) {
      QuoteSettings settings;
      field.set(settings, name, value);
      return Change{"", name, field.stored(settings)};
    }
  }
  if (std::optional<Change> change = StyleChange(name, value)) return std::move(*change);
  throw UsageError("unknown setting \"" + name + "\" (see vantry settings show)");
}

LSTATUS Store(const Change& change) {
  const std::string path = settings::kSettingsKeyPath + change.subkey;
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr,
                                   REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return status;
  const StoredValue& value = change.value;
  if (value.type == REG_SZ) {
    status = RegSetValueExA(key, change.name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(value.text.c_str()),
                            static_cast<DWORD>(value.text.size() + 1));
  } else {
    status = RegSetValueExA(key, change.name.c_str(), 0, REG_DWORD,
                            reinterpret_cast<const BYTE*>(&value.number), sizeof value.number);
  }
  RegCloseKey(key);
  return status;
}

// Only the one value is written, each write a whole change of the registry
// file under its writers' lock: a change made at the same time by another
// process, to another value, stays.
int Set(const std::string& name, const std::string& value, CommandIo& io) {
  const LSTATUS status = Store(FindChange(name, value));
  if (status != ERROR_SUCCESS) {
    io.err << "vantry settings: the settings could not be saved in " << registry::HivePath()
           << " (" << RegistryFailure(status) << ")\n";
    return 1;
  }
  return 0;
}

int Reset(CommandIo& io) {
  const LSTATUS status = RegDeleteTreeA(HKEY_CURRENT_USER, settings::kSettingsKeyPath);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    io.err << "vantry settings: cannot remove the settings from " << registry::HivePath()
           << " (" << RegistryFailure(status) << ")\n";
    return 1;
  }
  return 0;
}

int RunSettings(CommandArgs args, CommandIo& io) {
  // NAME and VALUE are taken as they are, so a value may start with '-'.
  if (args.size() == 3 && args[0] == "set") return Set(args[1], args[2], io);
  const std::vector<std::string> operands = ReadOperands(args);
  if (operands.size() == 1 && operands[0] == "show") return Show(io);
  if (operands.size() == 1 && operands[0] == "reset") return Reset(io);
  throw UsageError("expected \"show\", \"set NAME VALUE\" or \"reset\" (see vantry settings --help)");
}

}  // namespace

const Command kSettingsCommand = {
    "settings",
    "show, change or reset the stored settings",
    kHelp,
    RunSettings,
};

}  // namespace vantry::cli
