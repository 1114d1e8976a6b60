// editor_windows_test.cc: the reading-pane wrapper and the inspector hook
// over windows of the system, with Outlook's windows as small fakes
// (fake_outlook.h): the same cases here and under Wine, where the rich edit
// control lacks what colouring needs (each case that needs it says so and
// skips).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/explorer_wrapper.h"
#include "editor/fake_outlook.h"
#include "editor/inspector_hook.h"
#include "module/module_lock.h"
#include "module/window_subclass.h"
#include "settings/quote_settings.h"

namespace vantry::editor {
namespace {

using testing::FakeExplorer;
using testing::FakeInspector;
using testing::FakeItem;
using testing::FakeWindows;
using testing::PumpFor;

constexpr COLORREF kPlainColour = RGB(10, 20, 30);

// Well past the wrapper's delay.
constexpr DWORD kPastTheDelay = 800;

class EditorWindowsTest : public richedit::testing::RichEditTest {
 protected:
  void SetUp() override {
    RichEditTest::SetUp();
    FakeWindows::FrameTimers().clear();
    settings_->Style("Non-quoted text").ForeColor = kPlainColour;
  }

  // What the colouring walk needs and this control lacks, for a skip.
  static std::string MissingColouring(HWND editor) {
    return MissingParagraphUnits(DocumentOf(editor));
  }
  // What RecolourInspector needs and this control lacks (ranges over the
  // whole story, formatted text copied between controls), for a skip.
  static std::string MissingRecolouring(HWND editor) {
    ComPtr<ITextRange> range = RangeOf(DocumentOf(editor), 0, 0);
    if (FAILED(range->EndOf(tomStory, tomExtend, nullptr))) {
      return "this rich edit control lacks ITextRange::EndOf by tomStory";
    }
    return MissingColouring(editor);
  }
  static COLORREF ColourAt(HWND editor, LONG position) {
    ComPtr<ITextFont> font;
    LONG colour = -1;
    if (SUCCEEDED(
            RangeOf(DocumentOf(editor), position, position + 1)->GetFont(font.GetAddressOf()))) {
      font->GetForeColor(&colour);
    }
    return static_cast<COLORREF>(colour);
  }

  std::shared_ptr<settings::QuoteSettings> settings_ = std::make_shared<settings::QuoteSettings>();
};

TEST_F(EditorWindowsTest, TheWrappersTimerColoursThePaneOnce) {
  ComPtr<FakeExplorer> explorer = MakeComObject<FakeExplorer>();
  const LONG before = module::ModuleLockCount();
  ASSERT_EQ(AttachExplorer(explorer.Get(), settings_), S_OK);
  EXPECT_GT(module::ModuleLockCount(), before);
  const HWND pane = explorer->windows().editor;
  SetText(pane, "Hello\r> quoted", ST_KEEPUNDO);
  ASSERT_TRUE(SendMessageA(pane, EM_CANUNDO, 0, 0));

  SetTimer(explorer->windows().frame, 7, 100, nullptr);  // the frame's own
  explorer->Select({MakeComObject<FakeItem>(olMail, u"0001")});
  PumpFor(kPastTheDelay);
  KillTimer(explorer->windows().frame, 7);
  // Coloured as the reading pane is: no undo step left, still read-only.
  EXPECT_FALSE(SendMessageA(pane, EM_CANUNDO, 0, 0));
  EXPECT_NE(GetWindowLongA(pane, GWL_STYLE) & ES_READONLY, 0);
  // The frame saw its own timer and never the wrapper's.
  EXPECT_FALSE(FakeWindows::FrameTimers().empty());
  for (WPARAM id : FakeWindows::FrameTimers()) EXPECT_EQ(id, 7u);

  explorer->RaiseClose();
  EXPECT_EQ(explorer->connections(), 0u);
  EXPECT_EQ(module::ModuleLockCount(), before);
  if (const std::string missing = MissingColouring(pane); !missing.empty()) {
    GTEST_SKIP() << "the pane's colours: " << missing;
  }
  EXPECT_EQ(ColourAt(pane, 0), kPlainColour);
}

TEST_F(EditorWindowsTest, AnItemThatIsNotPlainMailStopsTheTimer) {
  ComPtr<FakeExplorer> explorer = MakeComObject<FakeExplorer>();
  ASSERT_EQ(AttachExplorer(explorer.Get(), settings_), S_OK);
  const HWND pane = explorer->windows().editor;
  SetText(pane, "text", ST_KEEPUNDO);
  explorer->Select({MakeComObject<FakeItem>(olMail, u"0001")});
  explorer->Select({MakeComObject<FakeItem>(olTask, u"0002")});
  PumpFor(kPastTheDelay);
  EXPECT_TRUE(SendMessageA(pane, EM_CANUNDO, 0, 0));  // never coloured
  explorer->RaiseClose();
}

TEST_F(EditorWindowsTest, TheHookLeavesTheEditorAsTheUserLeftItOrColoursIt) {
  ComPtr<FakeInspector> inspector = MakeComObject<FakeInspector>();
  const HWND editor = inspector->windows().editor;
  SetText(editor, "Dear Ann,\r> quoted");
  const LONG before = module::ModuleLockCount();
  ASSERT_EQ(AttachInspector(inspector.Get(), settings_), S_OK);
  EXPECT_TRUE(module::IsSubclassed(editor));
  EXPECT_TRUE(module::IsSubclassed(inspector->windows().pane));
  EXPECT_NE(SendMessageA(editor, EM_GETEVENTMASK, 0, 0) & ENM_CHANGE, 0);
  PumpFor(10);  // the first recolouring
  EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), FALSE);

  CHARRANGE caret{9, 9};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
  SendMessageA(editor, WM_CHAR, '!', 0);
  PumpFor(10);
  EXPECT_EQ(TextOf(editor), u"Dear Ann,!\r> quoted");
  CHARRANGE selection{};
  SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  EXPECT_EQ(selection.cpMin, 10);
  EXPECT_EQ(selection.cpMax, 10);
  const std::string missing = MissingRecolouring(editor);
  if (!missing.empty()) {
    // The recolouring stops before it touches the editor: the keystroke
    // stays, and so does its undo step.
    SendMessageA(editor, EM_UNDO, 0, 0);
    EXPECT_EQ(TextOf(editor), u"Dear Ann,\r> quoted");
  } else {
    EXPECT_EQ(ColourAt(editor, 0), kPlainColour);
  }

  inspector->RaiseClose();
  EXPECT_EQ(inspector->connections(), 0u);
  EXPECT_EQ(module::ModuleLockCount(), before);
  if (!missing.empty()) GTEST_SKIP() << "the editor's colours: " << missing;
}

TEST_F(EditorWindowsTest, CloseGivesTheWindowsTheirProceduresBack) {
  ComPtr<FakeInspector> inspector = MakeComObject<FakeInspector>(ES_MULTILINE | ES_READONLY);
  const HWND editor = inspector->windows().editor;
  const HWND pane = inspector->windows().pane;
  const LONG_PTR editor_procedure = GetWindowLongPtrA(editor, GWLP_WNDPROC);
  const LONG_PTR pane_procedure = GetWindowLongPtrA(pane, GWLP_WNDPROC);
  ASSERT_EQ(AttachInspector(inspector.Get(), settings_), S_OK);
  EXPECT_EQ(SendMessageA(editor, EM_GETEVENTMASK, 0, 0) & ENM_CHANGE, 0);  // read-only
  EXPECT_NE(GetWindowLongPtrA(editor, GWLP_WNDPROC), editor_procedure);
  EXPECT_NE(GetWindowLongPtrA(pane, GWLP_WNDPROC), pane_procedure);
  inspector->RaiseClose();
  EXPECT_EQ(GetWindowLongPtrA(editor, GWLP_WNDPROC), editor_procedure);
  EXPECT_EQ(GetWindowLongPtrA(pane, GWLP_WNDPROC), pane_procedure);
  EXPECT_EQ(inspector->connections(), 0u);
}

}  // namespace
}  // namespace vantry::editor
