#include "cli/message_command.h"

#include <cstdio>
#include <istream>
#include <list>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/argument_reader.h"
#include "cli/item_format.h"
#include "cli/mail_input.h"
#include "cli/property_file.h"
#include "editor/body_format.h"
#include "platform/com/com_variant.h"
#include "platform/com/hresult_error.h"
#include "platform/com/lcid.h"
#include "platform/com/variant_change_type.h"
#include "platform/outlook/mail_file.h"
#include "platform/outlook/outlook_host.h"
#include "platform/text/string_convert.h"

namespace vantry::cli {
namespace {

constexpr std::string_view kHelp =
    "usage: vantry message [--index N] FILE...\n"
    "\n"
    "Loads each mail file as the Outlook host does and prints each message's\n"
    "properties as a property file, the form that vantry template reads:\n"
    "\n"
    "  Class = 43\n"
    "  Subject = Lunch\n"
    "  SenderName = Ann Smith\n"
    "  SenderEmailAddress = ann@example.org\n"
    "  To = Bob Jones; Carol\n"
    "  CC =\n"
    "  Sent = true\n"
    "  SentOn = 2026-12-21T09:14:00\n"
    "  EntryID = 0000000056414E545259484F535400000000000000000001\n"
    "  BodyFormat = plain\n"
    "  Body <<END\n"
    "  See you at noon.\n"
    "  \n"
    "  END\n"
    "\n"
    "Each message becomes an item of the Outlook host, as in a folder it opens,\n"
    "and every value is what the add-in gets from that item: Class is Outlook's\n"
    "item class (43 mail, 45 post, ...), Sent false for a draft that was never\n"
    "sent (Outlook's unsent flag, \"X-Unsent: 1\"), SentOn the local time (read\n"
    "back as a date; Outlook's 4501-01-01 for a draft or when the file gives\n"
    "none), EntryID the item's identity in the host. BodyFormat is plain, html\n"
    "or rich, as the add-in's format sniffer finds it in the item's RTF body.\n"
    "\n"
    "Body comes last, as its lines between \"Body <<END\" and \"END\" (a body\n"
    "that ends with a line break shows an empty line before END). A value with\n"
    "control characters or lone line ends is one line with escapes instead (\\n\n"
    "a line break, \\t a tab, \\\\ a backslash, \\uXXXX any UTF-16 unit).\n"
    "Whatever is printed reads back as exactly the same text.\n"
    "\n"
    "A FILE is told by its content: an Outlook message (.msg, a compound file),\n"
    "an mbox file (it starts with \"From \"), a Maildir folder (it has cur or new\n"
    "in it) or an Internet message (.eml, RFC 5322 with MIME); \"-\" is standard\n"
    "input, read whole first, and so is a pipe named as a FILE (<(...)). An mbox\n"
    "or Maildir gives each of its messages in turn. When there is more than one\n"
    "message to print, each starts with a comment line \"# FILE\" or \"# FILE,\n"
    "message N\" and they are separated by an empty line.\n"
    "\n"
    "options:\n"
    "  --index N   only message N (from 1) of each FILE\n"
    "  -h, --help  this text (--version: the version)\n"
    "\n"
    "Messages are read as mail clients read them, slips and damage inside a\n"
    "message included. A file that cannot be read or is no message at all (an\n"
    "empty or binary file, a damaged Outlook file) gives one line on standard\n"
    "error naming it and the cause, and so does a message of a folder that\n"
    "cannot be read (\"FILE: message 3: ... (skipped)\"), which keeps its\n"
    "number; the other files and messages are still printed, and the exit\n"
    "status is 1. An Internet message (or a message of an mbox), a body part\n"
    "and a property of an Outlook message are each refused that way past 64\n"
    "MiB, and an Internet message of more than 100,000 header lines and parts.\n"
    "\n"
    "exit status: 0 when every message was printed; 1 when a file cannot be\n"
    "read or is damaged (the others are still printed); 2 for bad usage.\n"
    "\n"
    "example:\n"
    "  vantry message mail.eml > original.txt\n"
    "  vantry template --original original.txt reply-template.txt\n";

// A property of the item, got as the add-in gets it: by name, locale 0x400.
void GetItemProperty(IDispatch* item, const char16_t* name, ComVariant& value) {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  ThrowIfFailed(item->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
  DISPPARAMS none{};
  ThrowIfFailed(item->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                             value.Get(), nullptr, nullptr));
}

// One property line, in the form its value takes.
std::u16string PropertyLineOf(IDispatch* item, const char16_t* name) {
  ComVariant value;
  GetItemProperty(item, name, value);
  if (value.vt() == VT_DATE) return WriteDateProperty(name, value->date);
  ThrowIfFailed(VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR));
  return WriteTextProperty(name, {value->bstrVal, SysStringLen(value->bstrVal)});
}

// As the add-in's sniffer finds it.
std::u16string_view BodyFormatOf(outlook::OutlookItem* item) {
  switch (SniffedBodyFormat(item)) {
    case editor::BodyFormat::Plain: return u"plain";
    case editor::BodyFormat::Html: return u"html";
    case editor::BodyFormat::Rich: return u"rich";
  }
  return u"rich";
}

// The item as a property file, Body last.
std::u16string PropertyFile(outlook::OutlookItem* item) {
  std::u16string out;
  for (const char16_t* name :
       {u"Class", u"Subject", u"SenderName", u"SenderEmailAddress", u"To", u"CC"}) {
    out += PropertyLineOf(item, name);
  }
  ComVariant sent;
  GetItemProperty(item, u"Sent", sent);
  out += WriteTextProperty(u"Sent", sent.vt() == VT_BOOL && sent->boolVal ? u"true" : u"false");
  for (const char16_t* name : {u"SentOn", u"EntryID"}) out += PropertyLineOf(item, name);
  out += WriteTextProperty(u"BodyFormat", BodyFormatOf(item));
  out += PropertyLineOf(item, u"Body");
  return out;
}


class MessagePrinter {
 public:
  MessagePrinter(std::ostream& out, bool headed) : out_(out), headed_(headed) {}

  void Print(const std::string& file, std::size_t number, bool in_folder,
             outlook::OutlookItem* item) {
    if (printed_ > 0) out_ << '\n';
    if (headed_) {
      out_ << "# " << file;
      if (in_folder) out_ << ", message " << number;
      out_ << '\n';
    }
    out_ << text::Utf16ToUtf8(PropertyFile(item));
    ++printed_;
  }

 private:
  std::ostream& out_;
  bool headed_;
  std::size_t printed_ = 0;
};

int RunMessage(CommandArgs args, CommandIo& io) {
  std::vector<std::string> files;
  std::int32_t index = 0;  // 0: every message
  ArgumentReader reader(args);
  std::string value;
  while (!reader.Done()) {
    if (reader.Option("--index", value)) {
      index = ParseInt32("--index", value);
      if (index < 1) throw UsageError("--index needs a message number from 1 up");
    } else {
      files.push_back(reader.Operand());
    }
  }
  if (files.empty()) throw UsageError("message needs at least one FILE (see --help)");

  // "-" read once, whatever number of times it is named; a pipe named as a
  // FILE (a FIFO, /dev/stdin, <(...)) kept as it is read, once.
  std::optional<StandardInputFile> standard_input;
  std::list<MailInput> inputs;
  std::vector<std::string> paths;
  std::vector<std::string> unread(files.size());
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& file = files[f];
    if (file == "-") {
      if (!standard_input) standard_input.emplace(io.in);
      paths.push_back(standard_input->path());
      continue;
    }
    try {
      paths.push_back(inputs.emplace_back(file, io.in).path());
    } catch (const CommandError& e) {
      unread[f] = e.what();
      paths.push_back(file);
    }
  }
  // Whether each FILE is a folder; a file that cannot be told is reported
  // when it is loaded.
  std::vector<bool> folders;
  bool headed = files.size() > 1;
  for (std::size_t f = 0; f < paths.size(); ++f) {
    bool folder = false;
    try {
      if (unread[f].empty()) {
        const outlook::MailFileKind kind = outlook::DetectMailFile(paths[f]);
        folder = kind == outlook::MailFileKind::Mbox || kind == outlook::MailFileKind::Maildir;
      }
    } catch (const outlook::MailFileError&) {
    }
    folders.push_back(folder);
    headed = headed || (folder && index == 0);
  }
  // Each message becomes an item of the Outlook host, as in a folder it
  // opens, and is printed as the add-in sees that item.
  outlook::HostOptions options;
  options.errors_to_stderr = false;
  outlook::OutlookHost host(options);
  if (!host.ready()) throw CommandError("the Outlook host cannot start");
  int status = 0;
  MessagePrinter printer(io.out, headed);
  for (std::size_t f = 0; f < files.size(); ++f) {
    const std::string& path = paths[f];
    const std::string shown = files[f] == "-" ? kStandardInputName : files[f];
    if (!unread[f].empty()) {
      io.out.flush();
      io.err << "vantry message: " << unread[f] << '\n';
      status = kFailureStatus;
      continue;
    }
    try {
      std::size_t number = 0;
      outlook::ForEachMailMessage(
          path,
          [&](outlook::MailMessage&& message) {
            ++number;
            if (index == 0 || number == static_cast<std::size_t>(index)) {
              const ComPtr<outlook::OutlookItem> item =
                  host.app().MakeItem(std::move(message), outlook::ItemOrigin::Received);
              printer.Print(shown, number, folders[f], item.Get());
            }
          },
          // A damaged message of a folder keeps its number; the others print.
          [&](std::size_t, const outlook::MailFileError& error) {
            ++number;
            if (index != 0 && number != static_cast<std::size_t>(index)) return;
            io.out.flush();
            SayDamaged(io.err, "vantry message", error.what(), path, shown);
            status = kFailureStatus;
          });
      if (index > 0 && number < static_cast<std::size_t>(index)) {
        throw outlook::MailFileError(path, "there is no message " + std::to_string(index) +
                                               " (it has " + std::to_string(number) + ")");
      }
    } catch (const outlook::MailFileError& e) {
      // The error names the file by its path: say it as the user did.
      const std::string what = e.what();
      io.out.flush();
      io.err << "vantry message: " << NameTheFile(what, path, shown) << '\n';
      status = kFailureStatus;
    }
  }
  return status;
}

}  // namespace

const Command kMessageCommand = {
    "message",
    "print the properties of mail files (.eml, .msg, mbox, Maildir) as property files",
    kHelp,
    RunMessage,
};

}  // namespace vantry::cli
