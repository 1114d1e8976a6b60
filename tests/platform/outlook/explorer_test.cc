// explorer_test.cc: an explorer's window tree, its selection and the reading
// pane loaded on the message loop, and the order of its events.
#include "platform/outlook/explorer.h"

#include <gtest/gtest.h>

#include "outlook_test_support.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/window/timer.h"
#include "platform/window/window.h"

namespace vantry::outlook {
namespace {

using testing::ClassOf;
using testing::HostTest;
using testing::PlainMessage;
using testing::RecordingSink;

// The depth-first walk below `root` that the add-in uses to find the body
// editor: class name starting with "RichEdit" and control ID 8224.
HWND FindEditor(HWND root) {
  for (HWND child = GetWindow(root, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child).rfind("RichEdit", 0) == 0 && GetDlgCtrlID(child) == kBodyEditorId) {
      return child;
    }
    if (HWND below = FindEditor(child)) return below;
  }
  return nullptr;
}

class ExplorerTest : public HostTest {
 protected:
  ComPtr<Explorer> Open(std::vector<MailMessage> messages) {
    return host_.OpenFolder(u"Inbox", olMailItem, std::move(messages));
  }
};

TEST_F(ExplorerTest, WindowTreeWithTheReadingPaneEditorBelowTheFrame) {
  ComPtr<Explorer> explorer = Open({});
  HWND frame = nullptr;
  ASSERT_EQ(explorer->GetWindow(&frame), S_OK);
  EXPECT_EQ(frame, explorer->frame());
  EXPECT_EQ(ClassOf(frame), "rctrl_renwnd32");
  EXPECT_EQ(GetParent(frame), nullptr);
  EXPECT_TRUE(IsWindowVisible(frame));

  HWND editor = FindEditor(frame);
  ASSERT_EQ(editor, explorer->reading_pane_editor());
  EXPECT_EQ(ClassOf(editor), "RichEdit20A");
  EXPECT_EQ(GetDlgCtrlID(editor), 8224);
  EXPECT_NE(GetParent(editor), frame);  // below the frame, not a direct child
  EXPECT_TRUE(IsChild(frame, editor));
  EXPECT_NE(GetWindowLongA(editor, GWL_STYLE) & ES_READONLY, 0);
  EXPECT_EQ(GetDlgItem(frame, 8224), nullptr);

  BSTR caption = nullptr;
  ASSERT_EQ(explorer->get_Caption(&caption), S_OK);
  EXPECT_EQ(std::u16string(caption), u"Inbox - Microsoft Outlook");
  SysFreeString(caption);
}

TEST_F(ExplorerTest, SelectionChangeFirstThenTheReadingPaneLoadsOnTheMessageLoop) {
  ComPtr<Explorer> explorer =
      Open({PlainMessage(u"One", u"first body\r\n"), PlainMessage(u"Two", u"second\r\nbody")});
  std::vector<std::string> log;
  HWND editor = explorer->reading_pane_editor();
  ComPtr<RecordingSink> sink = Listen(explorer.Get(), DIID_ExplorerEvents, "explorer", &log);
  std::u16string text_at_event = u"unset";
  sink->on_event = [&](DISPID, DISPPARAMS*) { text_at_event = EditorText(editor); };

  explorer->Select({1, 0});
  EXPECT_EQ(log, std::vector<std::string>{"explorer:F007"});
  EXPECT_EQ(text_at_event, u"");  // not loaded yet when SelectionChange arrives
  EXPECT_EQ(EditorText(editor), u"");
  host_.RunMessageLoop();
  EXPECT_EQ(EditorText(editor), u"second\r\nbody");

  // The Selection holds what is selected, the first selected item first.
  ComPtr<Selection> selection;
  ASSERT_EQ(explorer->get_Selection(selection.GetAddressOf()), S_OK);
  LONG count = 0;
  selection->get_Count(&count);
  EXPECT_EQ(count, 2);
  ComPtr<IDispatch> first;
  ASSERT_EQ(selection->Item(testing::I4(1), first.GetAddressOf()), S_OK);
  EXPECT_EQ(testing::ItemText(first.Get(), DISPID_Item_Subject), u"Two");
  EXPECT_EQ(selection->Item(testing::I4(3), first.ReleaseAndGetAddressOf()), E_INVALIDARG);

  // An add-in's 500 ms timer started at SelectionChange finds the body loaded.
  sink->on_event = [&](DISPID, DISPPARAMS*) { SetTimer(explorer->frame(), 7, 500, nullptr); };
  explorer->Select({0});
  EXPECT_EQ(host_.RunFor(500), 2u);  // the pane's load, then the timer
  EXPECT_EQ(EditorText(editor), u"first body\r\n");
}

TEST_F(ExplorerTest, ReadingPaneShowsEachBodyFormat) {
  MailMessage html = PlainMessage(u"News", u"text of the html");
  html.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 html}");
  MailMessage rich = PlainMessage(u"Rich", u"");
  rich.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\pard {\\b bold} words\\par}");
  ComPtr<Explorer> explorer = Open({PlainMessage(u"Plain", u"plain words"), html, rich});
  HWND editor = explorer->reading_pane_editor();

  explorer->Select({1});
  host_.RunMessageLoop();
  EXPECT_FALSE(IsWindowVisible(editor));
  EXPECT_EQ(EditorText(editor), u"");
  EXPECT_TRUE(IsWindowVisible(explorer->html_view()));
  char shown[64] = "";
  GetWindowTextA(explorer->html_view(), shown, sizeof shown);
  EXPECT_STREQ(shown, "text of the html");

  explorer->Select({2});
  host_.RunMessageLoop();
  EXPECT_TRUE(IsWindowVisible(editor));
  EXPECT_FALSE(IsWindowVisible(explorer->html_view()));
  EXPECT_EQ(EditorText(editor), u"bold words");

  explorer->Select({0});
  host_.RunMessageLoop();
  EXPECT_EQ(EditorText(editor), u"plain words");
  // A rich-text body in the code page its RTF names (Big5 here) shows its
  // characters.
  MailMessage big5 = PlainMessage(u"Big5", u"");
  big5.rtf_compressed = mapi::CompressRtf(
      "{\\rtf1\\ansi\\ansicpg950\\deff0{\\fonttbl{\\f0\\fnil\\fcharset136 PMingLiU;}}"
      "\\pard \\'a4\\'a4\\'a4\\'e5\\'b6\\'6c\\'a5\\'f3\\par}");
  explorer->folder()->Add(host_.app().MakeItem(big5, ItemOrigin::Received));
  explorer->Select({3});
  host_.RunMessageLoop();
  EXPECT_EQ(EditorText(editor), u"中文郵件");
  explorer->Select({});
  host_.RunMessageLoop();
  EXPECT_EQ(EditorText(editor), u"");
}

TEST_F(ExplorerTest, TheReadingPaneKeepsAnItemThatStaysFirst) {
  ComPtr<Explorer> explorer = Open({PlainMessage(u"One", u"one"), PlainMessage(u"Two", u"two")});
  HWND editor = explorer->reading_pane_editor();
  explorer->Select({0});
  host_.RunMessageLoop();
  SetEditorText(editor, u"as the add-in left it");
  explorer->Select({0, 1});
  host_.RunMessageLoop();
  EXPECT_EQ(EditorText(editor), u"as the add-in left it");
  explorer->Select({1, 0});
  host_.RunMessageLoop();
  EXPECT_EQ(EditorText(editor), u"two");
}

TEST_F(ExplorerTest, FolderSwitchEmptiesTheSelection) {
  ComPtr<Explorer> explorer = Open({PlainMessage(u"One", u"body")});
  std::vector<std::string> log;
  ComPtr<RecordingSink> sink = Listen(explorer.Get(), DIID_ExplorerEvents, "e", &log);
  explorer->Select({0});
  host_.RunMessageLoop();
  ComPtr<Folder> calendar = host_.MakeFolder(u"Calendar", olAppointmentItem, {});
  ASSERT_EQ(explorer->putref_CurrentFolder(calendar.Get()), S_OK);
  EXPECT_EQ(log, (std::vector<std::string>{"e:F007", "e:F002", "e:F007"}));
  EXPECT_TRUE(explorer->selected().empty());
  host_.RunMessageLoop();
  EXPECT_EQ(EditorText(explorer->reading_pane_editor()), u"");

  ComPtr<MAPIFolder> current;
  ASSERT_EQ(explorer->get_CurrentFolder(current.GetAddressOf()), S_OK);
  OlItemType type = olMailItem;
  current->get_DefaultItemType(&type);
  EXPECT_EQ(type, olAppointmentItem);
  // An empty folder: FolderSwitch alone.
  log.clear();
  explorer->SwitchFolder(host_.MakeFolder(u"Posts", olPostItem, {}));
  EXPECT_EQ(log, std::vector<std::string>{"e:F002"});
}

TEST_F(ExplorerTest, NewExplorerBeforeItIsShownAndCloseLeavesTheCollection) {
  std::vector<std::string> log;
  ComPtr<_Explorers> explorers;
  ASSERT_EQ(host_.app().get_Explorers(explorers.GetAddressOf()), S_OK);
  ComPtr<RecordingSink> sink = Listen(explorers.Get(), DIID_ExplorersEvents, "explorers", &log);
  bool visible_at_event = true;
  HWND frame_at_event = nullptr;
  sink->on_event = [&](DISPID, DISPPARAMS* params) {
    ASSERT_EQ(params->cArgs, 1u);
    ASSERT_EQ(params->rgvarg[0].vt, VT_DISPATCH);
    ComPtr<IOleWindow> window;
    ASSERT_EQ(params->rgvarg[0].pdispVal->QueryInterface(IID_PPV_ARGS(window.GetAddressOf())),
              S_OK);
    window->GetWindow(&frame_at_event);
    visible_at_event = IsWindowVisible(frame_at_event);
  };
  ComPtr<Explorer> explorer = Open({});
  EXPECT_EQ(log, std::vector<std::string>{"explorers:F001"});
  EXPECT_EQ(frame_at_event, explorer->frame());
  EXPECT_FALSE(visible_at_event);

  LONG count = 0;
  explorers->get_Count(&count);
  EXPECT_EQ(count, 1);
  std::vector<std::string> closing;
  ComPtr<RecordingSink> window_sink = Listen(explorer.Get(), DIID_ExplorerEvents, "w", &closing);
  HWND frame = explorer->frame();
  bool frame_alive_at_close = false;
  window_sink->on_event = [&](DISPID, DISPPARAMS*) { frame_alive_at_close = IsWindow(frame); };
  ASSERT_EQ(explorer->Close(), S_OK);
  EXPECT_EQ(closing, std::vector<std::string>{"w:F008"});
  EXPECT_TRUE(frame_alive_at_close);
  EXPECT_FALSE(IsWindow(frame));
  explorers->get_Count(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(explorer->EventConnectionCount(), 0u);
  ComPtr<_Explorer> active;
  ASSERT_EQ(host_.app().ActiveExplorer(active.GetAddressOf()), S_OK);
  EXPECT_FALSE(active);
}

TEST_F(ExplorerTest, ButtonsAreTheOnesAskedFor) {
  ComPtr<Explorer> full = Open({});
  for (INT id : {kNewControlId, kReplyControlId, kReplyAllControlId, kForwardControlId}) {
    EXPECT_NE(full->Button(id), nullptr) << id;
  }
  ExplorerOptions options;
  options.buttons = {kReplyControlId, kForwardControlId};
  ComPtr<Explorer> partial =
      host_.app().OpenExplorer(host_.MakeFolder(u"x", olMailItem, {}), options);
  EXPECT_EQ(partial->Button(kNewControlId), nullptr);
  EXPECT_EQ(partial->Button(kReplyAllControlId), nullptr);
  EXPECT_NE(partial->Button(kReplyControlId), nullptr);
}

}  // namespace
}  // namespace vantry::outlook

namespace vantry::outlook {
namespace {

HostOptions Version(const char16_t* version, bool inline_responses = true) {
  HostOptions options;
  options.version = version;
  options.inline_responses = inline_responses;
  return options;
}

// Outlook 2007 and later show the message in Word, which no add-in reaches;
// from 2010 on the explorer has a ribbon and no built-in buttons.
TEST(ModernExplorer, TheReadingPaneIsWordAndTheButtonsAreGone) {
  const struct {
    const char16_t* version;
    bool word;
    bool buttons;
  } cases[] = {{u"11.0.6568", false, true},
               {u"12.0.6661.5003", true, true},
               {u"16.0.17928.20114", true, false}};
  for (const auto& c : cases) {
    TempHive hive;
    OutlookHost host(Version(c.version));
    ComPtr<Explorer> inbox =
        host.OpenFolder(u"Inbox", olMailItem, {PlainMessage(u"A", u"> quoted\r\n")});
    inbox->Select({0});
    host.RunMessageLoop();
    EXPECT_EQ(FindEditor(inbox->frame()) == nullptr, c.word) << text::Utf16ToUtf8(c.version);
    EXPECT_EQ(inbox->Button(kReplyControlId) != nullptr, c.buttons);
    if (c.word) {
      EXPECT_EQ(ClassOf(inbox->reading_pane_word()), "_WwG");
      EXPECT_EQ(inbox->reading_pane_document()->story().text(), u"> quoted\r\r");
    }
    host.Quit();
    window::ResetThreadWindowState();
  }
}

class InlineResponseTest : public HostTest {
 protected:
  explicit InlineResponseTest(HostOptions options = Version(u"16.0.17928.20114"))
      : HostTest(std::move(options)) {}
  ComPtr<Explorer> Inbox() {
    ComPtr<Explorer> inbox = host_.OpenFolder(
        u"Inbox", olMailItem, {PlainMessage(u"Lunch", u"See you\r\n"), PlainMessage(u"B", u"b")});
    inbox->Select({0});
    return inbox;
  }
  // The explorer's member by name.
  static ComPtr<IDispatch> Member(Explorer* explorer, const char16_t* name) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(explorer->GetIDsOfNames(IID_NULL, names, 1, 0x400, &id))) return nullptr;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ComVariant result;
    explorer->Invoke(id, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none, result.Get(), nullptr,
                     nullptr);
    return result.vt() == VT_DISPATCH ? ComPtr<IDispatch>(V_DISPATCH(result.Get())) : nullptr;
  }
};

TEST_F(InlineResponseTest, OutlooksResponsesOpenInTheReadingPane) {
  ComPtr<Explorer> inbox = Inbox();
  std::vector<std::string> log;
  ComPtr<RecordingSink> sink = Listen(inbox.Get(), DIID_ExplorerEvents_10, "explorer", &log);
  std::u16string subject;
  sink->on_event = [&](DISPID id, DISPPARAMS* params) {
    if (id == DISPID_ExplorerEvents_InlineResponse) {
      subject = testing::ItemText(params->rgvarg[0].pdispVal, DISPID_Item_Subject);
    }
  };
  ASSERT_EQ(inbox->ClickRibbon(kReplyCommand), S_OK);
  EXPECT_EQ(log, std::vector<std::string>{"explorer:FC92"});
  EXPECT_EQ(subject, u"RE: Lunch");
  EXPECT_TRUE(host_.app().inspectors()->windows().empty());
  ASSERT_TRUE(inbox->inline_response());
  EXPECT_EQ(Member(inbox.Get(), u"ActiveInlineResponse").Get(),
            static_cast<IDispatch*>(inbox->inline_response()));
  EXPECT_EQ(Member(inbox.Get(), u"ActiveInlineResponseWordEditor").Get(),
            static_cast<IDispatch*>(inbox->inline_document()));

  // It is edited in Word, in place; its Body is what the pane holds.
  ASSERT_TRUE(host_.TypeText("Sure"));
  EXPECT_EQ(testing::ItemText(inbox->inline_response(), DISPID_Item_Body).substr(0, 4), u"Sure");

  // Another selection discards it; Display moves one into an inspector.
  log.clear();
  inbox->Select({1});
  EXPECT_FALSE(inbox->inline_response());
  EXPECT_EQ(log, (std::vector<std::string>{"explorer:FC96", "explorer:F007"}));
  inbox->ClickRibbon(kForwardCommand);
  ComPtr<OutlookItem> forward(inbox->inline_response());
  ASSERT_TRUE(forward);
  HRESULT hr = E_FAIL;
  testing::CallItem(forward.Get(), DISPID_Item_Display, &hr);
  EXPECT_EQ(hr, S_OK);
  EXPECT_FALSE(inbox->inline_response());
  ASSERT_EQ(host_.app().inspectors()->windows().size(), 1u);
  EXPECT_EQ(host_.app().inspectors()->windows()[0]->item(), forward.Get());
}

TEST(InlineResponses, OnlyFrom2013AndWhenOutlookIsSetSo) {
  const struct {
    const char16_t* version;
    bool inline_responses;
    bool shown_inline;
  } cases[] = {{u"14.0.7268.5000", true, false},
               {u"15.0.5023.1000", true, true},
               {u"16.0.17928.20114", false, false}};
  for (const auto& c : cases) {
    TempHive hive;
    OutlookHost host(Version(c.version, c.inline_responses));
    ComPtr<Explorer> inbox = host.OpenFolder(u"Inbox", olMailItem, {PlainMessage(u"A", u"a")});
    inbox->Select({0});
    inbox->ClickReadingPaneButton(ResponseAction::Reply);
    EXPECT_EQ(inbox->inline_response() != nullptr, c.shown_inline) << text::Utf16ToUtf8(c.version);
    EXPECT_EQ(host.app().inspectors()->windows().size(), c.shown_inline ? 0u : 1u);
    // A reply from a message's own window opens a window of its own.
    host.app().DisplayItem(inbox->folder()->items()[0].Get());
    host.app().RunCommand(OutlookCommand::Reply);
    EXPECT_EQ(host.app().inspectors()->windows().size(), c.shown_inline ? 2u : 3u);
    host.Quit();
    window::ResetThreadWindowState();
  }
}

}  // namespace
}  // namespace vantry::outlook
