// The compose commands: the message in an explorer, the action's button
// pressed (or its shortcut typed), the message loop run until it is quiet,
// and the response that Outlook opened printed as its inspector shows it,
// or written as a message file.
#include "cli/mail/compose_command.h"

#include <cstdlib>
#include <optional>
#include <ostream>

#include "cli/allocation_failures.h"
#include "cli/colour/colour_form.h"
#include "cli/io/input_file.h"
#include "cli/io/output_file.h"
#include "cli/io/text_io.h"
#include "cli/mail/editor_limit.h"
#include "cli/mail/item_format.h"
#include "cli/mail/mail_input.h"
#include "cli/mail/outlook_version_option.h"
#include "cli/mail/response_eml.h"
#include "cli/mail/shown_item.h"
#include "cli/outlook/addin_module.h"
#include "cli/outlook/click_watch.h"
#include "cli/outlook/outlook_session.h"
#include "cli/registry/run_registry.h"
#include "editor/body_format.h"
#include "platform/com/com_variant.h"
#include "platform/outlook/command_bars.h"
#include "platform/outlook/ribbon_host.h"
#include "platform/text/string_convert.h"
#include "platform/window/winuser.h"
#include "settings/quote_settings.h"

namespace vantry::cli {
namespace {

// A template file is text; it is held whole like the registry's value.
constexpr std::uintmax_t kMaxTemplateBytes = std::uintmax_t{1} << 20;

enum class Action { Reply, ReplyAll, Forward, New };

struct ActionInfo {
  const char* command;  // "reply"
  const char* button;   // Outlook's name for it, "Reply"
  INT control_id;
  const char16_t* id_mso;  // its command on the ribbon (Outlook 2010 on)
  ResponseKind kind;
};

ActionInfo InfoOf(Action action) {
  switch (action) {
    case Action::Reply:
      return {"reply", "Reply", outlook::kReplyControlId, outlook::kReplyCommand,
              ResponseKind::Reply};
    case Action::ReplyAll:
      return {"reply-all", "Reply to All", outlook::kReplyAllControlId, outlook::kReplyAllCommand,
              ResponseKind::Reply};
    case Action::Forward:
      return {"forward", "Forward", outlook::kForwardControlId, outlook::kForwardCommand,
              ResponseKind::Forward};
    case Action::New:
      break;
  }
  return {"new", "New", outlook::kNewControlId, outlook::kNewItemCommand, ResponseKind::New};
}

// Types the action's shortcut as a person does, through the keyboard hooks.
void TypeShortcut(outlook::OutlookHost& host, Action action) {
  switch (action) {
    case Action::Reply: host.Type({VK_CONTROL, 'R'}); return;
    case Action::ReplyAll: host.Type({VK_CONTROL, VK_SHIFT, 'R'}); return;
    case Action::Forward: host.Type({VK_CONTROL, 'F'}); return;
    case Action::New: host.Type({VK_CONTROL, VK_SHIFT, 'M'}); return;
  }
}

struct ComposeOptions {
  std::string file;
  bool have_file = false;
  std::int32_t index = 1;
  ColourForm form;
  bool shortcut = false;
  std::optional<std::string> template_file;
  std::optional<bool> refill;  // RefillParagraphs for this run
  std::optional<std::string> output;
  std::optional<formats::MimeAddress> from;
  std::u16string version{outlook::kDefaultOutlookVersion};
};

ComposeOptions ReadOptions(CommandArgs args, Action action) {
  const std::vector<std::string> words = NormaliseColourOptions(args);
  ArgumentReader reader(words);
  ComposeOptions options;
  std::string value;
  while (!reader.Done()) {
    if (ReadColourOption(reader, options.form)) continue;
    if (reader.Flag("--shortcut")) {
      options.shortcut = true;
    } else if (reader.Option("--template", value)) {
      options.template_file = value;
    } else if (action != Action::New && reader.Flag("--refill")) {
      options.refill = true;
    } else if (action != Action::New && reader.Flag("--no-refill")) {
      options.refill = false;
    } else if (reader.Option("--output", value)) {
      if (value.empty()) throw UsageError("--output needs a file name");
      options.output = value;
    } else if (reader.Option("--from", value)) {
      options.from = ParseMailbox(value);
    } else if (reader.Option(kOutlookVersionOption, value)) {
      options.version = OutlookVersionText(value);
    } else if (action != Action::New && reader.Option("--index", value)) {
      options.index = ParseInt32("--index", value);
      if (options.index < 1) throw UsageError("--index needs a message number from 1 up");
    } else if (action != Action::New && !options.have_file) {
      options.file = reader.Operand();
      options.have_file = true;
    } else {
      throw UsageError("unexpected argument \"" + reader.Operand() + "\"");
    }
  }
  if (action != Action::New && !options.have_file) {
    throw UsageError(std::string(InfoOf(action).command) + " needs a FILE (see --help)");
  }
  // Who the user is, as the account says it: the From of --output, and the
  // address Reply to All leaves out.
  if (!options.from) {
    const char* email = std::getenv("EMAIL");
    if (email != nullptr && *email != '\0') options.from = ParseMailbox(email);
  }
  return options;
}

// The template text of a file: UTF-8, kept in the registry in the ANSI code
// page as the add-in keeps its templates.
std::u16string ReadTemplate(const std::string& path) {
  const std::u16string text =
      DecodeTextOrFail(ReadFileOrFail(path, kMaxTemplateBytes), MessageFileName(path));
  if (text::AnsiToUtf16(text::Utf16ToAnsi(text)) != text) {
    throw CommandError(MessageFileName(path) +
                       ": the template has characters that Windows-1252 lacks");
  }
  // Templates hold CR LF line ends, as the options page writes them.
  std::u16string crlf;
  for (char16_t c : text) {
    if (c == u'\n' && (crlf.empty() || crlf.back() != u'\r')) crlf += u'\r';
    crlf += c;
  }
  return crlf;
}

// Why Outlook's own action answered `item`: it is not a plain-text mail or
// post item, as the add-in finds it. Empty when the add-in takes over.
std::string WhyOutlooksOwn(outlook::OutlookItem* item) {
  if (item->item_class() != olMail && item->item_class() != olPost) {
    return "the item is not a mail or post item";
  }
  if (!item->sent()) return "the message is a draft that was never sent";
  switch (SniffedBodyFormat(item)) {
    case editor::BodyFormat::Plain: return {};
    case editor::BodyFormat::Html: return "the message is HTML";
    case editor::BodyFormat::Rich: return "the message is rich text";
  }
  return "the message is rich text";
}

int RunCompose(CommandArgs args, CommandIo& io, Action action) {
  const ActionInfo info = InfoOf(action);
  const std::string who = std::string("vantry ") + info.command;
  const ComposeOptions options = ReadOptions(args, action);

  std::optional<std::u16string> template_text;
  if (options.template_file) template_text = ReadTemplate(*options.template_file);

  // The message answered goes to the Inbox as it is, without a copy kept
  // here: what the command needs of it later is whether it was sent.
  std::optional<MailInput> input;
  std::vector<outlook::MailMessage> messages;
  const bool original = action != Action::New;
  bool original_unsent = false;
  if (original) {
    input.emplace(options.file, io.in);
    messages.push_back(
        LoadOneMessage(input->shown(), input->path(), options.index, io.err, who));
    CheckBodyFitsEditor(messages.back().body, input->shown());
    original_unsent = messages.back().unsent;
  }

  const std::string module = AddinModulePath();
  EnsureAddinRegistered(module, io.err, who);
  // A template or refill of the command line is the add-in's for this run
  // only.
  std::optional<RunRegistry> run_registry;
  if (template_text || options.refill) {
    run_registry.emplace();
    settings::QuoteSettings stored;
    if (template_text) {
      (action == Action::New       ? stored.TemplateNew
       : action == Action::Forward ? stored.TemplateForward
                                   : stored.TemplateReply) = *template_text;
    }
    if (options.refill) stored.RefillParagraphs = *options.refill ? 1 : 0;
    stored.Save();
  }

  const std::u16string account =
      options.from ? text::Utf8ToUtf16(options.from->address).value_or(u"") : std::u16string();
  OutlookSession session(module, io.err, std::move(messages), options.version, account);
  const ComPtr<outlook::Explorer>& inbox = session.inbox();
  const std::string why = original ? WhyOutlooksOwn(inbox->selected().front().Get()) : "";
  // A draft that was never sent has no one to reply to: Outlook's Reply
  // answers nothing, as the add-in's does.
  const bool unanswered = original && original_unsent && action != Action::Forward;
  // Up to Outlook 2007 the explorer's command bars carry the button; from
  // 2010 on the ribbon carries the command.
  const bool ribbon = session.app().MajorVersion() >= outlook::kFirstExplorerRibbonVersion;
  outlook::CommandBarButton* button = ribbon ? nullptr : inbox->Button(info.control_id);
  if (!ribbon && button == nullptr) {
    throw CommandError(std::string("Outlook has no ") + info.button + " button");
  }
  const ComPtr<ClickWatch> watch =
      button != nullptr ? ClickWatch::Connect(static_cast<_CommandBarButton*>(button)) : nullptr;
  const unsigned allocation_failures = AllocationFailures();
  if (options.shortcut) {
    TypeShortcut(session.host(), action);
  } else if (ribbon) {
    inbox->ClickRibbon(info.id_mso);
  } else {
    button->Execute();
  }
  session.Settle();
  // Memory that ran out anywhere in the action (in the add-in, which drops
  // every failure as it does in Outlook) may have left the response half
  // made: it is not printed as if it were whole.
  if (AllocationFailures() != allocation_failures) {
    throw CommandError(std::string("memory ran out while Outlook and the add-in made the ") +
                       info.button + " message; what they made may be incomplete");
  }
  const ComPtr<outlook::OutlookItem> item = session.ComposedItem();
  // Whether Outlook's own command made what opened: from 2010 on the
  // response says so; before, the button's Click came back uncancelled.
  const bool outlooks_own = ribbon ? item && item->made_by_outlook()
                                   : watch && watch->clicks() > 0 && !watch->cancelled();
  // Said once the click is done: a look at the body that failed (memory
  // running out, say) while the add-in's own succeeded is no reason.
  if (!why.empty() && !unanswered && (ribbon ? outlooks_own : !(watch && watch->cancelled()))) {
    io.err << who << ": " << why << ": Outlook's own " << info.button << " took over\n";
  }
  // The add-in should have taken the action over but left it to Outlook:
  // what is printed is Outlook's own response, and the command fails.
  const bool failed_quietly = outlooks_own && why.empty();
  if (failed_quietly) {
    io.err << who << ": the add-in failed quietly, as it does in Outlook (a template field, say): "
           << "Outlook's own " << info.button << " took over\n";
  }
  if (!item && unanswered) {
    throw CommandError(input->shown() + ": the message is a draft that was never sent: Outlook's " +
                       info.button + " answers nothing");
  }
  if (!item) throw CommandError(std::string(info.button) + " opened no message");
  // The response grows with its prefixes: it may no longer fit.
  CheckBodyFitsEditor(item->message().body, std::string("the ") + info.button + " message");
  // The response as its window shows it; its text is read from there only
  // where it is printed as text.
  const outlook::MailMessage& composed = item->message();

  if (options.output) {
    outlook::MailMessage response = composed;
    response.body = item->Body();
    const std::string eml =
        ResponseEml(response, info.kind, options.from,
                    [&](const std::string& warning) { io.err << who << ": " << warning << '\n'; });
    // "-" is standard output, as for the FILE operand.
    if (*options.output == "-") {
      io.out.write(eml.data(), static_cast<std::streamsize>(eml.size()));
    } else {
      WriteWholeFile(*options.output, eml);
    }
    return failed_quietly ? kFailureStatus : 0;
  }

  settings::QuoteSettings settings;
  ShownItem shown_item;
  shown_item.headers = {{u"To", composed.to}, {u"Cc", composed.cc}, {u"Subject", composed.subject}};
  const outlook::Inspector* inspector = item->inspector();
  const word::WordDocument* document = inspector != nullptr ? inspector->word_document()
                                                            : inbox->inline_document();
  if (inspector != nullptr && inspector->body_editor() != nullptr) {
    shown_item.runs = EditorRuns(inspector->body_editor());
  } else if (document != nullptr) {
    shown_item.runs = WordRuns(document->story());
  } else {
    shown_item.runs = BodyRuns(item->Body(), settings);
  }
  const std::unique_ptr<ColourWriter> writer = MakeColourWriter(
      options.form, io.out, composed.subject.empty() ? u"vantry " + text::AnsiToUtf16(info.command)
                                                     : composed.subject);
  WriteShownItem(shown_item, settings, *writer);
  return failed_quietly ? kFailureStatus : 0;
}

constexpr std::string_view kReplyHelp =
    "usage: vantry reply|reply-all|forward [OPTIONS] FILE\n"
    "\n"
    "Does in Outlook what a click on Reply, Reply to All or Forward does with\n"
    "Vantry's add-in: the Outlook host starts, loads the add-in module through\n"
    "the registry as Outlook does (registering it first if it is not, and\n"
    "saying so), shows FILE's message in an explorer, selects it, presses the\n"
    "button and runs the message loop until it is quiet. Then it prints the\n"
    "response that opened: its To, Cc and Subject, an empty line, and its body\n"
    "as the message window shows it, each quoting level in its colour.\n"
    "\n"
    "For a plain-text message the add-in composes the response: Outlook's\n"
    "reply prefix on every line, quote prefixes squeezed and reordered, lines\n"
    "wrapped, the action's template filled, and the header block shown as one\n"
    "attribution line. For an HTML or rich-text message (or an item that is\n"
    "not mail) the add-in leaves the click to Outlook: standard error says so\n"
    "and Outlook's own response is printed. So it does, as in Outlook, when\n"
    "it fails (a template field that does not run, say); standard error says\n"
    "that too (vantry template shows a template's faults).\n"
    "\n"
    "With --outlook-version 14 or later (Outlook 2010 on) the command is the\n"
    "ribbon's, which the add-in takes over, and the message window edits in\n"
    "Word; from 15 on Outlook's own response opens in the reading pane, the\n"
    "add-in's in a window of its own. Either is printed.\n"
    "\n"
    "FILE is an Internet message (.eml), an Outlook message (.msg), an mbox\n"
    "file or a Maildir folder (see vantry message); \"-\" is standard input.\n"
    "\n"
    "options:\n"
    "  --index N       message N (from 1) of an mbox or Maildir (default 1)\n"
    "  --shortcut      type the button's shortcut (Ctrl+R, Ctrl+Shift+R,\n"
    "                  Ctrl+F) instead of clicking it\n"
    VANTRY_OUTLOOK_VERSION_HELP
    "  --template FILE the action's template from FILE (UTF-8) for this run,\n"
    "                  instead of the stored one (vantry settings)\n"
    "  --refill, --no-refill\n"
    "                  refill the quoted paragraphs, or wrap each line on its\n"
    "                  own, for this run (RefillParagraphs; stored: vantry\n"
    "                  settings)\n"
    "  --output FILE   write the response to FILE as an Internet message\n"
    "                  (every recipient with its address, In-Reply-To and\n"
    "                  References for a reply) instead of printing it; - is\n"
    "                  standard output\n"
    "  --from ADDRESS  who you are: \"Name <address>\" or an address, the From\n"
    "                  of --output and the address Reply to All leaves out\n"
    "                  (default: $EMAIL; without either, --output writes a\n"
    "                  draft without From)\n"
    "  --color=WHEN, --ansi, --plain, --html\n"
    "                  the form of what is printed, as for vantry colour\n"
    "                  (colours on a terminal, the text alone when piped)\n"
    "  -h, --help      this text (--version: the version)\n"
    "\n"
    "exit status: 0 when the response was printed or written; 1 when FILE\n"
    "cannot be read or is no message at all, the add-in module cannot be\n"
    "registered or loaded, the add-in failed and Outlook's own response is\n"
    "what was printed, or the output cannot be written (one line on\n"
    "standard error says which); 2 for bad usage. A message of a folder that\n"
    "cannot be read is named on standard error and keeps its number.\n"
    "\n"
    "examples: vantry reply samples/outlook-reply.eml\n"
    "          vantry reply-all --output reply.eml samples/nested-quotes.eml\n"
    "          vantry forward --template fw.txt ../shared/data/rtf/poi_quick.msg\n";

constexpr std::string_view kNewHelp =
    "usage: vantry new [OPTIONS]\n"
    "\n"
    "Does in Outlook what a click on New does with Vantry's add-in: the\n"
    "Outlook host starts with the add-in loaded (see vantry reply), shows an\n"
    "empty Inbox, presses New and prints the new message as its window shows\n"
    "it: the New template filled.\n"
    "\n"
    "options:\n"
    "  --shortcut      type Ctrl+Shift+M instead of clicking New\n"
    VANTRY_OUTLOOK_VERSION_HELP
    "  --template FILE the New template from FILE (UTF-8) for this run\n"
    "  --output FILE   write the message to FILE as an Internet message\n"
    "                  (- is standard output)\n"
    "  --from ADDRESS  the From of --output (default: $EMAIL)\n"
    "  --color=WHEN, --ansi, --plain, --html\n"
    "                  the form of what is printed, as for vantry colour\n"
    "  -h, --help      this text (--version: the version)\n"
    "\n"
    "exit status: 0 when the message was printed or written, 1 when the\n"
    "add-in cannot be registered or loaded or the output cannot be written,\n"
    "2 for bad usage.\n";

}  // namespace

const Command kReplyCommand = {
    "reply", "reply to a message file as Outlook does with Vantry, and print the reply",
    kReplyHelp,
    [](CommandArgs args, CommandIo& io) { return RunCompose(args, io, Action::Reply); }};
const Command kReplyAllCommand = {
    "reply-all", "reply to all of a message file's recipients, as Outlook does with Vantry",
    kReplyHelp,
    [](CommandArgs args, CommandIo& io) { return RunCompose(args, io, Action::ReplyAll); }};
const Command kForwardCommand = {
    "forward", "forward a message file as Outlook does with Vantry, and print it", kReplyHelp,
    [](CommandArgs args, CommandIo& io) { return RunCompose(args, io, Action::Forward); }};
const Command kNewCommand = {
    "new", "a new message as Outlook starts it with Vantry (the New template)", kNewHelp,
    [](CommandArgs args, CommandIo& io) { return RunCompose(args, io, Action::New); }};

}  // namespace vantry::cli
