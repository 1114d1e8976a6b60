// The Appearance dialog, used as a person uses it.
#include "settings_ui/appearance_dialog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialogs_test_support.h"
#include "platform/gdi/gdi.h"
#include "resources/resource_ids.h"
#include "settings_ui/color_table.h"
#include "settings_ui/header_format_dialog.h"

namespace vantry::settings::testing {
namespace {

constexpr COLORREF kLevel5 = RGB(125, 158, 192);
constexpr COLORREF kLevel6 = RGB(104, 131, 139);

class AppearanceDialogTest : public SettingsDialogTest<AppearanceDialog> {
 protected:
  // The colour the sample shows a line in.
  static COLORREF SampleColour(const DialogHand& dialog, const std::string& line) {
    const gdi::Recording drawn = window::CaptureWindow(dialog.Control(IDC_APPEARANCE_SAMPLE));
    const gdi::DrawOp* text = DrawnText(drawn, line);
    EXPECT_NE(text, nullptr) << line;
    return text == nullptr ? CLR_INVALID : text->colour;
  }
  static std::string SampleFont(const DialogHand& dialog, const std::string& line) {
    const gdi::Recording drawn = window::CaptureWindow(dialog.Control(IDC_APPEARANCE_SAMPLE));
    const gdi::DrawOp* text = DrawnText(drawn, line);
    return text == nullptr ? "" : text->font.lfFaceName;
  }
};

TEST_F(AppearanceDialogTest, OpensWithTheDefaultsShown) {
  person_.Then([](DialogHand& dialog) {
    EXPECT_EQ(dialog.Text(IDC_APPEARANCE_ELEMENT), "Non-quoted text");
    // Courier New is not installed here: the list names it all the same.
    EXPECT_EQ(dialog.Text(IDC_APPEARANCE_FONT), "Courier New");
    EXPECT_EQ(dialog.Text(IDC_APPEARANCE_SIZE), "10");
    EXPECT_EQ(dialog.SelectedData(IDC_APPEARANCE_COLOR), RGB(0, 0, 0));
    EXPECT_TRUE(dialog.Checked(IDC_APPEARANCE_KEEP_DEFAULT_FONT));
    EXPECT_FALSE(dialog.Enabled(IDC_APPEARANCE_FONT));
    EXPECT_FALSE(dialog.Enabled(IDC_APPEARANCE_SIZE));
    EXPECT_TRUE(dialog.Checked(IDC_APPEARANCE_CYCLE));
    EXPECT_FALSE(dialog.Checked(IDC_APPEARANCE_USE_LAST));
    // The element list holds the seven names, the colour list the 40 colours.
    EXPECT_EQ(SendMessageA(dialog.Control(IDC_APPEARANCE_ELEMENT), CB_GETCOUNT, 0, 0), 7);
    HWND colours = dialog.Control(IDC_APPEARANCE_COLOR);
    ASSERT_EQ(SendMessageA(colours, CB_GETCOUNT, 0, 0), 40);
    for (WPARAM i = 0; i < 40; ++i) {
      EXPECT_EQ(static_cast<COLORREF>(SendMessageA(colours, CB_GETITEMDATA, i, 0)), ColorTable[i]);
    }
    dialog.Escape();
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_TRUE(person_.done());
}

TEST_F(AppearanceDialogTest, TheSampleShowsHowDeepLevelsAreStyled) {
  person_.Then([this](DialogHand& dialog) {
    EXPECT_EQ(SampleColour(dialog, ">Quoting Level 1"), RGB(0, 0, 255));
    EXPECT_EQ(SampleColour(dialog, ">>>>>>>Quoting Level 7"), kLevel5);
    EXPECT_EQ(SampleColour(dialog, ">>>>>>>>Quoting Level 8"), kLevel6);
    dialog.Click(IDC_APPEARANCE_USE_LAST);
    EXPECT_EQ(settings_.HighQuotingLevel, 0);
    EXPECT_EQ(SampleColour(dialog, ">>>>>>>Quoting Level 7"), kLevel6);
    EXPECT_EQ(SampleColour(dialog, ">>>>>>>>Quoting Level 8"), kLevel6);
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_NE(Stored().find("\"HighQuotingLevel\"=dword:00000000"), std::string::npos);
}

TEST_F(AppearanceDialogTest, ChangesGoIntoTheRecordAtOnceAndOkSavesThem) {
  person_.Then([this](DialogHand& dialog) {
    dialog.Pick(IDC_APPEARANCE_ELEMENT, "Quoting Level2");
    EXPECT_EQ(dialog.SelectedData(IDC_APPEARANCE_COLOR), RGB(0, 147, 0));
    dialog.PickData(IDC_APPEARANCE_COLOR, RGB(255, 0, 0));
    EXPECT_EQ(settings_.Style("Quoting Level2").ForeColor, RGB(255, 0, 0));
    EXPECT_EQ(SampleColour(dialog, ">>Quoting Level 2"), RGB(255, 0, 0));
    dialog.Check(IDC_APPEARANCE_KEEP_DEFAULT_FONT, false);
    dialog.Pick(IDC_APPEARANCE_FONT, "DejaVu Sans Mono");
    dialog.Type(IDC_APPEARANCE_SIZE, "14");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  const std::string stored = Stored();
  const std::size_t level2 = stored.find(ElementKey("Quoting Level2"));
  ASSERT_NE(level2, std::string::npos);
  const std::string section = stored.substr(level2, stored.find("\n[", level2 + 1) - level2);
  EXPECT_NE(section.find("\"FontName\"=sz:\"DejaVu Sans Mono\""), std::string::npos) << section;
  EXPECT_NE(section.find("\"FontSize\"=dword:0000000e"), std::string::npos) << section;
  EXPECT_NE(section.find("\"ForeColor\"=dword:000000ff"), std::string::npos) << section;
  EXPECT_NE(stored.find("\"KeepDefaultFont\"=dword:00000000"), std::string::npos);

  // Opened again, the dialog shows what was saved.
  QuoteSettings reloaded;
  settings_ = reloaded;
  person_.Then([](DialogHand& dialog) {
    dialog.Pick(IDC_APPEARANCE_ELEMENT, "Quoting Level2");
    EXPECT_EQ(dialog.Text(IDC_APPEARANCE_FONT), "DejaVu Sans Mono");
    EXPECT_EQ(dialog.Text(IDC_APPEARANCE_SIZE), "14");
    EXPECT_TRUE(dialog.Enabled(IDC_APPEARANCE_FONT));
    dialog.Escape();
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(AppearanceDialogTest, UncheckingKeepDefaultFontEnablesTheFontControlsWithoutRecolouring) {
  settings_.Style("Non-quoted text").FontName = "DejaVu Serif";
  person_.Then([this](DialogHand& dialog) {
    const std::string line = "This is a sample message showing your coloring settings.";
    const std::string before = SampleFont(dialog, line);
    EXPECT_NE(before, "DejaVu Serif");
    dialog.Check(IDC_APPEARANCE_KEEP_DEFAULT_FONT, false);
    EXPECT_TRUE(dialog.Enabled(IDC_APPEARANCE_FONT));
    EXPECT_TRUE(dialog.Enabled(IDC_APPEARANCE_SIZE));
    EXPECT_FALSE(settings_.KeepDefaultFont);
    EXPECT_EQ(SampleFont(dialog, line), before);
    dialog.PickData(IDC_APPEARANCE_COLOR, RGB(0, 0, 139));  // the next change colours it
    EXPECT_EQ(SampleFont(dialog, line), "DejaVu Serif");
    dialog.Escape();
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

// Former fault: a size of 99999 pushed every line below its own out of the
// sample, which showed only the first line.
TEST_F(AppearanceDialogTest, AHugeSizeLeavesEveryLineOfTheSampleInSight) {
  settings_.KeepDefaultFont = false;
  person_.Then([this](DialogHand& dialog) {
    dialog.Pick(IDC_APPEARANCE_ELEMENT, "Quoting Level1");
    dialog.Type(IDC_APPEARANCE_SIZE, "99999999999");  // more than an int holds
    EXPECT_EQ(settings_.Style("Quoting Level1").FontSize, 99999999999.0f);  // the record has it
    const gdi::Recording drawn = window::CaptureWindow(dialog.Control(IDC_APPEARANCE_SAMPLE));
    LONG level1 = 0;
    for (const char* line : {"This is a sample message showing your coloring settings.",
                             ">Quoting Level 1", ">>Quoting Level 2", ">>>>>>>>Quoting Level 8"}) {
      const gdi::DrawOp* text = DrawnText(drawn, line);
      ASSERT_NE(text, nullptr) << line;
      const RECT visible = text->visible();
      EXPECT_EQ(visible.bottom - visible.top, text->rect.bottom - text->rect.top) << line;
      if (std::string(line) == ">Quoting Level 1") level1 = text->rect.bottom - text->rect.top;
    }
    EXPECT_GT(level1, 40) << "still the largest line";
    dialog.Escape();
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(AppearanceDialogTest, ClearingTheSizeSetsItToZero) {
  person_.Then([this](DialogHand& dialog) {
    dialog.Check(IDC_APPEARANCE_KEEP_DEFAULT_FONT, false);
    dialog.Type(IDC_APPEARANCE_SIZE, "");
    EXPECT_EQ(settings_.Style("Non-quoted text").FontSize, 0.0f);
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.Style("Non-quoted text").FontSize, 0.0f);
}

// Former fault: a font or colour the lists lack left them showing the
// previous element's (Level 4 with #123456 showed Level 3's colour), and a
// partial or empty name selected the first font beginning with it.
TEST_F(AppearanceDialogTest, EachElementShowsItsOwnFontAndColour) {
  settings_.Style("Quoting Level1") = ElementStyle{"No Such Font", 12, RGB(1, 2, 3)};
  settings_.Style("Quoting Level3").ForeColor = RGB(0, 0, 255);
  settings_.Style("Quoting Level4") = ElementStyle{"DejaVu", 10, RGB(0x12, 0x34, 0x56)};
  settings_.Style("Quoting Level2").FontName = "";
  person_.Then([this](DialogHand& dialog) {
    const struct {
      const char* element;
      const char* font;
      COLORREF colour;
    } cases[] = {
        {"Quoting Level1", "No Such Font", RGB(1, 2, 3)},
        {"Quoting Level3", "Courier New", RGB(0, 0, 255)},
        {"Quoting Level4", "DejaVu", RGB(0x12, 0x34, 0x56)},
        {"Quoting Level2", "", RGB(0, 147, 0)},
        {"Non-quoted text", "Courier New", RGB(0, 0, 0)},
    };
    for (const auto& c : cases) {
      dialog.Pick(IDC_APPEARANCE_ELEMENT, c.element);
      EXPECT_EQ(dialog.Text(IDC_APPEARANCE_FONT), c.font) << c.element;
      EXPECT_EQ(dialog.HasSelection(IDC_APPEARANCE_FONT), *c.font != '\0') << c.element;
      EXPECT_EQ(dialog.SelectedData(IDC_APPEARANCE_COLOR), c.colour) << c.element;
    }
    // Showing changes nothing: the record holds what it held.
    EXPECT_EQ(settings_.Style("Quoting Level1").ForeColor, RGB(1, 2, 3));
    EXPECT_EQ(settings_.Style("Quoting Level4").FontName, "DejaVu");
    dialog.Escape();
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(AppearanceDialogTest, TheFontListNamesEachFaceOnceAndDrawsItInItsOwnFont) {
  person_.Then([](DialogHand& dialog) {
    HWND fonts = dialog.Control(IDC_APPEARANCE_FONT);
    const auto count = static_cast<int>(SendMessageA(fonts, CB_GETCOUNT, 0, 0));
    EXPECT_GT(count, 3);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
      char name[LF_FACESIZE] = {};
      SendMessageA(fonts, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
      EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
    }
    dialog.Check(IDC_APPEARANCE_KEEP_DEFAULT_FONT, false);
    dialog.Pick(IDC_APPEARANCE_FONT, "DejaVu Sans Mono");
    // The selection field shows the name in that face (cut with an ellipsis
    // where it is too long), within the field.
    const gdi::Recording drawn = window::CaptureWindow(fonts);
    const gdi::DrawOp* shown = nullptr;
    for (const gdi::DrawOp& op : drawn) {
      if (op.kind == gdi::DrawOp::Kind::kText) shown = &op;
    }
    dialog.Escape();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->font.lfFaceName, "DejaVu Sans Mono");
    EXPECT_EQ(shown->text.rfind("DejaVu", 0), 0u) << shown->text;
    const RECT visible = shown->visible();
    EXPECT_EQ(visible.right - visible.left, shown->rect.right - shown->rect.left) << "cut off";
    // Former fault (seen under Wine): entries as high as each face's own
    // metrics, so the list showed two and a half. Now each is one line of
    // the list's font, each face drawn at the list's size, and the open list
    // shows eight.
    LOGFONTA list_font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(fonts, WM_GETFONT, 0, 0)), sizeof list_font,
               &list_font);
    EXPECT_EQ(shown->font.lfHeight, list_font.lfHeight);
    const auto entry = static_cast<LONG>(SendMessageA(fonts, CB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(entry, 13 + 1);  // the dialog font's line
    for (int i = 1; i < count; ++i) {
      EXPECT_EQ(SendMessageA(fonts, CB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0), entry) << i;
    }
    RECT closed{};
    RECT dropped{};
    GetWindowRect(fonts, &closed);
    SendMessageA(fonts, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const LONG list = (dropped.bottom - dropped.top) - (closed.bottom - closed.top);
    EXPECT_GE(list, 8 * entry);
    EXPECT_LT(list, 9 * entry);
  });
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(AppearanceDialogTest, CancelRestoresTheStoredColour) {
  hive_.Write(ElementKey("Non-quoted text") + "\n\"ForeColor\"=dword:0000008b\n");
  settings_.Load();
  person_.Then([this](DialogHand& dialog) {
    EXPECT_EQ(dialog.SelectedData(IDC_APPEARANCE_COLOR), ColorTable[8]);  // 139, 0, 0
    dialog.PickData(IDC_APPEARANCE_COLOR, RGB(255, 255, 0));
    EXPECT_EQ(settings_.Style("Non-quoted text").ForeColor, RGB(255, 255, 0));
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(settings_.Style("Non-quoted text").ForeColor, RGB(139, 0, 0));
}

// Former fault: Cancel only reloaded what the registry holds, so for a user
// without stored settings the cancelled edits stayed in the record, and the
// next OK of any dialog saved them.
TEST_F(AppearanceDialogTest, CancelPutsBackWhatTheRegistryDoesNotHold) {
  person_.Then([](DialogHand& dialog) {
    dialog.PickData(IDC_APPEARANCE_COLOR, RGB(255, 0, 0));
    dialog.Click(IDC_APPEARANCE_USE_LAST);
    dialog.Check(IDC_APPEARANCE_KEEP_DEFAULT_FONT, false);
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(settings_.Style("Non-quoted text").ForeColor, RGB(0, 0, 0));
  EXPECT_EQ(settings_.HighQuotingLevel, 1);
  EXPECT_TRUE(settings_.KeepDefaultFont);

  person_.Then([](DialogHand& dialog) { dialog.Click(IDOK); });
  HeaderFormatDialog header(&settings_);
  EXPECT_EQ(header.Run(owner_), IDOK);
  const std::string stored = Stored();
  const std::size_t element = stored.find(ElementKey("Non-quoted text"));
  ASSERT_NE(element, std::string::npos);
  EXPECT_NE(stored.find("\"ForeColor\"=dword:00000000", element), std::string::npos);
  EXPECT_NE(stored.find("\"HighQuotingLevel\"=dword:00000001"), std::string::npos);
}

}  // namespace
}  // namespace vantry::settings::testing
