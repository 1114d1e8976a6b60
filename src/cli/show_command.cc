#include "cli/show_command.h"

#include <optional>
#include <ostream>

#include "cli/addin_module.h"
#include "cli/colour_form.h"
#include "cli/editor_limit.h"
#include "cli/mail_input.h"
#include "cli/outlook_session.h"
#include "cli/outlook_version_option.h"
#include "cli/shown_item.h"
#include "platform/outlook/response.h"
#include "platform/text/string_convert.h"
#include "platform/window/window.h"
#include "settings/quote_settings.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kHelp =
    "usage: vantry show [OPTIONS] FILE\n"
    "\n"
    "Shows a message file in Outlook's reading pane as Vantry's add-in colours\n"
    "it: the Outlook host starts with the add-in loaded through the registry\n"
    "(registered first if it is not, and saying so), shows FILE's message in\n"
    "an explorer and selects it; half a second later the add-in has coloured\n"
    "the pane. Prints the message's From, Sent, To, Cc and Subject, an empty\n"
    "line, and the pane's text in its fonts and colours: each quoting level\n"
    "in its style, Outlook's header blocks as one attribution line.\n"
    "\n"
    "An HTML message shows in Outlook's HTML view, which the add-in leaves\n"
    "alone: standard error says so, and its text is printed uncoloured.\n"
    "\n"
    "From Outlook 2007 on (--outlook-version 12 or later) the reading pane is\n"
    "Word's, which no add-in can reach: the message is opened in its own\n"
    "window instead, as a person double-clicks it, and printed as the add-in\n"
    "colours it there; standard error says so.\n"
    "\n"
    "FILE is an Internet message (.eml), an Outlook message (.msg), an mbox\n"
    "file or a Maildir folder (see vantry message); \"-\" is standard input.\n"
    "\n"
    "options:\n"
    "  --index N   message N (from 1) of an mbox or Maildir (default 1)\n"
    VANTRY_OUTLOOK_VERSION_HELP
    "  --color=WHEN, --ansi, --plain, --html\n"
    "              the form of what is printed, as for vantry colour\n"
    "  -h, --help  this text (--version: the version)\n"
    "\n"
    "exit status: 0 when the message was shown; 1 when FILE cannot be read or\n"
    "is no message at all, or the add-in cannot be registered or loaded; 2\n"
    "for bad usage.\n"
    "\n"
    "example: vantry show --color=always samples/long-thread.eml | less -R\n";

int RunShow(CommandArgs args, CommandIo& io) {
  const std::vector<std::string> words = NormaliseColourOptions(args);
  ArgumentReader reader(words);
  ColourForm form;
  std::int32_t index = 1;
  std::optional<std::string> file;
  std::u16string version{outlook::kDefaultOutlookVersion};
  std::string value;
  while (!reader.Done()) {
    if (ReadColourOption(reader, form)) continue;
    if (reader.Option(kOutlookVersionOption, value)) {
      version = OutlookVersionText(value);
    } else if (reader.Option("--index", value)) {
      index = ParseInt32("--index", value);
      if (index < 1) throw UsageError("--index needs a message number from 1 up");
    } else if (!file) {
      file = reader.Operand();
    } else {
      throw UsageError("unexpected argument \"" + reader.Operand() + "\"");
    }
  }
  if (!file) throw UsageError("show needs a FILE (see --help)");

  const MailInput input(*file, io.in);
  const std::string& shown = input.shown();
  outlook::MailMessage message = LoadOneMessage(shown, input.path(), index, io.err, "vantry show");
  CheckBodyFitsEditor(message.body, shown);

  const std::string module = AddinModulePath();
  EnsureAddinRegistered(module, io.err, "vantry show");
  const std::u16string subject = message.subject;
  OutlookSession session(module, io.err, {std::move(message)}, version);
  const ComPtr<outlook::Explorer>& inbox = session.inbox();
  const outlook::MailMessage& selected = inbox->selected().front()->message();

  settings::QuoteSettings settings;
  ShownItem item;
  std::u16string sender = selected.sender_name;
  if (!selected.sender_email_address.empty() && selected.sender_email_address != sender) {
    sender += (sender.empty() ? u"" : u" ") + (u"<" + selected.sender_email_address + u">");
  }
  item.headers = {{u"From", sender},
                  {u"Sent", selected.sent_on ? outlook::FormatSentDate(*selected.sent_on) : u""},
                  {u"To", selected.to},
                  {u"Cc", selected.cc},
                  {u"Subject", selected.subject}};
  outlook::OutlookItem* shown_item = inbox->selected().front().Get();
  if (inbox->reading_pane_word() != nullptr) {
    io.err << "vantry show: Outlook " << text::Utf16ToUtf8(version.substr(0, version.find(u'.')))
           << " shows the reading pane in Word, which no add-in can colour: "
              "the message is shown opened in its own window\n";
    if (FAILED(session.app().DisplayItem(shown_item)) || shown_item->inspector() == nullptr) {
      throw CommandError("the message window cannot be opened");
    }
    session.Settle();
    item.runs = WordRuns(shown_item->inspector()->word_document()->story());
  } else if (IsWindowVisible(inbox->reading_pane_editor())) {
    item.runs = EditorRuns(inbox->reading_pane_editor());
  } else {
    io.err << "vantry show: the message is HTML: Outlook shows it in its HTML view, "
              "which the add-in does not colour\n";
    item.runs = BodyRuns(inbox->selected().front()->Body(), settings);
  }
  const std::unique_ptr<ColourWriter> writer =
      MakeColourWriter(form, io.out, subject.empty() ? u"vantry show" : subject);
  WriteShownItem(item, settings, *writer);
  return 0;
}

}  // namespace

const Command kShowCommand = {
    "show",
    "show a message file in Outlook's reading pane as Vantry colours it",
    kHelp,
    RunShow,
};

}  // namespace vantry::cli
