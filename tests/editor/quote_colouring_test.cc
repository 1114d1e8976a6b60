#include <gtest/gtest.h>

#include "platform/com/com_bstr.h"
#include "platform/richedit/richedit_test_support.h"
#include "settings/quote_settings.h"

namespace vantry::settings {
namespace {

using richedit::testing::RichEditTest;

TEST(StyleForLine, LevelsToElements) {
  struct {
    std::u16string_view line;
    std::int32_t high_quoting_level;
    const char* element;
  } const cases[] = {
      {u"> > word of text\r", 1, "Quoting Level2"},
      {u"plain text\r", 1, "Non-quoted text"},
      {u">>>>>>> seven\r", 1, "Quoting Level5"},
      {u">>>>>>> seven\r", 0, "Quoting Level6"},
      {u">>>>>>>> eight\r", 1, "Quoting Level6"},
      {u">>>>>>>> eight\r", 0, "Quoting Level6"},
  };
  for (const auto& c : cases) {
    QuoteSettings settings;
    settings.HighQuotingLevel = c.high_quoting_level;
    EXPECT_EQ(&settings.StyleForLine(c.line), &settings.Style(c.element)) << c.element;
  }
}

class QuoteColouringTest : public RichEditTest {
 protected:
  void SetUp() override {
    RichEditTest::SetUp();
    editor_ = MakeEditor();
    document_ = DocumentOf(editor_);
    settings_.Style("Non-quoted text") = {"Arial", 12, RGB(1, 2, 3)};
    settings_.Style("Quoting Level1") = {"Courier New", 9, RGB(0, 0, 200)};
    settings_.Style("Quoting Level2") = {"Times New Roman", 11, RGB(0, 150, 0)};
  }

  // Font name, size and colour of the character at `position`.
  ElementStyle FontAt(LONG position) {
    ComPtr<ITextRange> range = RangeOf(document_, position, position + 1);
    ComPtr<ITextFont> font;
    EXPECT_EQ(range->GetFont(font.GetAddressOf()), S_OK);
    ComBstr name;
    font->GetName(name.ReleaseAndGetAddressOf());
    float size = 0;
    font->GetSize(&size);
    LONG colour = 0;
    font->GetForeColor(&colour);
    std::string ansi(name.View().begin(), name.View().end());
    return {ansi, size, static_cast<COLORREF>(colour)};
  }

  QuoteSettings settings_;
  HWND editor_ = nullptr;
  ComPtr<ITextDocument> document_;
};

TEST_F(QuoteColouringTest, EveryParagraphGetsTheStyleOfItsLevel) {
  SKIP_WITHOUT_PARAGRAPH_UNITS(document_);
  SetText(editor_, "plain\r> one\r> > two\r\rlast");
  settings_.KeepDefaultFont = false;
  ASSERT_EQ(settings_.ColourDocument(document_.Get()), S_OK);
  EXPECT_EQ(FontAt(0), settings_.Style("Non-quoted text"));
  EXPECT_EQ(FontAt(5), settings_.Style("Non-quoted text"));  // the paragraph mark too
  EXPECT_EQ(FontAt(8), settings_.Style("Quoting Level1"));
  EXPECT_EQ(FontAt(14), settings_.Style("Quoting Level2"));
  EXPECT_EQ(FontAt(20), settings_.Style("Non-quoted text"));  // the empty paragraph
  EXPECT_EQ(FontAt(22), settings_.Style("Non-quoted text"));
}

TEST_F(QuoteColouringTest, KeepDefaultFontChangesOnlyColours) {
  SKIP_WITHOUT_PARAGRAPH_UNITS(document_);
  SetText(editor_, "plain\r> one");
  const ElementStyle before = FontAt(8);
  settings_.KeepDefaultFont = true;
  ASSERT_EQ(settings_.ColourDocument(document_.Get()), S_OK);
  const ElementStyle after = FontAt(8);
  EXPECT_EQ(after.FontName, before.FontName);
  EXPECT_EQ(after.FontSize, before.FontSize);
  EXPECT_EQ(after.ForeColor, RGB(0, 0, 200));
}

TEST_F(QuoteColouringTest, HeaderBlockIsReplacedOnlyWhenAskedFor) {
  SKIP_WITHOUT_PARAGRAPH_UNITS(document_);
  const std::string text =
      "Thanks.\r"
      "> -----Original Message-----\r"
      "> From: Ann <ann@x.example>\r"
      "> \r"
      "> > older";
  for (std::int32_t reformat : {0, 1}) {
    SetText(editor_, text);
    settings_.ReformatOutlookHeader = reformat;
    ASSERT_EQ(settings_.ColourDocument(document_.Get()), S_OK);
    if (reformat == 0) {
      EXPECT_EQ(TextOf(editor_), u"Thanks.\r> -----Original Message-----\r> From: Ann "
                                 u"<ann@x.example>\r> \r> > older");
    } else {
      EXPECT_EQ(TextOf(editor_), u"Thanks.\r> Ann <ann@x.example> wrote:\r> > older");
      EXPECT_EQ(FontAt(10).ForeColor, RGB(0, 0, 200));  // the attribution is coloured too
    }
    EXPECT_EQ(FontAt(TextOf(editor_).size() - 1).ForeColor, RGB(0, 150, 0));
  }
}

// The text a header block leaves standing is coloured by its own level:
// a line that ends in dashes, the attribution, a text line right after the
// fields, and a header line without fields.
TEST_F(QuoteColouringTest, TextBesideAHeaderBlockKeepsItsColour) {
  SKIP_WITHOUT_PARAGRAPH_UNITS(document_);
  SetText(editor_,
          "Notes -----Original Message-----\r> -----Original Message-----\r"
          "> From: Ann <ann@x.example>\r> > see below\r-----Original Message-----\r> > older");
  ASSERT_EQ(settings_.ColourDocument(document_.Get()), S_OK);
  const std::u16string text = TextOf(editor_);
  ASSERT_EQ(text, u"Notes -----Original Message-----\r> Ann <ann@x.example> wrote:\r"
                  u"> > see below\r-----Original Message-----\r> > older");
  EXPECT_EQ(FontAt(0).ForeColor, RGB(1, 2, 3));
  EXPECT_EQ(FontAt(text.find(u"Ann")).ForeColor, RGB(0, 0, 200));
  EXPECT_EQ(FontAt(text.find(u"see below")).ForeColor, RGB(0, 150, 0));
  EXPECT_EQ(FontAt(text.rfind(u"-----")).ForeColor, RGB(1, 2, 3));
}

TEST_F(QuoteColouringTest, EditorWindowKeepsItsStateAndNoUndoStep) {
  SKIP_WITHOUT_PARAGRAPH_UNITS(document_);
  for (DWORD read_only : {DWORD{0}, DWORD{ES_READONLY}}) {
    for (WPARAM modified : {0, 1}) {
      HWND editor = MakeEditor(ES_MULTILINE | read_only, "");
      SendMessageA(editor, EM_SETREADONLY, 0, 0);
      SetText(editor, "plain\r> quoted");
      SendMessageA(editor, EM_SETREADONLY, read_only != 0, 0);
      SendMessageA(editor, EM_SETMODIFY, modified, 0);
      settings_.ColourEditorWindow(editor);
      EXPECT_EQ((GetWindowLongPtrA(editor, GWL_STYLE) & ES_READONLY) != 0, read_only != 0);
      EXPECT_EQ(SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0, modified != 0);
      EXPECT_FALSE(SendMessageA(editor, EM_CANUNDO, 0, 0));
      ComPtr<ITextDocument> document = DocumentOf(editor);
      ComPtr<ITextRange> range = RangeOf(document, 7, 8);
      ComPtr<ITextFont> font;
      range->GetFont(font.GetAddressOf());
      LONG colour = 0;
      font->GetForeColor(&colour);
      EXPECT_EQ(static_cast<COLORREF>(colour), RGB(0, 0, 200));
      DestroyWindow(editor);
    }
  }
}

TEST_F(QuoteColouringTest, WindowWithoutDocumentIsLeftAlone) {
  HWND plain = CreateWindowExA(0, richedit::testing::ParentClass(), "", 0, 0, 0, 10, 10, nullptr,
                               nullptr, nullptr, nullptr);
  settings_.ColourEditorWindow(plain);  // answers nothing; must not fail
  EXPECT_TRUE(IsWindow(plain));
}

}  // namespace
}  // namespace vantry::settings
