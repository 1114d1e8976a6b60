// colouring_test.cc: a user's day with the add-in loaded: the reading pane
// coloured with Outlook's header block replaced, a reply composed and
// coloured, colours that follow typing, undo and redo, another add-in on
// the same Reply, a second main window, the add-in unloaded and loaded
// again with a setting changed between; and Outlook 2000's legacy step,
// which offers the new window to the inspector hook a second time.
#include <gtest/gtest.h>

#include <map>

#include "addin_host_support.h"
#include "users_day.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/registry/winreg.h"
#include "platform/richedit/richedit.h"
#include "platform/richedit/tom.h"
#include "platform/window/focus.h"

namespace vantry::addin {
namespace {

using outlook::Explorer;
using outlook::HostOptions;
using outlook::Inspector;
using outlook::kReplyControlId;
using outlook::MailMessage;
using outlook::testing::RecordingSink;
using testing::AddInHostTest;
using testing::kLevel1;
using testing::kLevel2;
using testing::kPlain;
using testing::kThread;
using testing::PlainMessage;

// The first level's colour after the settings change.
constexpr COLORREF kNewLevel1 = RGB(200, 0, 0);

COLORREF ColourAt(HWND editor, LONG position) {
  ComPtr<IRichEditOle> ole;
  SendMessageA(editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
  ComPtr<ITextDocument> document;
  ComPtr<ITextRange> range;
  ComPtr<ITextFont> font;
  LONG colour = -1;
  if (SUCCEEDED(ole.As(&document)) &&
      SUCCEEDED(document->Range(position, position + 1, range.GetAddressOf())) &&
      SUCCEEDED(range->GetFont(font.GetAddressOf()))) {
    font->GetForeColor(&colour);
  }
  return static_cast<COLORREF>(colour);
}

// Each paragraph of the editor with the colour of its first character.
std::vector<std::pair<std::u16string, COLORREF>> Paragraphs(HWND editor) {
  const std::u16string text = outlook::EditorText(editor);
  std::vector<std::pair<std::u16string, COLORREF>> paragraphs;
  LONG position = 0;  // in the editor a paragraph ends with one CR
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find(u"\r\n", at);
    if (end == std::u16string::npos) end = text.size();
    paragraphs.emplace_back(text.substr(at, end - at), ColourAt(editor, position));
    position += static_cast<LONG>(end - at) + 1;
    at = end + 2;
  }
  return paragraphs;
}

using Coloured = std::vector<std::pair<std::u16string, COLORREF>>;

// Counts one message on its way to a window's procedure, installed before
// the add-in's hook subclasses the window.
class MessageCounter {
 public:
  MessageCounter(HWND window, UINT message) : window_(window), message_(message) {
    Counters()[window] = this;
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
  }
  ~MessageCounter() { Counters().erase(window_); }
  [[nodiscard]] int count() const { return count_; }

 private:
  static std::map<HWND, MessageCounter*>& Counters() {
    static std::map<HWND, MessageCounter*> counters;
    return counters;
  }
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = Counters().find(hwnd);
    if (found == Counters().end()) return DefWindowProcA(hwnd, message, wParam, lParam);
    MessageCounter* counter = found->second;
    if (message == counter->message_) ++counter->count_;
    return CallWindowProcA(counter->previous_, hwnd, message, wParam, lParam);
  }

  HWND window_;
  UINT message_;
  WNDPROC previous_ = nullptr;
  int count_ = 0;
};

class ColouringTest : public AddInHostTest {
 protected:
  explicit ColouringTest(HostOptions options = {}) : AddInHostTest(std::move(options)) {
    AddToRegistry(testing::kUsersDaySettings);
  }
};

// A setting changed while the add-in is not loaded (by another Outlook, or
// `vantry options`): the first quoting level's colour.
void StoreLevel1Colour(COLORREF colour) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Bellmoor\\Vantry\\Quoting Level1", 0,
                            nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD value = colour;
  EXPECT_EQ(RegSetValueExA(key, "ForeColor", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof value),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(ColouringTest, AUsersDay) {
  outlook::MailMessage thread = PlainMessage(u"RE: Lunch", kThread);
  outlook::MailMessage html = PlainMessage(u"News", u"html text\r\n");
  html.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 html text}");
  ComPtr<Explorer> inbox = OpenInbox({thread, html});
  // Another add-in, loaded before this one, answers Reply to HTML messages
  // itself.
  std::vector<std::string> other_clicks;
  Listen(inbox->Button(kReplyControlId), DIID__CommandBarButtonEvents, "other", &other_clicks)
      ->on_event = [&](DISPID, DISPPARAMS* params) {
    if (inbox->selected().front()->body_format() == olFormatHTML) {
      *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    }
  };
  LoadAddIn();

  // The reading pane, coloured half a second after the selection.
  inbox->Select({0});
  host_.RunFor(400);
  EXPECT_NE(ColourAt(inbox->reading_pane_editor(), 0), kPlain);
  host_.RunFor(100);
  EXPECT_EQ(Paragraphs(inbox->reading_pane_editor()),
            (Coloured{{u"Yes, noon.", kPlain},
                      {u"", kPlain},
                      {u"Sunday, December 20, 2026 6:02 PM Bob Jones <bob@example.com> wrote:",
                       kPlain},
                      {u"Lunch tomorrow?", kPlain},
                      {u"> Last week's was good.", kLevel1},
                      {u"", kPlain}}));

  // Reply: the template, the quote rewritten, and the reply coloured once
  // the loop runs, Outlook's header block replaced there too.
  inbox->Button(kReplyControlId)->Execute();
  host_.RunMessageLoop();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  const ComPtr<Inspector> first_reply = OpenInspectors().back();
  HWND reply = first_reply->body_editor();
  EXPECT_EQ(Paragraphs(reply),
            (Coloured{{u"Ann Smith wrote:", kPlain},
                      {u"> ", kLevel1},
                      {u"> ", kLevel1},
                      {u"> Monday, December 21, 2026 9:14 AM Ann Smith <ann@example.com> wrote:",
                       kLevel1},
                      {u"> Yes, noon.", kLevel1},
                      {u"> ", kLevel1},
                      {u"> Sunday, December 20, 2026 6:02 PM Bob Jones <bob@example.com> wrote:",
                       kLevel1},
                      {u"> Lunch tomorrow?", kLevel1},
                      {u">> Last week's was good.", kLevel2},
                      {u"", kPlain}}));

  // Typing: the colours follow; one undo takes what was typed back, colours
  // and all, and a redo puts it back.
  ASSERT_EQ(GetFocus(), reply);
  CHARRANGE start{0, 0};
  SendMessageA(reply, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
  ASSERT_TRUE(host_.TypeText("# "));
  const std::pair<std::u16string, COLORREF> typed{u"# Ann Smith wrote:", kLevel1};
  EXPECT_EQ(Paragraphs(reply).front(), typed);
  host_.Type({VK_CONTROL, 'Z'});
  EXPECT_EQ(Paragraphs(reply).front(),
            (std::pair<std::u16string, COLORREF>{u"Ann Smith wrote:", kPlain}));
  host_.Type({VK_CONTROL, 'Y'});
  EXPECT_EQ(Paragraphs(reply).front(), typed);

  // Reply to the HTML message is the other add-in's: neither this one nor
  // Outlook answers it.
  inbox->Show();
  inbox->Select({1});
  inbox->Button(kReplyControlId)->Execute();
  EXPECT_EQ(other_clicks, (std::vector<std::string>{"other:1", "other:1"}));
  EXPECT_EQ(OpenInspectors().size(), 1u);

  // A second main window: its pane and its Reply (Ctrl+R there) are the
  // add-in's too, also once the first window has closed.
  ComPtr<Explorer> archive =
      host_.OpenFolder(u"Archive", olMailItem, {PlainMessage(u"Tea", u"At four?\r\n> Yes.\r\n")});
  inbox->Close();
  archive->Show();
  archive->Select({0});
  host_.RunFor(500);
  EXPECT_EQ(Paragraphs(archive->reading_pane_editor()),
            (Coloured{{u"At four?", kPlain}, {u"> Yes.", kLevel1}, {u"", kPlain}}));
  host_.Type({VK_CONTROL, 'R'});
  ASSERT_EQ(OpenInspectors().size(), 2u);
  EXPECT_EQ(Paragraphs(OpenInspectors().back()->body_editor()).back(),
            (std::pair<std::u16string, COLORREF>{u"", kPlain}));
  EXPECT_EQ(Paragraphs(OpenInspectors().back()->body_editor()).rbegin()[1],
            (std::pair<std::u16string, COLORREF>{u">> Yes.", kLevel2}));
  OpenInspectors().back()->Close(olDiscard);

  // Unloaded, a colour changed, loaded again: the windows open all along
  // keep one wrapper or hook each, which colour with the new setting.
  const std::size_t watching = archive->EventConnectionCount();
  ASSERT_TRUE(host_.UnloadAddIn(testing::kProgId));
  StoreLevel1Colour(kNewLevel1);
  LoadAddIn();
  EXPECT_EQ(archive->EventConnectionCount(), watching);
  archive->Show();
  archive->Select({});
  archive->Select({0});
  host_.RunFor(500);
  EXPECT_EQ(Paragraphs(archive->reading_pane_editor())[1],
            (std::pair<std::u16string, COLORREF>{u"> Yes.", kNewLevel1}));
  first_reply->Show();
  ASSERT_TRUE(host_.TypeText("!"));
  EXPECT_EQ(Paragraphs(reply)[1], (std::pair<std::u16string, COLORREF>{u"> ", kNewLevel1}));
  // And the shortcuts are the reloaded add-in's.
  archive->Show();
  host_.Type({VK_CONTROL, 'R'});
  ASSERT_EQ(OpenInspectors().size(), 2u);
  EXPECT_EQ(Paragraphs(OpenInspectors().back()->body_editor()).front(),
            (std::pair<std::u16string, COLORREF>{u"Ann Smith wrote:", kPlain}));
}

// Former fault: each OnConnection attached another wrapper to the explorers
// that had one (and found the open messages' editors hooked), and those of
// the first load kept colouring with its settings record, so an option
// changed before the add-in was loaded again never reached the windows open
// since.
TEST_F(ColouringTest, AfterAReloadTheOpenWindowsColourWithTheNewSettings) {
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"Yes.\r\n> Noon?\r\n")});
  LoadAddIn();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  host_.RunMessageLoop();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  const ComPtr<Inspector> reply = OpenInspectors().back();
  const std::size_t watching_inbox = inbox->EventConnectionCount();
  const std::size_t watching_reply = reply->EventConnectionCount();

  ASSERT_TRUE(host_.UnloadAddIn(testing::kProgId));
  StoreLevel1Colour(kNewLevel1);
  LoadAddIn();
  EXPECT_EQ(inbox->EventConnectionCount(), watching_inbox);
  EXPECT_EQ(reply->EventConnectionCount(), watching_reply);

  inbox->Select({});
  inbox->Select({0});
  host_.RunFor(500);
  EXPECT_EQ(Paragraphs(inbox->reading_pane_editor()),
            (Coloured{{u"Yes.", kPlain}, {u"> Noon?", kNewLevel1}, {u"", kPlain}}));
  reply->Show();
  ASSERT_TRUE(host_.TypeText("x"));
  EXPECT_EQ(Paragraphs(reply->body_editor())[1].second, kNewLevel1);
}

class LegacyColouringTest : public ColouringTest {
 protected:
  LegacyColouringTest() : ColouringTest(HostOptions{.version = u"9.0.0.2711"}) {}
};

TEST_F(LegacyColouringTest, TheLegacyStepHooksTheReplyOnce) {
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n")});
  LoadAddIn();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  host_.RunMessageLoop();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  HWND reply = OpenInspectors().back()->body_editor();
  EXPECT_EQ(Paragraphs(reply).front(), (std::pair<std::u16string, COLORREF>{u"Ann Smith wrote:",
                                                                               kPlain}));
  EXPECT_EQ(Paragraphs(reply)[1], (std::pair<std::u16string, COLORREF>{u"> ", kLevel1}));
}

// Former fault: below version 10 the inspector was offered to the hook again
// after Display with no check for a hook already on its editor, so an
// editor that Outlook 2000 had opened in the plain-text editor got two hooks,
// which recoloured every change twice and restored each other's window
// procedures in the wrong order at Close.
TEST_F(LegacyColouringTest, AnEditorThatIsHookedAlreadyGetsNoSecondHook) {
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n")});
  // Each new editor counted before the add-in's hook is on it.
  std::unique_ptr<MessageCounter> replacements;
  ComPtr<_Inspectors> inspectors;
  ASSERT_EQ(host_.application()->get_Inspectors(inspectors.GetAddressOf()), S_OK);
  std::vector<std::string> events;
  Listen(inspectors.Get(), DIID_InspectorsEvents, "inspectors", &events)->on_event =
      [&](DISPID, DISPPARAMS* params) {
        auto* inspector = static_cast<Inspector*>(
            static_cast<_Inspector*>(params->rgvarg[0].pdispVal));
        replacements = std::make_unique<MessageCounter>(inspector->body_editor(), EM_SETTEXTEX);
      };
  LoadAddIn();  // Outlook 2000 to the add-in ...
  // ... whose new messages open in the plain-text editor at once.
  host_.app().set_version(u"10.0");
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  host_.RunMessageLoop();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  HWND reply = OpenInspectors().back()->body_editor();
  ASSERT_TRUE(replacements);
  EXPECT_EQ(replacements->count(), 1);  // the recolouring at attach
  ASSERT_EQ(GetFocus(), reply);
  ASSERT_TRUE(host_.TypeText("x"));
  EXPECT_EQ(replacements->count(), 2);  // one per keystroke
  OpenInspectors().back()->Close(olDiscard);
  host_.RunMessageLoop();
}

}  // namespace
}  // namespace vantry::addin
