// The Header Format dialog, used as a person uses it.
#include "settings_ui/header_format_dialog.h"

#include <gtest/gtest.h>

#include "dialogs_test_support.h"
#include "platform/window/beep.h"
#include "resources/resource_ids.h"

namespace vantry::settings::testing {
namespace {

using HeaderFormatDialogTest = SettingsDialogTest<HeaderFormatDialog>;

TEST_F(HeaderFormatDialogTest, OpensWithTheDefaults) {
  person_.Then([](DialogHand& dialog) {
    EXPECT_EQ(dialog.Text(IDC_HEADER_QUOTING_SYMBOLS), ">:|");
    EXPECT_TRUE(dialog.Checked(IDC_HEADER_SQUEEZE));
    EXPECT_EQ(dialog.Text(IDC_HEADER_TEXT_WRAP), "76");
    EXPECT_EQ(dialog.Text(IDC_HEADER_MAX_PREFIX), "3");
    EXPECT_FALSE(dialog.Checked(IDC_HEADER_REFILL));
    EXPECT_TRUE(dialog.Checked(IDC_HEADER_FRONT));
    EXPECT_FALSE(dialog.Checked(IDC_HEADER_REMOVE));
    EXPECT_TRUE(dialog.Checked(IDC_HEADER_REFORMAT));
    EXPECT_EQ(dialog.Text(IDC_HEADER_FORMAT), "%Sent% %From% <%Email%> wrote:");
    EXPECT_TRUE(dialog.Focused(IDC_HEADER_QUOTING_SYMBOLS));  // the first tab stop
    dialog.Escape();
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_TRUE(person_.done());
}

TEST_F(HeaderFormatDialogTest, AnEmptyOrHugeNumberBeepsAndKeepsTheDialogOpen) {
  window::TakeBeeps();
  person_.Then([](DialogHand& dialog) {
    dialog.Type(IDC_HEADER_QUOTING_SYMBOLS, "#");
    dialog.Type(IDC_HEADER_TEXT_WRAP, "");
    dialog.Type(IDC_HEADER_MAX_PREFIX, "99999999999");
    dialog.Click(IDOK);
    EXPECT_TRUE(IsWindowVisible(dialog.dialog()));
    EXPECT_TRUE(dialog.Focused(IDC_HEADER_TEXT_WRAP));  // the first bad field
    EXPECT_EQ(window::TakeBeeps(), std::vector<UINT>{MB_SIMPLEBEEP});
    dialog.Type(IDC_HEADER_TEXT_WRAP, "70");
    dialog.Enter();
    EXPECT_TRUE(dialog.Focused(IDC_HEADER_MAX_PREFIX));
    EXPECT_EQ(window::TakeBeeps(), std::vector<UINT>{MB_SIMPLEBEEP});
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(settings_.QuotingSymbols, ">:|");
  EXPECT_EQ(settings_.TextWrap, 76);
  EXPECT_EQ(Stored().find("Bellmoor"), std::string::npos) << "nothing saved";
}

TEST_F(HeaderFormatDialogTest, OkTakesEveryFieldAndSavesTheRecord) {
  person_.Then([](DialogHand& dialog) {
    dialog.Type(IDC_HEADER_QUOTING_SYMBOLS, "");
    dialog.Check(IDC_HEADER_SQUEEZE, false);
    dialog.Type(IDC_HEADER_TEXT_WRAP, "0");
    dialog.Type(IDC_HEADER_MAX_PREFIX, "12");
    dialog.Check(IDC_HEADER_REFILL, true);
    dialog.Click(IDC_HEADER_KEEP);
    dialog.Type(IDC_HEADER_FORMAT, "%From% wrote:");
    dialog.Check(IDC_HEADER_REFORMAT, false);
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.QuotingSymbols, "");
  EXPECT_FALSE(settings_.SqueezeSpaces);
  EXPECT_EQ(settings_.TextWrap, 0);
  EXPECT_EQ(settings_.MaxPrefix, 12);
  EXPECT_EQ(settings_.RefillParagraphs, 1);
  EXPECT_EQ(settings_.PrefixReformat, QuoteSettings::Keep);
  EXPECT_EQ(settings_.HeaderFormat, "%From% wrote:");
  EXPECT_EQ(settings_.ReformatOutlookHeader, 0);
  const std::string stored = Stored();
  for (const char* value : {"\"QuotingSymbols\"=sz:\"\"", "\"SqueezeSpaces\"=dword:00000000",
                            "\"TextWrap\"=dword:00000000", "\"MaxPrefix\"=dword:0000000c",
                            "\"PrefixReformat\"=dword:00000002",
                            "\"RefillParagraphs\"=dword:00000001",
                            "\"HeaderFormat\"=sz:\"%From% wrote:\"",
                            "\"ReformatOutlookHeader\"=dword:00000000"}) {
    EXPECT_NE(stored.find(value), std::string::npos) << value;
  }
  QuoteSettings reloaded;
  EXPECT_EQ(reloaded.MaxPrefix, 12);
}

// The check box beside the wrap width, reached by its accelerator.
TEST_F(HeaderFormatDialogTest, AltPTogglesTheRefill) {
  person_.Then([](DialogHand& dialog) {
    dialog.Shortcut({VK_MENU, 'P'});
    EXPECT_TRUE(dialog.Checked(IDC_HEADER_REFILL));
    EXPECT_TRUE(dialog.Focused(IDC_HEADER_REFILL));
    dialog.Enter();
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.RefillParagraphs, 1);
}

TEST_F(HeaderFormatDialogTest, CancelAfterEditingEveryFieldChangesNothing) {
  settings_.Save();
  const std::string before = Stored();
  person_.Then([](DialogHand& dialog) {
    dialog.Type(IDC_HEADER_QUOTING_SYMBOLS, ">");
    dialog.Check(IDC_HEADER_SQUEEZE, false);
    dialog.Type(IDC_HEADER_TEXT_WRAP, "60");
    dialog.Type(IDC_HEADER_MAX_PREFIX, "1");
    dialog.Check(IDC_HEADER_REFILL, true);
    dialog.Click(IDC_HEADER_REMOVE);
    dialog.Type(IDC_HEADER_FORMAT, "x");
    dialog.Check(IDC_HEADER_REFORMAT, false);
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(settings_.TextWrap, 76);
  EXPECT_EQ(settings_.PrefixReformat, QuoteSettings::Front);
  EXPECT_EQ(Stored(), before);
}

// Former fault: no range was set, so (as on Windows) Up lowered the number
// and one click on 99999 gave 99, the default range clamped at 100.
TEST_F(HeaderFormatDialogTest, SpinnersStepThroughWhatTheFieldsTake) {
  person_.Then([](DialogHand& dialog) {
    HWND wrap_spin = dialog.Control(IDC_HEADER_TEXT_WRAP_SPIN);
    dialog.ClickAt(wrap_spin, POINT{2, 1});  // its upper half
    EXPECT_EQ(dialog.Text(IDC_HEADER_TEXT_WRAP), "77");
    dialog.Type(IDC_HEADER_TEXT_WRAP, "99999");
    dialog.ClickAt(wrap_spin, POINT{2, 1});
    EXPECT_EQ(dialog.Text(IDC_HEADER_TEXT_WRAP), "100000");
    dialog.Click(IDC_HEADER_MAX_PREFIX);
    dialog.Press(VK_UP);
    EXPECT_EQ(dialog.Text(IDC_HEADER_MAX_PREFIX), "4");
    dialog.Type(IDC_HEADER_MAX_PREFIX, "0");
    dialog.Press(VK_DOWN);  // the bottom of the range
    EXPECT_EQ(dialog.Text(IDC_HEADER_MAX_PREFIX), "0");
    dialog.Press(VK_UP);
    dialog.Enter();
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.TextWrap, 100000);
  EXPECT_EQ(settings_.MaxPrefix, 1);
}

TEST_F(HeaderFormatDialogTest, AnUnknownPrefixHandlingShowsNoButtonAndSavesMinusOne) {
  settings_.PrefixReformat = 5;
  person_.Then([](DialogHand& dialog) {
    EXPECT_FALSE(dialog.Checked(IDC_HEADER_FRONT) || dialog.Checked(IDC_HEADER_REMOVE) ||
                 dialog.Checked(IDC_HEADER_KEEP));
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.PrefixReformat, -1);
}

}  // namespace
}  // namespace vantry::settings::testing
