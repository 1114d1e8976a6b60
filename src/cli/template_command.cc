#include "cli/template_command.h"

#include <cstdint>
#include <ostream>
#include <utility>

#include <unistd.h>

#include "cli/argument_reader.h"
#include "cli/input_file.h"
#include "cli/property_item.h"
#include "cli/terminal_text.h"
#include "cli/text_io.h"
#include "editor/message_template.h"
#include "platform/com/com_base.h"
#include "platform/com/com_bstr.h"
#include "platform/com/error_info.h"
#include "platform/com/hresult_error.h"
#include "platform/com/hresult_meaning.h"
#include "platform/script/jscript_registration.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kHelp =
    "usage: vantry template [--my FILE] [--original FILE] [--raw] TEMPLATE-FILE\n"
    "\n"
    "Expands a message template as the add-in does when it composes a message\n"
    "and prints the new message's body. Literal text is copied; every\n"
    "<%=EXPRESSION%> is replaced by the value of that JScript expression. Two\n"
    "items are in scope: My, the message being composed (its properties are also\n"
    "bare names: Subject is My.Subject), and Original, the message replied to.\n"
    "\n"
    "The items are property files: one \"Name = value\" line per property, \"#\"\n"
    "starts a comment line. In a value \\n is a line break, \\t a tab, \\\\ a\n"
    "backslash, \\uXXXX a UTF-16 unit; a value such as 2026-12-21T09:14:00 is a\n"
    "date. A text of several lines may also stand as its lines between a line\n"
    "\"Name <<END\" and a line \"END\", as vantry message prints a Body (so\n"
    "vantry message mail.eml > original.txt makes an Original). My always has a\n"
    "Body (empty unless given); it is where the add-in has put the quoted text.\n"
    "\n"
    "options:\n"
    "  --my FILE         the message being composed\n"
    "  --original FILE   the message replied to or forwarded; without it, as for\n"
    "                    a new message, an expression that uses Original fails\n"
    "  --raw             line ends as they are: the template's line feeds stay\n"
    "                    line feeds (Outlook's bodies have CR LF), and the\n"
    "                    body is printed with the CR LF it has\n"
    "  -h, --help        this text (--version: the version)\n"
    "\n"
    "\"-\" for TEMPLATE-FILE or either FILE is standard input (for one of them).\n"
    "\n"
    "Files are UTF-8: a template of at most 1 MiB, items of at most 64 MiB.\n"
    "Without --raw, line feeds of the template become CR LF before\n"
    "the expansion and every CR LF or lone CR of the result becomes a line feed.\n"
    "On a terminal, a control character of the result (an escape sequence in a\n"
    "mail's Subject, say) shows as \"?\"; into a file or a pipe the body is exact.\n"
    "\n"
    "Each field is one JScript expression: statements, or two expressions with\n"
    "a \";\" between them, are a syntax error. A property the item does not have\n"
    "reads as nothing (undefined). The fields of one template share one time\n"
    "budget, 5 seconds, and the engine holds at most 64 MB; the REG_DWORD values\n"
    "\"Timeout\" (ms) and \"MemoryLimit\" (bytes) under\n"
    "HKEY_CURRENT_USER\\Software\\Vantry\\Platform\\JScript change them.\n"
    "\n"
    "exit status: 0 when the body was printed; 1 when a file cannot be read or\n"
    "the template fails; 2 for bad usage.\n"
    "\n"
    "A template that fails prints one line on standard error and exits with\n"
    "status 1. For a field the line says where the field starts in the template\n"
    "file, which field it is, the engine's message and where in the field the\n"
    "error is:\n"
    "  vantry template: reply.txt:2:5: field 3: Syntax error at line 1, column 4\n"
    "  of the field (HRESULT 0x800A03EA)\n"
    "\n"
    "example:\n"
    "  printf 'SenderName = Ann Smith\\nSentOn = 2026-12-21T09:14:00\\n' > original.txt\n"
    "  printf 'On <%%=Original.SentOn%%> <%%=Original.SenderName%%> wrote:\\n' > reply.txt\n"
    "  vantry template --original original.txt reply.txt\n";

// A template is short (the registry holds it as one value); an item file may
// hold a whole message body, as vantry message prints it, up to the bound of a
// message's body there. Anything larger is refused unread.
constexpr std::uintmax_t kMaxTemplateBytes = std::uintmax_t{1} << 20;
constexpr std::uintmax_t kMaxItemBytes = std::uintmax_t{64} << 20;

// The text of the file at `path`, or of standard input for "-".
std::u16string ReadTextFile(const std::string& path, std::uintmax_t max_bytes, std::istream& in) {
  if (path == "-") {
    return DecodeTextOrFail(ReadStreamOrFail(in, "standard input", max_bytes), "standard input");
  }
  return DecodeTextOrFail(ReadFileOrFail(path, max_bytes), MessageFileName(path));
}

ComPtr<PropertyItem> LoadItem(const std::string& path, std::istream& in) {
  ComPtr<PropertyItem> item = MakeComObject<PropertyItem>();
  if (!path.empty()) item->Load(UnixToCrLf(ReadTextFile(path, kMaxItemBytes, in)), path);
  return item;
}

// COM started for the command, with the script engine available.
class ComScope {
 public:
  ComScope() {
    ThrowIfFailed(CoInitialize(nullptr));
    ThrowIfFailed(script::RegisterJScriptEngine());
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  ~ComScope() { CoUninitialize(); }
};

std::string HresultText(HRESULT hr) { return "(HRESULT " + HResultCode(hr) + ")"; }

// Zero-based line and column of code unit `index` of `text`; CR LF, CR and
// LF each end a line.
std::pair<std::size_t, std::size_t> LineAndColumn(std::u16string_view text, std::size_t index) {
  std::size_t line = 0;
  std::size_t column = 0;
  for (std::size_t i = 0; i < index && i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      if (text[i] == u'\r' && i + 1 < index && text[i + 1] == u'\n') ++i;
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// JScript numbers its syntax errors 1000 to 1099; only they have a column.
bool IsSyntaxError(HRESULT scode) {
  const auto bits = static_cast<std::uint32_t>(scode);
  return (bits & 0xFFFF0000u) == 0x800A0000u && (bits & 0xFFFF) >= 1000 && (bits & 0xFFFF) < 1100;
}

std::string ValueDescription(VARTYPE type) {
  switch (type) {
    case VT_NULL: return "null";
    case VT_DISPATCH:
    case VT_UNKNOWN: return "an object";
    case VT_ERROR: return "an error value";
    default: return "a value of variant type " + std::to_string(type);
  }
}

// One line about a failed field: where it starts in the template file, which
// field it is, the engine's message and the position inside the field.
std::string FieldFailureText(const editor::TemplateFieldError& e, std::u16string_view text,
                             const std::string& path) {
  const auto [line, column] = LineAndColumn(text, e.field_offset());
  std::string out = path + ":" + std::to_string(line + 1) + ":" + std::to_string(column + 1) +
                    ": field " + std::to_string(e.field_number()) + ": ";
  if (e.stage() == editor::TemplateFieldError::Stage::kConversion) {
    return out + "its value, " + ValueDescription(e.value_type()) +
           ", cannot be shown as text " + HresultText(e.hr());
  }
  const editor::ScriptErrorReport& script = e.script();
  if (!script.reported && script.description.empty()) {
    return out + "the engine failed " + HresultText(e.hr());
  }
  out += script.description.empty() ? std::string("the script failed")
                                    : text::Utf16ToUtf8(script.description);
  if (script.reported) {
    out += " at line " + std::to_string(script.line + 1);
    if (IsSyntaxError(script.scode)) out += ", column " + std::to_string(script.column + 1);
    out += " of the field";
  }
  return out + " " + HresultText(FAILED(script.scode) ? script.scode : e.hr());
}

// What the engine said about the failure, if it said anything.
std::string FailureText(HRESULT hr) {
  std::string text;
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.GetAddressOf()) == S_OK && info) {
    ComBstr description;
    if (SUCCEEDED(info->GetDescription(description.ReleaseAndGetAddressOf())) &&
        description.Length() > 0) {
      text = text::Utf16ToUtf8(description.View()) + " ";
    }
  }
  if (text.empty() && hr == E_OUTOFMEMORY) text = "out of memory ";
  return text + HresultText(hr);
}

int RunTemplate(CommandArgs args, CommandIo& io) {
  std::string my_path;
  std::string original_path;
  std::string template_path;
  bool raw = false;
  ArgumentReader reader(args);
  std::string value;
  while (!reader.Done()) {
    if (reader.Option("--my", value)) {
      my_path = value;
    } else if (reader.Option("--original", value)) {
      original_path = value;
    } else if (reader.Flag("--raw")) {
      raw = true;
    } else if (template_path.empty()) {
      template_path = reader.Operand();
    } else {
      throw UsageError("unexpected argument \"" + reader.Operand() + "\"");
    }
  }
  if (template_path.empty()) throw UsageError("a TEMPLATE-FILE is needed (see --help)");
  if ((template_path == "-") + (my_path == "-") + (original_path == "-") > 1) {
    throw UsageError("only one of TEMPLATE-FILE, --my and --original can be \"-\"");
  }

  std::u16string text = ReadTextFile(template_path, kMaxTemplateBytes, io.in);
  if (!raw) text = UnixToCrLf(text);
  ComScope com;
  ComPtr<PropertyItem> my = LoadItem(my_path, io.in);
  ComPtr<PropertyItem> original =
      original_path.empty() ? nullptr : LoadItem(original_path, io.in);
  SetErrorInfo(0, nullptr);  // what the engine leaves there describes this failure
  try {
    editor::MessageTemplate(text).ExpandTemplate(my.Get(), original.Get());
  } catch (const editor::TemplateFieldError& e) {
    io.err << "vantry template: " << FieldFailureText(e, text, template_path) << '\n';
    return 1;
  } catch (const HResultError& e) {
    io.err << "vantry template: the template failed: " << FailureText(e.hr()) << '\n';
    return 1;
  }
  std::u16string body = my->Text(u"Body");
  if (!raw) body = LineEndsToUnix(body);
  // A mail's fields are outside text: on a terminal they cannot drive it.
  const std::string shown = text::Utf16ToUtf8(body);
  io.out << (isatty(STDOUT_FILENO) != 0 ? ShowControls(shown) : shown);
  return 0;
}

}  // namespace

const Command kTemplateCommand = {
    "template",
    "expand a message template against items given as property files",
    kHelp,
    RunTemplate,
};

}  // namespace vantry::cli
