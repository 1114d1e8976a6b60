// inspector_hook_test.cc: opened plain-text messages coloured at attach and
// after every change, with the selection, the zoom and the modified flag
// kept, through the Outlook host.
#include "editor/inspector_hook.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/editor_host_test_support.h"
#include "module/module_lock.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/richedit/keystrokes.h"
#include "platform/richedit/richedit.h"
#include "platform/window/focus.h"

namespace vantry::editor {
namespace {

using outlook::EditorText;
using outlook::Inspector;
using outlook::ItemOrigin;
using outlook::MailMessage;
using outlook::OutlookItem;
using outlook::testing::PlainMessage;
using testing::kLevel1Colour;
using testing::kPlainColour;
using testing::MessageSpy;

// Opens messages in the host's windows, where the hook is attached as each one appears, and edits
// them by keyboard. The options go to the host in the constructor, so a derived fixture can choose
// another editor.
class InspectorHookTest : public testing::EditorHostTest {
 protected:
  explicit InspectorHookTest(outlook::HostOptions options = {})
      : EditorHostTest(std::move(options)) {}
  void SetUp() override {
    AttachToNewWindows();
    // With both symbols set, a line starting with '#' counts as quoted just like one starting with
    // '>', so quoting can be typed and not only loaded.
    settings_->QuotingSymbols = ">#";  // '#' is typed with Shift+3
  }

  Inspector* Display(ComPtr<OutlookItem> item) {
    // The fixture keeps a reference to each displayed item, so the bare Inspector pointer returned
    // here does not depend on the caller holding the item.
    items_.push_back(item);
    EXPECT_EQ(host_.app().DisplayItem(item.Get()), S_OK);
    return item->inspector();
  }
  Inspector* Compose(std::u16string body, OlBodyFormat format = olFormatPlain) {
    MailMessage message;
    message.body = std::move(body);
    return Display(host_.app().MakeItem(std::move(message), ItemOrigin::Composed, format));
  }
  Inspector* Receive(MailMessage message) {
    return Display(host_.app().MakeItem(std::move(message), ItemOrigin::Received));
  }
  // Puts the caret at `position` and types `text` on the keyboard, into the
  // editor that has the focus.
  void TypeAt(HWND editor, LONG position, std::string_view text) {
    CHARRANGE caret{position, position};
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    // The keys go to whichever window has the focus, not to `editor` as such. Without this check a
    // lost focus would show up only as a puzzling text mismatch later.
    ASSERT_EQ(GetFocus(), editor);
    ASSERT_TRUE(host_.TypeText(text));
  }

  std::vector<ComPtr<OutlookItem>> items_;
};

TEST_F(InspectorHookTest, AnOpenedMessageIsColouredOnceTheLoopRunsAndStaysUnmodified) {
  struct Case {
    const char* what;
    Inspector* inspector;
    bool read_only;
  };
  const Case cases[] = {
      {"received", Receive(PlainMessage(u"Lunch", u"Hi Bob,\r\n> quoted\r\n")), true},
      {"composed", Compose(u"Hi Bob,\r\n> quoted\r\n"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND editor = c.inspector->body_editor();
    EXPECT_NE(ColourAt(editor, 0), kPlainColour);  // not before the loop runs
  }
  // Both messages were displayed while the table above was built, so both attaches have already
  // reported success, although no colouring has happened yet.
  EXPECT_EQ(attached_, (std::vector<HRESULT>{S_OK, S_OK}));
  host_.RunMessageLoop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND editor = c.inspector->body_editor();
    // The text has two line ends and therefore three paragraphs: the greeting, the quoted line and
    // an empty last one, which counts as plain.
    EXPECT_EQ(ParagraphColours(editor),
              (std::vector<COLORREF>{kPlainColour, kLevel1Colour, kPlainColour}));
    EXPECT_EQ(EditorText(editor), u"Hi Bob,\r\n> quoted\r\n");
    // Colouring replaces the text of the editor, which must not make an untouched message look
    // edited.
    EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), FALSE);
    EXPECT_EQ((GetWindowLongA(editor, GWL_STYLE) & ES_READONLY) != 0, c.read_only);
    // A read-only editor is not asked for its changes.
    EXPECT_EQ((SendMessageA(editor, EM_GETEVENTMASK, 0, 0) & ENM_CHANGE) != 0, !c.read_only);
  }
}

TEST_F(InspectorHookTest, EveryKeystrokeRecoloursOnceKeepingSelectionAndZoom) {
  MessageSpy spy;
  // Set before Compose, because the hook is attached while the message is being displayed.
  // Installed any later, the spy could miss the first recolouring.
  before_inspector = [&](Inspector* inspector) { spy.Install(inspector->body_editor()); };
  HWND editor = Compose(u"Dear Ann,")->body_editor();
  host_.RunMessageLoop();
  EXPECT_EQ(spy.Count(EM_SETTEXTEX), 1u);  // the recolouring at attach
  // 3/2 is a zoom of 150 per cent, set after the first recolouring so that only the later ones can
  // disturb it.
  ASSERT_TRUE(SendMessageA(editor, EM_SETZOOM, 3, 2));

  // Four keystrokes: Return, '#', a space and 'a'. With the recolouring at attach that makes 1 + 4
  // = 5 replacements. A hook that reacted to its own replacement would count more.
  TypeAt(editor, 9, "\r# a");
  EXPECT_EQ(EditorText(editor), u"Dear Ann,\r\n# a");
  EXPECT_EQ(ParagraphColours(editor), (std::vector<COLORREF>{kPlainColour, kLevel1Colour}));
  EXPECT_EQ(spy.Count(EM_SETTEXTEX), 5u);  // one per keystroke
  CHARRANGE selection = SelectionOf(editor);
  // Typing began at 9 and added four characters. The rich edit control counts a paragraph break as
  // one position, although the text read back holds "\r\n", so the caret is at 13 and not at 14.
  EXPECT_EQ(selection.cpMin, 13);
  EXPECT_EQ(selection.cpMax, 13);
  int numerator = 0, denominator = 0;
  SendMessageA(editor, EM_GETZOOM, reinterpret_cast<WPARAM>(&numerator),
               reinterpret_cast<LPARAM>(&denominator));
  EXPECT_EQ(numerator, 3);
  EXPECT_EQ(denominator, 2);

  // Typing in the middle: the caret stays behind the typed character.
  TypeAt(editor, 4, "!");
  EXPECT_EQ(EditorText(editor), u"Dear! Ann,\r\n# a");
  selection = SelectionOf(editor);
  EXPECT_EQ(selection.cpMin, 5);
  EXPECT_EQ(selection.cpMax, 5);
  EXPECT_EQ(ParagraphColours(editor), (std::vector<COLORREF>{kPlainColour, kLevel1Colour}));
  // The user has typed by now, so the flag must be set. The hook keeps the flag as it finds it and
  // does not simply clear it after each replacement.
  EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), TRUE);
}

// Former fault: when the first recolouring was skipped (the editor not yet
// visible), the next one, after the user's first edit, cleared the modified
// flag, so Outlook would close the message without asking to save it.
TEST_F(InspectorHookTest, AnEditAfterASkippedFirstRecolouringStaysModified) {
  MailMessage message;
  message.body = u"Dear Ann,";
  ComPtr<OutlookItem> item = host_.app().MakeItem(std::move(message), ItemOrigin::Composed);
  ComPtr<Inspector> inspector;
  ASSERT_EQ(host_.app().InspectorFor(item.Get(), &inspector), S_OK);  // made, not shown
  host_.RunMessageLoop();  // the recolouring at attach finds the editor hidden
  HWND editor = inspector->body_editor();
  ASSERT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), FALSE);
  inspector->Show();
  TypeAt(editor, 9, "!");
  EXPECT_EQ(EditorText(editor), u"Dear Ann,!");
  EXPECT_EQ(ParagraphColours(editor), std::vector<COLORREF>{kPlainColour});  // it ran
  EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), TRUE);
  inspector->Close(olDiscard);
}

// Former fault: with the hook, every keystroke was an undo step of its own
// (typing "hello world" took eleven undos), nothing could be redone (the
// recolouring after an undo replaced what was left, emptying the redo
// stack), and after undoing a Delete or Backspace the caret landed one or
// two places early. The same keys go to a hooked editor and to a bare one
// with the same text; after each, the text, the selection and what can be
// undone and redone must be the same, and the hooked text coloured.
TEST_F(InspectorHookTest, UndoAndRedoWorkAsWithoutTheHook) {
  const char16_t kBody[] = u"Dear Ann,\r> quoted";
  HWND hooked = Compose(u"Dear Ann,\r\n> quoted")->body_editor();
  host_.RunMessageLoop();
  HWND bare = CreateWindowExA(0, RICHEDIT_CLASSA, "", ES_MULTILINE | WS_VISIBLE, 0, 0, 100, 100,
                              nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(bare, nullptr);
  outlook::SetEditorText(bare, kBody);
  SendMessageA(bare, EM_EMPTYUNDOBUFFER, 0, 0);

  const auto keys = [](std::u16string_view typed) {
    return [typed](HWND editor) { richedit::TypeKeys(editor, typed); };
  };
  const auto message = [](UINT sent, WPARAM wParam = 0) {
    return [sent, wParam](HWND editor) { SendMessageA(editor, sent, wParam, 0); };
  };
  const auto caret = [](LONG position) {
    return [position](HWND editor) {
      CHARRANGE at{position, position};
      SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&at));
    };
  };
  struct Step {
    const char* what;
    std::function<void(HWND)> act;
    const char16_t* text = nullptr;  // what both editors show then, where it tells
  };
  const Step steps[] = {
      {"caret at the end", caret(19)},
      {"a typing run", keys(u"\rhello world")},
      {"undo", message(WM_UNDO), u"Dear Ann,\r\n> quoted"},
      {"redo", message(EM_REDO), u"Dear Ann,\r\n> quoted\r\nhello world"},
      {"undo again", message(EM_UNDO)},
      {"redo again", message(EM_REDO)},
      {"Backspaces in the run", keys(u"\b\b\bx")},
      {"a caret move ends the run", message(WM_KEYDOWN, VK_LEFT)},
      {"a second run", keys(u"> y")},
      {"Delete", keys(u"\x7f")},
      {"Backspace, a run of its own", keys(u"\b\b")},
      {"undo the Backspaces", message(WM_UNDO)},
      {"undo the Delete", message(WM_UNDO)},
      {"undo the second run", message(WM_UNDO)},
      {"redo it", message(EM_REDO)},
      {"EM_STOPGROUPTYPING ends the run", message(EM_STOPGROUPTYPING)},
      {"caret in the quote", caret(12)},
      {"typing in the middle", keys(u"z")},
      {"and more, after a stop", keys(u"zz")},
      {"undo all", [](HWND editor) { while (SendMessageA(editor, WM_UNDO, 0, 0)) {} }},
      {"redo all", [](HWND editor) { while (SendMessageA(editor, EM_REDO, 0, 0)) {} }},
      {"undo once", message(WM_UNDO)},
      {"a new run drops the redo", keys(u"!")},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(hooked);
    step.act(bare);
    const std::u16string text = EditorText(bare);
    ASSERT_EQ(EditorText(hooked), text);
    if (step.text != nullptr) {
      EXPECT_EQ(text, step.text);
    }
    EXPECT_EQ(SelectionOf(hooked).cpMin, SelectionOf(bare).cpMin);
    EXPECT_EQ(SelectionOf(hooked).cpMax, SelectionOf(bare).cpMax);
    EXPECT_EQ(SendMessageA(hooked, EM_CANUNDO, 0, 0), SendMessageA(bare, EM_CANUNDO, 0, 0));
    EXPECT_EQ(SendMessageA(hooked, EM_CANREDO, 0, 0), SendMessageA(bare, EM_CANREDO, 0, 0));
    // Every paragraph in its level's colour.
    std::vector<COLORREF> levels;
    for (std::size_t at = 0; at <= text.size();) {
      levels.push_back(text.compare(at, 1, u">") == 0 ? kLevel1Colour : kPlainColour);
      const std::size_t end = text.find(u"\r\n", at);
      at = end == std::u16string::npos ? text.size() + 1 : end + 2;
    }
    EXPECT_EQ(ParagraphColours(hooked), levels);
  }
  DestroyWindow(bare);
}

// The replacement refused: the user's keystroke stays, as typed, with the
// caret behind it.
TEST_F(InspectorHookTest, AFailedReplacementLeavesTheEditorAsTheUserLeftIt) {
  MessageSpy spy;
  before_inspector = [&](Inspector* inspector) { spy.Install(inspector->body_editor()); };
  HWND editor = Compose(u"Dear Ann,")->body_editor();
  host_.RunMessageLoop();
  // EM_SETTEXTEX returns 0 when it fails. The answer is queued only after the loop has run, so the
  // colouring at attach succeeds and the one after the keystroke is refused.
  spy.answers.push_back({EM_SETTEXTEX, 0});
  TypeAt(editor, 9, "!");
  // One replacement at attach and one refused attempt after the keystroke. The hook does not try
  // again.
  EXPECT_EQ(spy.Count(EM_SETTEXTEX), 2u);
  EXPECT_EQ(EditorText(editor), u"Dear Ann,!");
  EXPECT_EQ(SelectionOf(editor).cpMin, 10);
  EXPECT_EQ(SelectionOf(editor).cpMax, 10);
  EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0), TRUE);
  // Its undo step is the keystroke's, as if no hook had acted.
  SendMessageA(editor, EM_UNDO, 0, 0);
  EXPECT_EQ(EditorText(editor), u"Dear Ann,");
}

TEST_F(InspectorHookTest, OnlyThePlainTextEditorGetsAHook) {
  MailMessage html = PlainMessage(u"News", u"html text");
  html.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 x}");
  MailMessage rich = PlainMessage(u"Rich", u"");
  rich.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi rich\\par}");
  const LONG before = module::ModuleLockCount();
  Inspector* inspectors[] = {Receive(html), Receive(rich), Compose(u"x", olFormatHTML)};
  EXPECT_EQ(attached_, (std::vector<HRESULT>{S_FALSE, S_FALSE, S_FALSE}));
  for (Inspector* inspector : inspectors) {
    EXPECT_FALSE(module::IsSubclassed(inspector->editor_window()));
    EXPECT_EQ(inspector->EventConnectionCount(), 0u);
  }
  EXPECT_EQ(module::ModuleLockCount(), before);
}

// The same fixture with Word as the editor for composed messages.
class WordInspectorHookTest : public InspectorHookTest {
 protected:
  static outlook::HostOptions Word() {
    outlook::HostOptions options;
    options.compose_editor = olEditorWord;
    return options;
  }
  WordInspectorHookTest() : InspectorHookTest(Word()) {}
};

// The message is plain text here, so it is the editor type alone that rules out the hook.
TEST_F(WordInspectorHookTest, TheWordEditorGetsNoHook) {
  Inspector* inspector = Compose(u"x");
  EXPECT_EQ(inspector->editor_type(), olEditorWord);
  EXPECT_EQ(attached_, std::vector<HRESULT>{S_FALSE});
  EXPECT_EQ(inspector->EventConnectionCount(), 0u);
}

TEST_F(InspectorHookTest, AnEditorWithAHookGetsNoSecondOne) {
  MessageSpy spy;
  before_inspector = [&](Inspector* inspector) { spy.Install(inspector->body_editor()); };
  Inspector* inspector = Compose(u"Dear Ann,");
  const LONG attached = module::ModuleLockCount();
  EXPECT_EQ(AttachInspector(inspector, settings_), S_FALSE);
  EXPECT_EQ(module::ModuleLockCount(), attached);
  EXPECT_EQ(inspector->EventConnectionCount(), 1u);
  host_.RunMessageLoop();
  TypeAt(inspector->body_editor(), 9, "!");
  EXPECT_EQ(spy.Count(EM_SETTEXTEX), 2u);
}

TEST_F(InspectorHookTest, CloseDetachesEverything) {
  const LONG before = module::ModuleLockCount();
  WNDPROC editor_procedure = nullptr;
  WNDPROC parent_procedure = nullptr;
  before_inspector = [&](Inspector* inspector) {
    editor_procedure =
        reinterpret_cast<WNDPROC>(GetWindowLongPtrA(inspector->body_editor(), GWLP_WNDPROC));
    parent_procedure = reinterpret_cast<WNDPROC>(
        GetWindowLongPtrA(GetParent(inspector->body_editor()), GWLP_WNDPROC));
  };
  Inspector* inspector = Compose(u"Dear Ann,");
  ComPtr<Inspector> keep(inspector);
  HWND editor = inspector->body_editor();
  EXPECT_GT(module::ModuleLockCount(), before);
  host_.RunMessageLoop();
  // Seen by a sink connected after the hook's, while the windows exist.
  bool checked = false;
  std::vector<std::string> log;
  Listen(inspector, DIID_InspectorEvents, "i", &log)->on_event = [&](DISPID, DISPPARAMS*) {
    checked = true;
    EXPECT_EQ(inspector->EventConnectionCount(), 1u);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(editor, GWLP_WNDPROC)), editor_procedure);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(GetParent(editor), GWLP_WNDPROC)),
              parent_procedure);
  };
  ASSERT_EQ(inspector->Close(olDiscard), S_OK);
  EXPECT_TRUE(checked);
  EXPECT_EQ(module::ModuleLockCount(), before);
}

TEST_F(InspectorHookTest, AClosedInspectorCannotBeHooked) {
  Inspector* inspector = Compose(u"x");
  ComPtr<Inspector> keep(inspector);
  ASSERT_EQ(inspector->Close(olDiscard), S_OK);
  const LONG before = module::ModuleLockCount();
  EXPECT_EQ(AttachInspector(inspector, settings_), E_FAIL);  // it has no window now
  EXPECT_EQ(inspector->EventConnectionCount(), 0u);
  EXPECT_EQ(module::ModuleLockCount(), before);
}

}  // namespace
}  // namespace vantry::editor
