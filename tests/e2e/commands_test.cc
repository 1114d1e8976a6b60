// The commands that act in Outlook, run as a person runs them: the vantry
// binary as a process on the samples and on the shared message files, with
// the add-in module it was built with, registered on first use into a
// registry file of the test's own. What they print is what Outlook shows
// after the add-in acted: the composed response, the coloured reading pane,
// the options dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/binary_test_support.h"
#include "e2e/level_colours.h"
#include "e2e/terminal_screen.h"

namespace vantry::e2e {
namespace {

namespace fs = std::filesystem;

std::string Sample(const std::string& name) {
  return "'" VANTRY_SOURCE_DIR "/samples/" + name + "'";
}
std::string SampleText(const std::string& name) {
  std::ifstream file(VANTRY_SOURCE_DIR "/samples/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
std::string SharedMessage(const std::string& name) {
  return "'" VANTRY_SOURCE_DIR "/../shared/data/rtf/" + name + "'";
}

std::string CorpusMessage(const std::string& name) {
  return "'" VANTRY_SOURCE_DIR "/../shared/data/mail/" + name + "'";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class CommandsTest : public ::testing::Test {
 protected:
  // Runs `vantry ARGS` (the rest of a sh command line) in the scratch
  // folder, as a person in a UTC time zone without EMAIL or NO_COLOR set;
  // `env` adds variables (NAME=VALUE ...); `piped_in` is a file given to it
  // through a pipe. The terminal is one of 256 colours, whatever the tests
  // run from.
  cli::ScriptRun Vantry(const std::string& args, const std::string& env = "",
                        const std::string& piped_in = "") const {
    const std::string pipe = piped_in.empty() ? "" : "cat " + piped_in + " | ";
    return cli::RunScriptIn(folder_, pipe + "env -u EMAIL -u NO_COLOR -u VANTRY_MODULE TZ=UTC "
                                            "TERM=tmux-256color COLORTERM= HOME=\"$PWD\" " + env + " \"$VANTRY\" " + args);
  }
  // The same, expected to succeed without a word on standard error; its
  // standard output. `piped_in` is a file given to it through a pipe.
  std::string Output(const std::string& args, const std::string& piped_in = "") const {
    const cli::ScriptRun run = Vantry(args, "", piped_in);
    EXPECT_EQ(run.status, 0) << args << "\n" << run.err;
    EXPECT_EQ(run.err, "") << args;
    return run.out;
  }
  void Register() const { ASSERT_EQ(Vantry("register").status, 0); }

  cli::ScratchFolder folder_;
};

TEST_F(CommandsTest, RegistersOnFirstUseAndSaysSoOnce) {
  const cli::ScriptRun first = Vantry("reply --plain " + Sample("outlook-reply.eml"));
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_TRUE(first.err.starts_with("vantry reply: registered the add-in module \"")) << first.err;
  EXPECT_TRUE(first.err.ends_with("\" for Outlook (vantry unregister removes it)\n")) << first.err;
  EXPECT_EQ(Output("reply --plain " + Sample("outlook-reply.eml")), first.out);

  const std::string key =
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\Outlook\\Addins\\Vantry.Cadrelle.1]\n";
  const std::string registered = Output("registry export");
  EXPECT_NE(registered.find(key + "\"CommandLineSafe\"=dword:00000000\n"), std::string::npos)
      << registered;
  EXPECT_NE(registered.find("\"LoadBehavior\"=dword:00000003\n"), std::string::npos);
  EXPECT_NE(registered.find("\\InprocServer32]\n"), std::string::npos);

  EXPECT_TRUE(Output("unregister").starts_with("unregistered the add-in module \""));
  const std::string unregistered = Output("registry export");
  EXPECT_EQ(unregistered.find("Vantry.Cadrelle"), std::string::npos) << unregistered;
  EXPECT_EQ(unregistered.find("InprocServer32"), std::string::npos) << unregistered;

  EXPECT_TRUE(Output("register").starts_with("registered the add-in module \""));
  EXPECT_EQ(Output("registry export"), registered);
  EXPECT_EQ(Output("show --plain " + Sample("nested-quotes.eml")).empty(), false);
}

// Each response as the add-in composes it, the same whether its button is
// clicked or its shortcut typed: the template's line, Outlook's prefix on
// every line, prefixes squeezed and initials moved to the front, and each
// Outlook header block shown as one attribution.
TEST_F(CommandsTest, RepliesAndForwardsOfPlainTextAreTheAddInsOwn) {
  Register();
  const struct {
    std::string command;
    std::string file;
    std::string starts;
    std::vector<std::string> has;
  } kCases[] = {
      {"reply",
       Sample("outlook-reply.eml"),
       "To: Dana Whitfield\nSubject: RE: Quarterly report draft\n\n"
       "On 12/22/2026 3:02:37 PM Dana Whitfield wrote:\n> \n> \n"
       "> Tuesday, December 22, 2026 3:02 PM Dana Whitfield <dana.whitfield@example.com> wrote:\n"
       "> Sam,\n",
       {"\n> Monday, December 21, 2026 4:40 PM Sam Okafor <sam.okafor@example.com> wrote:\n"
        "> Dana, here is the draft",
        "\n>> Monday, December 21, 2026 9:14 AM Dana Whitfield <dana.whitfield@example.com> "
        "wrote:\n>> Sam, the chart on page four"}},
      {"reply-all",
       Sample("outlook-reply.eml"),
       "To: Dana Whitfield; Sam Okafor\nCc: Priya Raman\nSubject: RE: Quarterly report draft\n\n"
       "On 12/22/2026 3:02:37 PM Dana Whitfield wrote:\n",
       {"\n>> They break up the summary.\n"}},
      {"forward",
       Sample("nested-quotes.eml"),
       "Subject: FW: Re: Export job schedule\n\nOn 12/23/2026 8:47:12 AM Priya Raman wrote:\n",
       {"\nSO>> I can move the export to 02:00", "\nSODW>>> The export job failed again last night",
        "\nSODW>>>>> Did the export job run on Sunday?\n",
        "\nSODW>>>> It did, but it stopped at the warehouse tables.\n",
        "\n> 02:00 is fine with me.", "\nDW>>> I will ask the database team today.\n"}},
      {"reply",
       Sample("german-reply.eml"),
       "To: Jürgen Brandt\nSubject: RE: AW: Lieferung für München\n\n"
       "On 12/22/2026 1:21:05 PM Jürgen Brandt wrote:\n",
       {"\n> die Lieferung für München geht morgen früh raus. Die Straße vor dem Lager\n"
        ">  ist wegen Bauarbeiten gesperrt,",
        "\n> Montag, 21. Dezember 2026 17:05 Sam Okafor <sam.okafor@example.com> wrote:\n",
        "\n>> Die Ware ist ab Mittwoch im Lager.\n"}},
      {"reply",
       SharedMessage("poi_cyrillic_message.msg"),
       "To: no-reply@niips.ru\nSubject: RE: Автоматический ответ подсистемы обмена данными",
       {"\n> Ваше сообщение с темой \"FW: RTM\" было успешно получено брокером подсистемы\n"
        ">  обмена данными.\n"}},
      // Its Reply-To (PR_REPLY_RECIPIENT_ENTRIES) names the address alone.
      {"reply",
       SharedMessage("poi_logsat.com_signatures_valid.msg"),
       "To: roberto@logsat.com\nSubject: RE: test\n\n"
       "On 11/5/2005 2:16:00 AM Roberto Franceschetti wrote:\n",
       {"\n> This is a valid digitally signed email.\n"}},
  };
  for (const auto& c : kCases) {
    const std::string out = Output(c.command + " --plain " + c.file);
    EXPECT_TRUE(out.starts_with(c.starts)) << c.command << " " << c.file << " gave\n" << out;
    for (const std::string& part : c.has) {
      EXPECT_NE(out.find(part), std::string::npos) << c.file << " lacks\n" << part << "\n" << out;
    }
    EXPECT_EQ(out.find("Original Message"), std::string::npos) << out;
    EXPECT_EQ(out.find("Ursprüngliche Nachricht"), std::string::npos) << out;
    EXPECT_EQ(Output(c.command + " --plain --shortcut " + c.file), out) << c.file;
  }
}

// A message of a folder, picked by its number, or one piped in, is answered
// as the same message in a file of its own.
TEST_F(CommandsTest, MessagesOfAFolderOrStandardInput) {
  Register();
  folder_.Write("thread.mbox", "From sam@example.com Tue Dec 22 10:00:00 2026\n" +
                                   SampleText("outlook-reply.eml") +
                                   "\nFrom sam@example.com Wed Dec 23 09:00:00 2026\n" +
                                   SampleText("nested-quotes.eml"));
  EXPECT_EQ(Output("reply --plain --index 1 thread.mbox"),
            Output("reply --plain " + Sample("outlook-reply.eml")));
  EXPECT_EQ(Output("forward --plain --index 2 thread.mbox"),
            Output("forward --plain " + Sample("nested-quotes.eml")));
  EXPECT_EQ(Output("reply-all --plain - < " + Sample("german-reply.eml")),
            Output("reply-all --plain " + Sample("german-reply.eml")));
  // A pipe named as a FILE is read once, as standard input is.
  EXPECT_EQ(Output("reply --plain /dev/stdin", Sample("nested-quotes.eml")),
            Output("reply --plain " + Sample("nested-quotes.eml")));
  EXPECT_EQ(Output("show --plain /dev/stdin", Sample("outlook-reply.eml")),
            Output("show --plain " + Sample("outlook-reply.eml")));
}

TEST_F(CommandsTest, ALongThreadIsWrappedAtTheWidth) {
  Register();
  const std::string out = Output("reply --plain " + Sample("long-thread.eml"));
  int quoted = 0;
  for (const std::string& line : Lines(out)) {
    // Attribution lines replace header blocks in the window, after the wrap.
    if (line.ends_with(" wrote:")) continue;
    // A word longer than the width stays whole on a line of its own.
    const std::size_t text = line.find_first_not_of("> ");
    if (text != std::string::npos && line.find(' ', text) == std::string::npos) continue;
    EXPECT_LE(line.size(), 76u) << line;
    quoted += line.starts_with(">>>>> ") ? 1 : 0;
  }
  EXPECT_GT(quoted, 0) << out;
}

TEST_F(CommandsTest, HtmlAndRichTextAreLeftToOutlook) {
  Register();
  const struct {
    std::string command;
    std::string file;
    std::string err;
    std::string starts;
  } kCases[] = {
      {"reply", Sample("html-message.eml"),
       "vantry reply: the message is HTML: Outlook's own Reply took over\n",
       "To: Example Facilities\nSubject: RE: Office closed on 31 December\n\n\n\n"
       "-----Original Message-----\nFrom: Example Facilities [mailto:facilities@example.net]\n"},
      {"reply", SharedMessage("poi_quick.msg"),
       "vantry reply: the message is rich text: Outlook's own Reply took over\n",
       "To: Kevin Roast\nSubject: RE: Test the content transformer\n\n\n\n-----Original Message-----\n"},
      {"forward", SharedMessage("poi_53784_succeeds.msg"),
       "vantry forward: the message is HTML: Outlook's own Forward took over\n",
       "Subject: FW: HAC Annual Report\n"},
      {"reply-all", SharedMessage("rtfde_multiple-encodings.msg"),
       "vantry reply-all: the message is HTML: Outlook's own Reply to All took over\n",
       "To: Seamus Tuohy"},
  };
  for (const auto& c : kCases) {
    const cli::ScriptRun run = Vantry(c.command + " --plain " + c.file);
    EXPECT_EQ(run.status, 0) << c.file;
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(run.out.starts_with(c.starts)) << c.file << " gave\n" << run.out;
    // Neither the template's attribution nor Outlook's block made one.
    EXPECT_EQ(run.out.find(" wrote:\n"), std::string::npos) << run.out;
  }
}

// The long thread of the samples, replied to line by line, leaves combs:
// continuation lines that begin with the cut blank. Refilled for the run,
// none is left, and the stored settings stay as they were.
TEST_F(CommandsTest, ARefillOfTheCommandLine) {
  Register();
  const std::string stored = Output("settings show");
  auto combs = [](const std::string& text) {
    std::size_t count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t text_start = line.find_first_not_of(">");
      count += text_start != std::string::npos && text_start > 0 &&
               line.compare(text_start, 2, "  ") == 0;
    }
    return count;
  };
  const std::string plain = Output("reply --plain " + Sample("long-thread.eml"));
  const std::string refilled = Output("reply --plain --refill " + Sample("long-thread.eml"));
  EXPECT_EQ(combs(plain), 43u) << plain;
  EXPECT_EQ(combs(refilled), 0u) << refilled;
  EXPECT_EQ(Output("reply --plain --no-refill " + Sample("long-thread.eml")), plain);
  EXPECT_EQ(Output("settings show"), stored);
}

TEST_F(CommandsTest, NewAndTemplatesOfTheCommandLine) {
  Register();
  EXPECT_EQ(Output("new --plain"), "Hello,  \n \n--\nSincerely yours, YOUR NAME\n");
  EXPECT_EQ(Output("new --plain --shortcut"), Output("new --plain"));

  const std::string stored = Output("settings show");
  folder_.Write("new.txt", "Hi all,\n\n-- \nSam\n");
  folder_.Write("reply.txt", "<%=Original.SenderName%> schrieb:\n<%=My.Body%>");
  EXPECT_EQ(Output("new --plain --template new.txt"), "Hi all,\n\n-- \nSam\n");
  EXPECT_TRUE(Output("reply --plain --template reply.txt " + Sample("german-reply.eml"))
                  .starts_with("To: Jürgen Brandt\nSubject: RE: AW: Lieferung für München\n\n"
                               "Jürgen Brandt schrieb:\n> \n"));
  // The templates were the run's own.
  EXPECT_EQ(Output("settings show"), stored);

  // A template that fails leaves the click to Outlook, as in Outlook, and
  // the command says so and fails.
  folder_.Write("broken.txt", "<%=Nope.x%>");
  const std::string outlooks = "Outlook's own Reply took over\n";
  for (const char* shortcut : {"", " --shortcut"}) {
    const cli::ScriptRun broken = Vantry(std::string("reply --plain --template broken.txt") +
                                         shortcut + " " + Sample("german-reply.eml"));
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err, "vantry reply: the add-in failed quietly, as it does in Outlook (a "
                          "template field, say): " + outlooks);
    EXPECT_NE(broken.out.find("\nHallo Herr Okafor,\n"), std::string::npos) << broken.out;
  }
}

// The reading pane after the add-in coloured it: each level in its colour,
// Outlook's block as one attribution.
TEST_F(CommandsTest, ShowColoursTheReadingPane) {
  Register();
  const TerminalScreen screen =
      ReadTerminalScreen(Output("show --ansi --color=always " + Sample("nested-quotes.eml")));
  const struct {
    const char* text;
    int level;
  } kLines[] = {
      {"Subject: Re: Export job schedule", 0},
      {"SO> I can move the export to 02:00", 1},
      {"SO> DW> The export job failed again", 2},
      {"SO> DW> > It did, but it stopped", 3},
      {"SO> DW> > > Did the export job run on Sunday?", 4},
      {"02:00 is fine with me.", 0},
      {"DW>> I will ask the database team today.", 2},
  };
  for (const auto& line : kLines) ExpectLineColour(screen, line.text, line.level);

  const std::string pane = Output("show --plain " + Sample("outlook-reply.eml"));
  EXPECT_TRUE(pane.starts_with("From: Dana Whitfield <dana.whitfield@example.com>\n"
                               "Sent: Tuesday, December 22, 2026 3:02 PM\n"
                               "To: Sam Okafor\nCc: Priya Raman\n"
                               "Subject: RE: Quarterly report draft\n\nSam,\n"))
      << pane;
  EXPECT_NE(pane.find("\n\nMonday, December 21, 2026 4:40 PM Sam Okafor "
                      "<sam.okafor@example.com> wrote:\nDana, here is"),
            std::string::npos)
      << pane;
  EXPECT_EQ(pane.find("Original Message"), std::string::npos) << pane;

  const cli::ScriptRun html_message = Vantry("show --plain " + Sample("html-message.eml"));
  EXPECT_EQ(html_message.status, 0);
  EXPECT_EQ(html_message.err,
            "vantry show: the message is HTML: Outlook shows it in its HTML view, which the "
            "add-in does not colour\n");
  EXPECT_NE(html_message.out.find("\n> Parking permits for 2027"), std::string::npos)
      << html_message.out;

  const std::string html = Output("show --html " + Sample("nested-quotes.eml"));
  EXPECT_TRUE(html.starts_with("<!DOCTYPE html>")) << html;
  EXPECT_NE(html.find("color:#3CB371\">SO&gt; DW&gt; &gt; &gt; Did the export job"),
            std::string::npos)
      << html;
}

// First runs at the same time: the registration is one change of the
// registry file, so each run finds none of it (and registers, waiting for
// the others) or all of it; every run replies, and one says it registered.
TEST_F(CommandsTest, ConcurrentFirstRunsAllReply) {
  const cli::ScriptRun runs = Vantry(
      "--version >/dev/null; for i in $(seq 1 40); do (HOME=\"$PWD\" \"$VANTRY\" reply --plain " +
      Sample("outlook-reply.eml") +
      " >out$i 2>>errors || echo \"run $i: $?\" >>errors) & done; wait; "
      "grep -c 'registered the add-in module' errors; grep -v 'registered the add-in' errors; "
      "grep -L 'wrote:' out* || true");
  EXPECT_EQ(runs.status, 0);
  EXPECT_EQ(runs.out, "1\n") << runs.err;
}

// A plain message too large for an RTF body is still plain: the add-in
// takes its Reply over.
TEST_F(CommandsTest, ALargePlainMessageIsRepliedToAsPlainText) {
  Register();
  std::string line;
  for (int i = 0; i < 70; ++i) line += "\xE4\xB8\xAD";
  line += "\n";
  std::string eml = "From: a@example.org\nSubject: big\nContent-Type: text/plain; charset=utf-8\n\n";
  for (int i = 0; i < 130000; ++i) eml += line;
  folder_.Write("large.eml", eml);
  const cli::ScriptRun reply = Vantry("reply --plain large.eml");
  EXPECT_EQ(reply.status, 0);
  EXPECT_EQ(reply.err, "");
  EXPECT_NE(reply.out.find("\n> \xE4\xB8\xAD"), std::string::npos);
}

TEST_F(CommandsTest, ResponsesWrittenAsMessages) {
  Register();
  const cli::ScriptRun reply = Vantry("reply --output r.eml " + Sample("outlook-reply.eml"),
                                      "EMAIL='Sam Okafor <sam.okafor@example.com>'");
  ASSERT_EQ(reply.status, 0) << reply.err;
  EXPECT_EQ(reply.out + reply.err, "");
  const std::string eml = folder_.Read("r.eml");
  for (const char* header : {
           "\nFrom: Sam Okafor <sam.okafor@example.com>\n",
           "\nTo: Dana Whitfield <dana.whitfield@example.com>\n",
           "\nSubject: RE: Quarterly report draft\n",
           "\nIn-Reply-To: <000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD>\n",
           "\nReferences: <000801db51f4$9a3b2c60$6401a8c0@DWHITFIELD>\n"
           "\t<000901db5292$1c2d7e10$6401a8c0@SOKAFOR>\n"
           "\t<000a01db53c2$7f1e4c80$6401a8c0@DWHITFIELD>\n",
       }) {
    EXPECT_NE(eml.find(header), std::string::npos) << header << "\n" << eml;
  }
  // What another program reads of it: the body the reply window showed.
  const std::string read = Output("message r.eml");
  const std::string shown = Output("reply --plain " + Sample("outlook-reply.eml"));
  const std::string body = shown.substr(shown.find("\n\n") + 2);
  // (The file's body ends with a line break, which the window's text lacks.)
  EXPECT_NE(read.find("Body <<END\n" + body + "\nEND\n"), std::string::npos) << read;

  // "-" is standard output; a device is written, never replaced by a file.
  const std::string to_stdout = Output("reply --output - " + Sample("outlook-reply.eml"));
  EXPECT_NE(to_stdout.find("\nSubject: RE: Quarterly report draft\n"), std::string::npos)
      << to_stdout;
  const cli::ScriptRun full = Vantry("reply --output /dev/full " + Sample("outlook-reply.eml"));
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "vantry reply: /dev/full: No space left on device\n");

  const std::string forward_run = Output("forward --output f.eml " + Sample("german-reply.eml"));
  EXPECT_EQ(forward_run, "");
  const std::string forward = folder_.Read("f.eml");
  EXPECT_EQ(forward.find("In-Reply-To:"), std::string::npos) << forward;
  EXPECT_NE(Output("message f.eml").find("Subject = FW: AW: Lieferung für München\n"),
            std::string::npos);
}

// The options dialogs as the add-in's tab opens them: a change made there
// is stored and the next reply uses it.
TEST_F(CommandsTest, OptionsChangeWhatTheNextReplyDoes) {
  Register();
  const std::string listed = Output("options");
  EXPECT_TRUE(listed.starts_with("# Header Format\nQuoting symbols = >:|\n")) << listed;
  EXPECT_NE(listed.find("\nAutomatically wrap text at = 76\n"), std::string::npos) << listed;

  const std::string changed =
      Output("options --set 'Automatically wrap text at=40' --screenshot pictures");
  EXPECT_NE(changed.find("\nAutomatically wrap text at = 40\n"), std::string::npos) << changed;
  EXPECT_NE(Output("settings show").find("TextWrap = 40\n"), std::string::npos);
  for (const char* picture : {"options.svg", "header-format.svg", "appearance.svg", "templates.svg"}) {
    EXPECT_NE(folder_.Read(std::string("pictures/") + picture).find("<svg"), std::string::npos)
        << picture;
  }

  // A value the dialog refuses is no success: status 1, one line, nothing saved.
  const cli::ScriptRun refused = Vantry("options --set 'Automatically wrap text at=99999999999'", "");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "vantry options: \"Automatically wrap text at\": the Header Format dialog refuses "
            "\"99999999999\" (it takes a whole number up to 2147483647)\n");
  EXPECT_NE(Output("settings show").find("TextWrap = 40\n"), std::string::npos);

  const std::string out = Output("reply --plain " + Sample("outlook-reply.eml"));
  EXPECT_NE(out.find("\n> The new chart is right, thanks. Priya\n>  still needs the regional "
                     "totals\n"),
            std::string::npos)
      << out;
}

// What Python's email package (a parser no one here wrote) reads of a
// written .eml: every address, the subject and the threading, and whether
// it found any defect.
constexpr char kHeadersScript[] = R"py(import email, email.policy, sys
with open(sys.argv[1], 'rb') as f:
    m = email.message_from_binary_file(f, policy=email.policy.default)
defects = list(m.defects)
for name in ('From', 'To', 'Cc'):
    h = m[name]
    if h is None:
        continue
    defects += h.defects
    for a in h.addresses:
        print(f'{name}: {a.display_name} <{a.addr_spec}>')
for name in ('Subject', 'In-Reply-To', 'References'):
    h = m[name]
    if h is not None:
        defects += h.defects
        print(f'{name}: {" ".join(str(h).split())}')
print('Defects:', len(defects))
)py";

// Answers to a thread of real mail, written as messages: a list post from
// Exchange with Reply-To and display names folded across lines, and an
// Outlook file whose sender is an X.500 path (its SMTP address is in the
// transport headers). Reply goes to Reply-To; Reply to All adds everyone
// else but the user, once each, with their addresses; References continue
// the thread. No X.500 path is written.
TEST_F(CommandsTest, AnsweredThreadsReadBackInPythonsEmailPackage) {
  if (cli::RunScriptIn(folder_, "command -v python3").status != 0) GTEST_SKIP() << "no python3";
  Register();
  folder_.Write("headers.py", kHeadersScript);
  const std::string post = CorpusMessage("list-intel-wired-lan/loc-55cc29be335f.eml");
  const std::string thread =
      "In-Reply-To: "
      "<AS1PR10MB53927310D6972035AA5E27E88FB4A@AS1PR10MB5392.EURPRD10.PROD.OUTLOOK.COM>\n"
      "References: <20251220114936.140473-1-vivek.behera@siemens.com> "
      "<IA3PR11MB898607BDEF754C95744048ACE5B4A@IA3PR11MB8986.namprd11.prod.outlook.com> "
      "<AS1PR10MB539248A2C18B9B9EF54957038FB4A@AS1PR10MB5392.EURPRD10.PROD.OUTLOOK.COM> "
      "<IA3PR11MB89865509D618FEA7EDC11DF5E5B4A@IA3PR11MB8986.namprd11.prod.outlook.com> "
      "<AS1PR10MB53927310D6972035AA5E27E88FB4A@AS1PR10MB5392.EURPRD10.PROD.OUTLOOK.COM>\n";
  const std::string subject =
      "Subject: Re: [Intel-wired-lan] [PATCH iwl-net v3] igb: Fix trigger of incorrect irq in "
      "igb_xsk_wakeup\n";
  const struct {
    std::string args;
    std::string read;
  } kCases[] = {
      {"reply --output out.eml " + post,
       "To: Behera, VIVEK <vivek.behera@siemens.com>\n" + subject + thread + "Defects: 0\n"},
      // The user (Keller) left out, the folded "Nguyen,\n Anthony L" one name.
      {"reply-all --output out.eml --from 'Jacob Keller <Jacob.E.Keller@intel.com>' " + post,
       "From: Jacob Keller <Jacob.E.Keller@intel.com>\n"
       "To: Behera, VIVEK <vivek.behera@siemens.com>\n"
       "To: Loktionov, Aleksandr <aleksandr.loktionov@intel.com>\n"
       "To: Nguyen, Anthony L <anthony.l.nguyen@intel.com>\n"
       "To: Kitszel, Przemyslaw <przemyslaw.kitszel@intel.com>\n"
       "To: Fijalkowski, Maciej <maciej.fijalkowski@intel.com>\n"
       "To:  <sriram.yagnaraman@ericsson.com>\n"
       "To:  <kurt@linutronix.de>\n"
       "Cc:  <intel-wired-lan@lists.osuosl.org>\n" +
           subject + thread + "Defects: 0\n"},
      // HTML, so Outlook's own Reply to All; its sender an X.500 path.
      {"reply-all --output out.eml " + SharedMessage("poi_53784_succeeds.msg"),
       "To: Ashley, Carl E (PACE) <AshleyCE2@state.gov>\n"
       "To: 'saftergood@fas.org' <saftergood@fas.org>\n"
       "Cc: PA History Mailbox <History@state.gov>\n"
       "Subject: RE: HAC Annual Report\n"
       "In-Reply-To: <000807F9A285794EAAD13EC6EAE33A760117AE09E5FA@PASA1MB01.pace.unc>\n"
       "References: <000807F9A285794EAAD13EC6EAE33A760117AE09E5FA@PASA1MB01.pace.unc>\n"
       "Defects: 0\n"},
  };
  for (const auto& c : kCases) {
    const cli::ScriptRun run = Vantry(c.args);
    ASSERT_EQ(run.status, 0) << c.args << "\n" << run.err;
    const cli::ScriptRun read = cli::RunScriptIn(folder_, "python3 headers.py out.eml");
    EXPECT_EQ(read.out, c.read) << c.args << "\n" << read.err;
    EXPECT_EQ(folder_.Read("out.eml").find("/O="), std::string::npos) << c.args;
  }
}

// Subject-only mail is common: its reply and forward carry the template's
// line and Outlook's header block (shown as its attribution) over nothing.
TEST_F(CommandsTest, AMessageWithoutABodyIsAnswered) {
  Register();
  folder_.Write("empty.eml",
                "From: Ann Smith <ann@example.com>\nTo: Bob <bob@example.org>\nSubject: Nothing\n"
                "Date: Mon, 21 Dec 2026 09:14:00 +0000\nMessage-ID: <e1@example.com>\n\n");
  const std::string attribution =
      "On 12/21/2026 9:14:00 AM Ann Smith wrote:\n> \n> \n"
      "> Monday, December 21, 2026 9:14 AM Ann Smith <ann@example.com> wrote:\n";
  EXPECT_EQ(Output("reply --plain empty.eml"),
            "To: Ann Smith\nSubject: RE: Nothing\n\n" + attribution);
  EXPECT_EQ(Output("forward --plain empty.eml"), "Subject: FW: Nothing\n\n" + attribution);
}

// Each failure: status 1, nothing printed, one line naming the cause, and
// the registry as it was.
TEST_F(CommandsTest, FailuresSayWhyInOneLine) {
  const std::string damaged = "garbage\n";
  folder_.Write("binary.eml", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
  fs::create_directory(fs::path(folder_.path()) / "folder");
  folder_.Write("not-a-module.so", "not a module");
  const struct {
    std::string registry;  // the registry file's text beforehand; none when empty
    std::string env;
    std::string args;
    std::string err;       // what standard error starts with
  } kCases[] = {
      {"", "", "reply nope.eml", "vantry reply: nope.eml: No such file or directory\n"},
      {"", "", "show folder",
       "vantry show: folder: a folder that is no Maildir (it has no cur or new folder)\n"},
      {"", "", "forward binary.eml", "vantry forward: binary.eml: not an Internet message\n"},
      {damaged, "", "reply " + Sample("outlook-reply.eml"),
       "vantry reply: " + folder_.path() +
           "/registry.txt: the registry file is damaged at line 1 ("},
      {damaged, "", "new", "vantry new: " + folder_.path() + "/registry.txt: the registry file"},
      {damaged, "", "register", "vantry register: " + folder_.path() + "/registry.txt: the registry"},
      {damaged, "", "options", "vantry options: " + folder_.path() + "/registry.txt: the registry"},
      {"", "VANTRY_MODULE=not-a-module.so", "show " + Sample("outlook-reply.eml"),
       "vantry show: cannot load the add-in module \"not-a-module.so\": "},
  };
  for (const auto& c : kCases) {
    std::error_code ignored;
    fs::remove(fs::path(folder_.path()) / "registry.txt", ignored);
    if (!c.registry.empty()) folder_.Write("registry.txt", c.registry);
    const cli::ScriptRun run = Vantry(c.args, c.env);
    EXPECT_EQ(run.status, 1) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_TRUE(run.err.starts_with(c.err)) << c.args << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_EQ(folder_.Read("registry.txt"), c.registry) << c.args;
  }
  // The damaged file was left alone, with no copy beside it.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << entry.path();
  }
}

// The Outlook of today (2007 to Microsoft 365, classic), where the
// commands are the ribbon's and messages are edited in Word: each command
// gives what it gives in Outlook 2003, in the same colours, clicked or typed;
// what the add-in leaves to Outlook stays Outlook's there too.
TEST_F(CommandsTest, TheOutlookOfTodayGivesWhatOutlook2003Gives) {
  Register();
  const std::string samples[] = {Sample("outlook-reply.eml"), Sample("nested-quotes.eml"),
                                 Sample("german-reply.eml"), Sample("html-message.eml")};
  for (const std::string& file : samples) {
    for (const char* command : {"reply", "reply-all", "forward"}) {
      const std::string args = std::string(command) + " --color=always " + file;
      const cli::ScriptRun outlook2003 = Vantry(args);
      ASSERT_EQ(outlook2003.status, 0) << args << "\n" << outlook2003.err;
      for (const char* version : {"12", "14", "16"}) {
        for (const char* shortcut : {"", " --shortcut"}) {
          const cli::ScriptRun today =
              Vantry(args + " --outlook-version " + version + shortcut);
          EXPECT_EQ(today.status, 0) << args << " " << version;
          EXPECT_EQ(today.out, outlook2003.out) << args << " " << version << shortcut;
          EXPECT_EQ(today.err, outlook2003.err) << args << " " << version << shortcut;
        }
      }
    }
  }
  EXPECT_EQ(Output("new --plain --outlook-version 16"), Output("new --plain"));
  EXPECT_EQ(Output("new --plain --shortcut --outlook-version 16"), Output("new --plain"));

  // A template that fails: Outlook's own reply, and the command says so.
  folder_.Write("broken.txt", "<%=Nope.x%>");
  const cli::ScriptRun broken = Vantry("reply --plain --outlook-version 16 --template broken.txt " +
                                       Sample("german-reply.eml"));
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err,
            "vantry reply: the add-in failed quietly, as it does in Outlook (a template field, "
            "say): Outlook's own Reply took over\n");
  EXPECT_NE(broken.out.find("\nHallo Herr Okafor,\n"), std::string::npos) << broken.out;

  // No add-in reaches Word's reading pane: show opens the message instead,
  // coloured as the pane of Outlook 2003 is.
  const cli::ScriptRun show =
      Vantry("show --color=always --outlook-version 16 " + Sample("nested-quotes.eml"));
  EXPECT_EQ(show.status, 0);
  EXPECT_EQ(show.err,
            "vantry show: Outlook 16 shows the reading pane in Word, which no add-in can colour: "
            "the message is shown opened in its own window\n");
  EXPECT_EQ(show.out, Output("show --color=always " + Sample("nested-quotes.eml")));

  const cli::ScriptRun unknown = Vantry("reply --outlook-version 13 " + Sample("outlook-reply.eml"));
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "vantry reply: --outlook-version takes 9, 10, 11, 12, 14, 15 or 16, or a version text "
            "of one of them such as 16.0.17928.20114\n");
}

}  // namespace
}  // namespace vantry::e2e
