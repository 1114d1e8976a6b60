// word_document_test.cc: the Word objects as an add-in reaches them, late-
// bound by name: paragraphs, ranges, fonts with BGR colours, the selection,
// undo and UndoRecord, the saved flag and protection; and the editor window
// taking keystrokes.
#include "platform/word/word_document.h"

#include <gtest/gtest.h>

#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/thread_reset.h"
#include "platform/window/window.h"
#include "platform/word/word_window.h"
#include "support/late_bound.h"

namespace vantry::word {
namespace {

using vantry::testing::Arg;
using vantry::testing::LateBound;

ComPtr<WordDocument> Document(std::u16string_view text, const char16_t* version = u"14.0") {
  return MakeComObject<WordDocument>(MakeComObject<WordApplication>(version).Get(), text);
}

TEST(WordDocument, ParagraphsAndRangesCoverTheirMarks) {
  const ComPtr<WordDocument> doc = Document(u"> quoted\r\nmine");
  const LateBound document(doc.Get());
  const LateBound paragraphs = document.Get(u"Paragraphs");
  EXPECT_EQ(paragraphs.Long(u"Count"), 2);
  const LateBound second = paragraphs.Get(u"Item", {Arg(2)}).Get(u"Range");
  EXPECT_EQ(second.Text(u"Text"), u"mine\r");
  EXPECT_EQ(second.Long(u"Start"), 9);
  EXPECT_EQ(paragraphs.Invoke(u"Item", DISPATCH_METHOD, {Arg(3)}), DISP_E_BADINDEX);
  EXPECT_EQ(document.Get(u"Content").Text(u"Text"), u"> quoted\rmine\r");
  EXPECT_EQ(doc->BodyText(), u"> quoted\r\nmine");

  // Setting a range's text replaces it and leaves the range on the new text.
  const LateBound first = document.Get(u"Range", {Arg(0), Arg(2)});
  ASSERT_EQ(first.Put(u"Text", Arg(std::u16string_view(u">> "))), S_OK);
  EXPECT_EQ(first.Text(u"Text"), u">> ");
  EXPECT_EQ(doc->story().text(), u">> quoted\rmine\r");
  EXPECT_FALSE(doc->story().saved());
}

TEST(WordDocument, FontsReadMixedAsUndefinedAndTakeBgrColours) {
  const ComPtr<WordDocument> doc = Document(u"ab\rcd");
  const LateBound document(doc.Get());
  const LateBound font = document.Get(u"Range", {Arg(0), Arg(1)}).Get(u"Font");
  constexpr LONG kBlue = 0xFF0000;  // wdColorBlue: blue in the high byte
  ASSERT_EQ(font.Put(u"Color", Arg(kBlue)), S_OK);
  ASSERT_EQ(font.Put(u"Name", Arg(std::u16string_view(u"Courier New"))), S_OK);
  ASSERT_EQ(font.Put(u"Size", Arg(10.5f)), S_OK);
  EXPECT_EQ(font.Long(u"Color"), kBlue);
  EXPECT_EQ(font.Text(u"Name"), u"Courier New");
  EXPECT_EQ(doc->story().FormatAt(0).size, 10.5f);
  const LateBound whole = document.Get(u"Content").Get(u"Font");
  EXPECT_EQ(whole.Long(u"Color"), wdUndefined);
  EXPECT_EQ(whole.Text(u"Name"), u"");
  EXPECT_EQ(whole.Long(u"Size"), wdUndefined);
  EXPECT_EQ(font.Put(u"Size", Arg(0.0f)), E_INVALIDARG);
}

TEST(WordDocument, UndoRecordGroupsChangesFromWord2010On) {
  const ComPtr<WordDocument> doc = Document(u"text");
  const LateBound document(doc.Get());
  const LateBound record = document.Get(u"Application").Get(u"UndoRecord");
  ASSERT_EQ(record.Call(u"StartCustomRecord", {Arg(std::u16string_view(u"Colouring"))}), S_OK);
  ASSERT_EQ(record.Call(u"StartCustomRecord"), S_OK);
  EXPECT_EQ(record.Long(u"CustomRecordLevel"), 2);
  LONG undone = -1;
  EXPECT_EQ(document.Call(u"Undo", {}, &undone), S_OK);
  EXPECT_EQ(undone, 0);  // Word undoes nothing while it records
  document.Get(u"Range", {Arg(0), Arg(1)}).Put(u"Text", Arg(std::u16string_view(u"T")));
  document.Get(u"Content").Get(u"Font").Put(u"Color", Arg(0x008000));
  record.Call(u"EndCustomRecord");
  EXPECT_EQ(record.Long(u"IsRecordingCustomRecord"), -1);
  record.Call(u"EndCustomRecord");
  EXPECT_EQ(record.Long(u"IsRecordingCustomRecord"), 0);
  EXPECT_EQ(doc->story().undo_steps(), 1u);
  EXPECT_EQ(doc->story().NextUndoName(), u"Colouring");
  EXPECT_EQ(document.Call(u"Undo", {}, &undone), S_OK);
  EXPECT_EQ(undone, -1);
  EXPECT_EQ(doc->story().text(), u"text\r");

  // Word 2007 has none.
  const ComPtr<WordDocument> old = Document(u"text", u"12.0");
  EXPECT_EQ(
      LateBound(old.Get()).Get(u"Application").Invoke(u"UndoRecord", DISPATCH_PROPERTYGET, {}),
      DISP_E_UNKNOWNNAME);
}

TEST(WordDocument, SavedProtectionAndSelection) {
  const ComPtr<WordDocument> doc = Document(u"hello");
  const LateBound document(doc.Get());
  EXPECT_EQ(document.Long(u"Saved"), -1);
  EXPECT_EQ(document.Long(u"ProtectionType"), wdNoProtection);
  const LateBound selection = document.Get(u"ActiveWindow").Get(u"Selection");
  ASSERT_EQ(selection.Call(u"SetRange", {Arg(5), Arg(5)}), S_OK);
  ASSERT_EQ(selection.Call(u"TypeText", {Arg(std::u16string_view(u"!"))}), S_OK);
  EXPECT_EQ(selection.Long(u"Start"), 6);
  EXPECT_EQ(document.Long(u"Saved"), 0);
  ASSERT_EQ(document.Put(u"Saved", Arg(true)), S_OK);
  EXPECT_TRUE(doc->story().saved());

  ASSERT_EQ(document.Call(u"Protect",
                          {Arg(wdAllowOnlyReading), Arg(false), Arg(std::u16string_view(u"pw"))}),
            S_OK);
  EXPECT_EQ(document.Get(u"Content").Put(u"Text", Arg(std::u16string_view(u"x"))), E_ACCESSDENIED);
  EXPECT_EQ(document.Call(u"Unprotect"), E_ACCESSDENIED);  // the wrong password
  ASSERT_EQ(document.Call(u"Unprotect", {Arg(std::u16string_view(u"pw"))}), S_OK);
  EXPECT_EQ(document.Long(u"ProtectionType"), wdNoProtection);
  EXPECT_EQ(doc->story().text(), u"hello!\r");
}

class WordWindowTest : public ::testing::Test {
 protected:
  ~WordWindowTest() override { window::ResetThreadWindowState(); }
};

TEST_F(WordWindowTest, TakesWhatIsTyped) {
  ASSERT_TRUE(RegisterWordWindowClass());
  const ComPtr<WordDocument> doc = Document(u"");
  HWND editor = CreateWordWindow(nullptr, doc.Get(), WS_VISIBLE);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(DocumentOfWindow(editor), doc.Get());
  SetFocus(editor);
  ASSERT_TRUE(window::TypeText("> hi\nyou"));
  window::TypeKey(VK_BACK);
  window::PumpMessages();
  EXPECT_EQ(doc->story().text(), u"> hi\ryo\r");
  window::TypeShortcut({VK_CONTROL, 'Z'});
  window::PumpMessages();
  EXPECT_EQ(doc->story().text(), u"\r");
  window::TypeShortcut({VK_CONTROL, 'Y'});
  window::PumpMessages();
  EXPECT_EQ(doc->story().text(), u"> hi\ryo\r");
  DestroyWindow(editor);
  EXPECT_EQ(DocumentOfWindow(editor), nullptr);
}

}  // namespace
}  // namespace vantry::word
