// explorer_wrapper_test.cc: the reading pane coloured 500 ms after a
// plain-text mail or post item is selected, through the Outlook host.
#include "editor/explorer_wrapper.h"

#include <gtest/gtest.h>

#include "editor/editor_host_test_support.h"
#include "module/module_lock.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/window/timer.h"
#include "platform/window/window_class.h"
#include "support/outlook_stubs.h"

namespace vantry::editor {
namespace {

using outlook::EditorText;
using outlook::Explorer;
using outlook::MailMessage;
using outlook::testing::PlainMessage;
using testing::kLevel1Colour;
using testing::kPlainColour;

MailMessage RichMessage(std::string rtf) {
  MailMessage message = PlainMessage(u"Rich", u"");
  message.rtf_compressed = mapi::CompressRtf(rtf);
  return message;
}

MailMessage HtmlMessage() {
  MailMessage message = PlainMessage(u"News", u"html text");
  message.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 html}");
  return message;
}

class ExplorerWrapperTest : public testing::EditorHostTest {
 protected:
  ComPtr<Explorer> Open(std::vector<MailMessage> messages) {
    AttachToNewWindows();
    ComPtr<Explorer> explorer = host_.OpenFolder(u"Inbox", olMailItem, std::move(messages));
    EXPECT_EQ(attached_, std::vector<HRESULT>{S_OK});
    return explorer;
  }
  // Whether the pane shows its first paragraph in the non-quoted colour.
  bool Coloured(const ComPtr<Explorer>& explorer) {
    return ColourAt(explorer->reading_pane_editor(), 0) == kPlainColour;
  }
};

TEST_F(ExplorerWrapperTest, APlainMessageIsColoured500MsAfterItsSelection) {
  ComPtr<Explorer> explorer =
      Open({PlainMessage(u"One", u"Hello Bob,\r\n> quoted line\r\n> > deeper\r\n")});
  HWND pane = explorer->reading_pane_editor();
  SendMessageA(pane, EM_SETMODIFY, 1, 0);
  explorer->Select({0});
  host_.RunFor(499);
  EXPECT_EQ(EditorText(pane), u"Hello Bob,\r\n> quoted line\r\n> > deeper\r\n");
  EXPECT_FALSE(Coloured(explorer));
  SendMessageA(pane, EM_SETMODIFY, 1, 0);  // the pane's load cleared it
  host_.RunFor(1);
  EXPECT_EQ(ParagraphColours(pane), (std::vector<COLORREF>{kPlainColour, kLevel1Colour,
                                                           testing::kLevel2Colour, kPlainColour}));
  // Nothing of the colouring shows as an edit.
  EXPECT_NE(GetWindowLongA(pane, GWL_STYLE) & ES_READONLY, 0);
  EXPECT_EQ(SendMessageA(pane, EM_GETMODIFY, 0, 0), TRUE);
  EXPECT_EQ(SendMessageA(pane, EM_CANUNDO, 0, 0), FALSE);
}

TEST_F(ExplorerWrapperTest, PostItemsAreColouredOtherItemsAreNot) {
  MailMessage post = PlainMessage(u"Post", u"posted");
  post.message_class = u"IPM.Post";
  MailMessage task = PlainMessage(u"Task", u"to do");
  task.message_class = u"IPM.Task";
  ComPtr<Explorer> explorer = Open({post, task});
  explorer->Select({0});
  host_.RunFor(500);
  EXPECT_TRUE(Coloured(explorer));
  explorer->Select({1});
  host_.RunFor(1000);
  EXPECT_FALSE(Coloured(explorer));
}

TEST_F(ExplorerWrapperTest, AnHtmlOrRichSelectionForgetsTheLastMessage) {
  ComPtr<Explorer> explorer = Open(
      {PlainMessage(u"One", u"first"), HtmlMessage(), RichMessage("{\\rtf1\\ansi rich\\par}")});
  for (std::size_t between : {1, 2}) {
    SCOPED_TRACE(between);
    explorer->Select({0});
    host_.RunFor(500);
    ASSERT_TRUE(Coloured(explorer));
    explorer->Select({between});
    host_.RunFor(1000);
    // The same plain message again is coloured again.
    explorer->Select({0});
    host_.RunFor(499);
    ASSERT_FALSE(Coloured(explorer));
    host_.RunFor(1);
    EXPECT_TRUE(Coloured(explorer));
  }
}

TEST_F(ExplorerWrapperTest, TheSameMessageAgainIsNotColouredAgain) {
  ComPtr<Explorer> explorer = Open({PlainMessage(u"One", u"first"), PlainMessage(u"Two", u"x")});
  explorer->Select({0});
  host_.RunFor(500);
  ASSERT_TRUE(Coloured(explorer));
  settings_->Style("Non-quoted text").ForeColor = RGB(1, 1, 1);
  explorer->Select({0, 1});  // a second event for the same first item
  host_.RunFor(1000);
  EXPECT_TRUE(Coloured(explorer));  // still the first colouring's
}

TEST_F(ExplorerWrapperTest, AnEmptyFolderForgetsTheLastMessage) {
  ComPtr<Explorer> explorer = Open({PlainMessage(u"One", u"first")});
  ComPtr<outlook::Folder> inbox(explorer->folder());
  explorer->Select({0});
  host_.RunFor(500);
  ASSERT_TRUE(Coloured(explorer));
  explorer->SwitchFolder(host_.MakeFolder(u"Empty", olMailItem, {}));
  host_.RunFor(1000);
  explorer->SwitchFolder(inbox);
  explorer->Select({0});
  host_.RunFor(499);
  EXPECT_FALSE(Coloured(explorer));
  host_.RunFor(1);
  EXPECT_TRUE(Coloured(explorer));
}

TEST_F(ExplorerWrapperTest, OnlyTheSelectionThatRestsForHalfASecondIsColoured) {
  ComPtr<Explorer> explorer = Open({PlainMessage(u"One", u"first"), PlainMessage(u"Two", u"two")});
  explorer->Select({0});
  host_.RunFor(300);
  explorer->Select({1});
  host_.RunFor(499);  // 799 ms after the first selection
  EXPECT_FALSE(Coloured(explorer));
  EXPECT_EQ(EditorText(explorer->reading_pane_editor()), u"two");
  host_.RunFor(1);
  EXPECT_TRUE(Coloured(explorer));
}

// A rich-text message selected while the timer of a plain one runs keeps
// its colours and its header block.
TEST_F(ExplorerWrapperTest, ARichSelectionStopsThePlainMessagesTimer) {
  const std::string rtf =
      "{\\rtf1\\ansi{\\colortbl;\\red200\\green0\\blue0;}\\cf1 -----Original Message-----\\par "
      "From: Ann Smith\\par Sent: Monday, December 21, 2026 9:14 AM\\par To: Bob\\par "
      "Subject: Lunch\\par\\par See you\\par}";
  ComPtr<Explorer> explorer = Open({PlainMessage(u"One", u"first"), RichMessage(rtf)});
  explorer->Select({0});
  host_.RunFor(200);
  explorer->Select({1});
  host_.RunFor(1000);
  HWND pane = explorer->reading_pane_editor();
  EXPECT_EQ(EditorText(pane),
            u"-----Original Message-----\r\nFrom: Ann Smith\r\nSent: Monday, December 21, 2026 "
            u"9:14 AM\r\nTo: Bob\r\nSubject: Lunch\r\n\r\nSee you");
  EXPECT_EQ(ColourAt(pane, 0), RGB(200, 0, 0));
}

TEST_F(ExplorerWrapperTest, TheWrappersTimerStopsAtTheFrameOthersGoOn) {
  testing::MessageSpy frame;
  before_explorer = [&](Explorer* explorer) { frame.Install(explorer->frame()); };
  ComPtr<Explorer> explorer = Open({PlainMessage(u"One", u"first")});
  SetTimer(explorer->frame(), 1, 300, nullptr);  // the frame's own
  explorer->Select({0});
  host_.RunFor(500);
  KillTimer(explorer->frame(), 1);
  EXPECT_TRUE(Coloured(explorer));
  ASSERT_EQ(frame.Count(WM_TIMER), 1u);
  EXPECT_EQ(frame.seen().back().message, WM_TIMER);
  EXPECT_EQ(frame.seen().back().wParam, 1u);
}

TEST_F(ExplorerWrapperTest, CloseDetachesEverything) {
  const LONG before = module::ModuleLockCount();
  ComPtr<Explorer> explorer = Open({PlainMessage(u"One", u"first")});
  HWND frame = explorer->frame();
  EXPECT_TRUE(module::IsSubclassed(frame));
  EXPECT_GT(module::ModuleLockCount(), before);
  WNDCLASSEXA frame_class{};
  frame_class.cbSize = sizeof frame_class;
  ASSERT_TRUE(GetClassInfoExA(nullptr, outlook::kFrameClass, &frame_class));
  // Seen by a sink connected after the wrapper's, while the frame exists.
  std::size_t connections_at_close = 0;
  LONG_PTR procedure_at_close = 0;
  std::vector<std::string> log;
  Listen(explorer.Get(), DIID_ExplorerEvents, "e", &log)->on_event = [&](DISPID id, DISPPARAMS*) {
    if (id != DISPID_ExplorerEvents_Close) return;
    connections_at_close = explorer->EventConnectionCount();
    procedure_at_close = GetWindowLongPtrA(frame, GWLP_WNDPROC);
  };
  explorer->Select({0});
  host_.RunFor(200);  // with the timer running
  ASSERT_EQ(explorer->Close(), S_OK);
  EXPECT_EQ(connections_at_close, 1u);  // the test's sink alone
  EXPECT_EQ(procedure_at_close, reinterpret_cast<LONG_PTR>(frame_class.lpfnWndProc));
  EXPECT_FALSE(module::IsSubclassed(frame));
  EXPECT_EQ(module::ModuleLockCount(), before);
}

// An explorer with a window and no events to connect to.
class ExplorerWithoutEvents final
    : public outlook::OutlookChildObject<vantry::testing::StubExplorer, IOleWindow> {
 public:
  ExplorerWithoutEvents(outlook::OutlookApplication* app, HWND frame)
      : OutlookChildObject(app, olExplorer), frame_(frame) {}
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override {
    *phwnd = frame_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  HWND frame_;
};

TEST_F(ExplorerWrapperTest, AFailedCreationLeavesNothingAttached) {
  ComPtr<Explorer> explorer = Open({});
  HWND list = explorer->message_list();
  LONG before = module::ModuleLockCount();
  // No events: the window is given back its procedure.
  const LONG_PTR procedure = GetWindowLongPtrA(list, GWLP_WNDPROC);
  ComPtr<ExplorerWithoutEvents> no_events =
      MakeComObject<ExplorerWithoutEvents>(&host_.app(), list);
  EXPECT_EQ(AttachExplorer(no_events.Get(), settings_), E_NOINTERFACE);
  EXPECT_FALSE(module::IsSubclassed(list));
  EXPECT_EQ(GetWindowLongPtrA(list, GWLP_WNDPROC), procedure);
  EXPECT_EQ(module::ModuleLockCount(), before);
  // No window: a closed explorer.
  ASSERT_EQ(explorer->Close(), S_OK);
  before = module::ModuleLockCount();
  EXPECT_EQ(AttachExplorer(explorer.Get(), settings_), E_FAIL);
  EXPECT_EQ(explorer->EventConnectionCount(), 0u);
  EXPECT_EQ(AttachExplorer(nullptr, settings_), E_POINTER);
  EXPECT_EQ(AttachExplorer(explorer.Get(), nullptr), E_POINTER);
  EXPECT_EQ(module::ModuleLockCount(), before);
}

}  // namespace
}  // namespace vantry::editor
