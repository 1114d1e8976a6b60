// The Templates dialog, used as a person uses it.
#include "settings_ui/templates_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs_test_support.h"
#include "platform/richedit/richedit.h"
#include "resources/resource_ids.h"

namespace vantry::settings::testing {
namespace {

constexpr char16_t kDefaultReply[] =
    u"On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\r\n<%=My.Body%>";

using TemplatesDialogTest = SettingsDialogTest<TemplatesDialog>;

TEST_F(TemplatesDialogTest, OpensOnTheNewTabAndShowsEachTemplateOnItsTab) {
  person_.Then([](DialogHand& dialog) {
    EXPECT_EQ(SendMessageA(dialog.Control(IDC_TEMPLATES_TABS), TCM_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(dialog.Text(IDC_TEMPLATES_EDITOR), "Hello,  \r\n \r\n--\r\nSincerely yours, YOUR NAME");
    dialog.SwitchTab(IDC_TEMPLATES_TABS, 1);
    // The default Reply opens as two lines.
    EXPECT_EQ(dialog.Text(IDC_TEMPLATES_EDITOR),
              "On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\r\n<%=My.Body%>");
    dialog.Escape();
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_TRUE(person_.done());
}

// Former faults: the focus started on OK, Tab went OK, Cancel, tabs,
// editor, and no key changed the tab.
TEST_F(TemplatesDialogTest, TheKeyboardGoesInReadingOrderAndChangesTabs) {
  person_.Then([](DialogHand& dialog) {
    HWND tabs = dialog.Control(IDC_TEMPLATES_TABS);
    const auto shown = [tabs] { return SendMessageA(tabs, TCM_GETCURSEL, 0, 0); };
    EXPECT_TRUE(dialog.Focused(IDC_TEMPLATES_EDITOR));
    for (int id : {IDOK, IDCANCEL, IDC_TEMPLATES_TABS, IDC_TEMPLATES_EDITOR}) {
      dialog.Tab();
      EXPECT_TRUE(dialog.Focused(id)) << id;
    }
    dialog.Type(IDC_TEMPLATES_EDITOR, "Hi");
    dialog.Shortcut({VK_CONTROL, VK_TAB});
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(dialog.Focused(IDC_TEMPLATES_EDITOR));
    EXPECT_EQ(dialog.Text(IDC_TEMPLATES_EDITOR).rfind("On <%=", 0), 0u);
    dialog.Shortcut({VK_CONTROL, VK_SHIFT, VK_TAB});
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(dialog.Text(IDC_TEMPLATES_EDITOR), "Hi") << "no tab typed, the edit kept";
    dialog.Shortcut({VK_CONTROL, VK_SHIFT, VK_TAB});
    EXPECT_EQ(shown(), 2);
    // The tabs' accelerators, from the editor and from a button.
    dialog.Shortcut({VK_MENU, 'R'});
    EXPECT_EQ(shown(), 1);
    dialog.Tab();
    EXPECT_TRUE(dialog.Focused(IDOK));
    dialog.Shortcut({VK_MENU, 'N'});
    EXPECT_EQ(shown(), 0);
    dialog.Shortcut({VK_CONTROL, VK_TAB});
    EXPECT_EQ(shown(), 1);
    dialog.Enter();
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.TemplateNew, u"Hi");
}

TEST_F(TemplatesDialogTest, AnEditSurvivesSwitchingTabsAndOkStoresAllThree) {
  person_.Then([](DialogHand& dialog) {
    dialog.SwitchTab(IDC_TEMPLATES_TABS, 1);
    dialog.Type(IDC_TEMPLATES_EDITOR, "Dear <%=Original.SenderName%>,\r<%=My.Body%>");
    dialog.SwitchTab(IDC_TEMPLATES_TABS, 2);
    dialog.SwitchTab(IDC_TEMPLATES_TABS, 1);
    EXPECT_EQ(dialog.Text(IDC_TEMPLATES_EDITOR), "Dear <%=Original.SenderName%>,\r\n<%=My.Body%>");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.TemplateReply, u"Dear <%=Original.SenderName%>,\r<%=My.Body%>");
  // The Forward tab was shown: its line break is a single CR now. The New
  // tab was shown at the start, so it is the same.
  EXPECT_EQ(settings_.TemplateForward,
            u"On <%=Original.SentOn%> <%=Original.SenderName%> wrote:\r<%=My.Body%>");
  EXPECT_EQ(settings_.TemplateNew, u"Hello,  \r \r--\rSincerely yours, YOUR NAME");
  QuoteSettings reloaded;
  EXPECT_EQ(reloaded.TemplateReply, settings_.TemplateReply);
}

TEST_F(TemplatesDialogTest, TemplatesWhoseTabsWereNeverShownKeepTheirLineBreaks) {
  person_.Then([](DialogHand& dialog) { dialog.Click(IDOK); });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.TemplateReply, kDefaultReply);
  EXPECT_EQ(settings_.TemplateForward, kDefaultReply);
}

TEST_F(TemplatesDialogTest, CancelLeavesTheRecordAndTheRegistry) {
  person_.Then([](DialogHand& dialog) {
    dialog.Type(IDC_TEMPLATES_EDITOR, "changed");
    dialog.SwitchTab(IDC_TEMPLATES_TABS, 2);
    dialog.Type(IDC_TEMPLATES_EDITOR, "changed too");
    dialog.Click(IDCANCEL);
  });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(settings_.TemplateNew, u"Hello,  \r\n \r\n--\r\nSincerely yours, YOUR NAME");
  EXPECT_EQ(settings_.TemplateForward, kDefaultReply);
  EXPECT_EQ(Stored().find("Bellmoor"), std::string::npos);
}

TEST_F(TemplatesDialogTest, AnAbsentTemplateIsEmptyAndSavedEmpty) {
  settings_.TemplateNew.reset();
  person_.Then([](DialogHand& dialog) {
    EXPECT_EQ(dialog.Text(IDC_TEMPLATES_EDITOR), "");
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.TemplateNew, u"");
  EXPECT_NE(Stored().find("\"TemplateNew\"=sz:\"\""), std::string::npos);
}

TEST_F(TemplatesDialogTest, CharactersTheAnsiCodePageLacksDoNotSurvive) {
  settings_.TemplateNew = u"Gr\u00fc\u00dfe \u0100 \u4e2d";
  person_.Then([](DialogHand& dialog) { dialog.Click(IDOK); });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.TemplateNew, u"Gr\u00fc\u00dfe ? ?");
}

TEST_F(TemplatesDialogTest, ATemplateLongerThanAnyFixedBufferKeepsEveryCharacter) {
  // One long line (no line break, so the text length the editor reports is
  // exactly the text's) and then the same with line breaks.
  std::u16string line(70000, u'x');
  line.back() = u'!';
  settings_.TemplateNew = line;
  std::u16string lines;
  for (int i = 0; i < 5000; ++i) lines += u"line " + std::u16string(1, u'a' + i % 26) + u"\r";
  settings_.TemplateReply = lines;
  person_.Then([](DialogHand& dialog) {
    dialog.SwitchTab(IDC_TEMPLATES_TABS, 1);
    dialog.Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(settings_.TemplateNew, line);
  EXPECT_EQ(settings_.TemplateReply, lines);
}

}  // namespace
}  // namespace vantry::settings::testing
