// Dialogs from templates: creation, the dialog procedure, modal loops and
// the keyboard.
#include "platform/window/dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog_test_support.h"
#include "platform/base/libloaderapi.h"
#include "platform/window/beep.h"

namespace vantry::window::testing {
namespace {

using ::testing::ElementsAre;
using vantry::testing::DialogHand;
using vantry::testing::Person;

std::vector<DialogItemSpec> OkCancel() {
  return {Item("Edit", "", 10, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 60, 12),
          Item("Button", "&Squeeze", 11, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 30, 60, 10),
          Item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 90, 100, 50, 14),
          Item("Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 145, 100, 50, 14)};
}

TEST_F(DialogTest, ControlsStandAtTheirPlacesInDialogUnits) {
  HWND dialog = MakeDialog(OkCancel());
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, MulDiv(200, 6, 4));
  EXPECT_EQ(client.bottom, MulDiv(120, 13, 8));
  RECT units{4, 8, 0, 0};
  MapDialogRect(dialog, &units);
  EXPECT_EQ(units.left, 6);
  EXPECT_EQ(units.top, 13);
  const RECT ok = PlaceOf(GetDlgItem(dialog, IDOK));
  EXPECT_EQ(ok.left, MulDiv(90, 6, 4));
  EXPECT_EQ(ok.top, MulDiv(100, 13, 8));
  EXPECT_EQ(ok.right - ok.left, MulDiv(50, 6, 4));
  // Every control has the dialog's font.
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, IDOK, WM_GETFONT, 0, 0)), font);
  LOGFONTA log{};
  GetObjectA(font, sizeof log, &log);
  EXPECT_STREQ(log.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(log.lfHeight, -11);
  EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(DialogTest, InitDialogGetsTheFirstTabStopAndTheFocusGoesThere) {
  static HWND first_seen;
  static LPARAM param_seen;
  const auto proc = [](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message != WM_INITDIALOG) return FALSE;
    first_seen = reinterpret_cast<HWND>(wParam);
    param_seen = lParam;
    return TRUE;
  };
  const std::vector<BYTE> bytes = WriteDialogTemplate(TestDialogSpec(), OkCancel());
  HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                           nullptr, proc, 77);
  EXPECT_EQ(first_seen, GetDlgItem(dialog, 10));
  EXPECT_EQ(param_seen, 77);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 10));
}

// Former fault: FALSE went on to the default handling, whose TRUE moved the
// focus to the first tab stop.
TEST_F(DialogTest, AnInitThatSetsTheFocusAndAnswersFalseKeepsIt) {
  const auto proc = [](HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
    if (message != WM_INITDIALOG) return NotingProc(dialog, message, wParam, lParam);
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    return FALSE;
  };
  HWND owner = MakeWindow("Options");
  Person person(owner);
  person.Then([](DialogHand& dialog) {
    EXPECT_TRUE(dialog.Focused(IDCANCEL));
    dialog.Escape();
  });
  const std::vector<BYTE> bytes = WriteDialogTemplate(TestDialogSpec(false), OkCancel());
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                    owner, proc, 0),
            IDCANCEL);
  EXPECT_TRUE(person.done());
}

TEST_F(DialogTest, AControlOfAnUnknownClassFailsTheDialog) {
  std::vector<DialogItemSpec> items = OkCancel();
  items.push_back(Item("NoSuchClass", "", 99, 0, 0, 0, 10, 10));
  const std::vector<BYTE> bytes = WriteDialogTemplate(TestDialogSpec(), items);
  EXPECT_EQ(CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                       nullptr, NotingProc, 0),
            nullptr);
  EXPECT_EQ(FindWindowExA(nullptr, nullptr, "#32770", nullptr), nullptr);
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerAndAnswersEndDialogsResult) {
  HWND owner = MakeWindow("Options");
  Person person(owner);
  bool owner_was_disabled = false;
  person.Then([&](DialogHand& dialog) {
    owner_was_disabled = !IsWindowEnabled(owner);
    EXPECT_EQ(GetActiveWindow(), dialog.dialog());
    dialog.Type(10, "76");
    dialog.Click(IDOK);
  });
  const std::vector<BYTE> bytes = WriteDialogTemplate(TestDialogSpec(false), OkCancel());
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                    owner, NotingProc, 0),
            IDOK);
  EXPECT_TRUE(person.done());
  EXPECT_TRUE(owner_was_disabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(FindWindowExA(nullptr, nullptr, "#32770", nullptr), nullptr);  // destroyed
  EXPECT_THAT(Notifications(), ::testing::Contains(Notification{WM_COMMAND, IDOK, BN_CLICKED}));
}

TEST_F(DialogTest, ADialogLeftIdleIsGivenUpInsteadOfWaitingForever) {
  HWND owner = MakeWindow("Options");
  const std::vector<BYTE> bytes = WriteDialogTemplate(TestDialogSpec(false), OkCancel());
  EXPECT_EQ(DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()),
                                    owner, NotingProc, 0),
            -1);
  EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, DialogBoxParamFindsTheModulesTemplate) {
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                     reinterpret_cast<LPCSTR>(&NotingProc), &module);
  static const std::vector<BYTE> bytes = WriteDialogTemplate(TestDialogSpec(false), OkCancel());
  base::RegisterModuleResource(module, RT_DIALOG, MAKEINTRESOURCEA(112), bytes.data(), bytes.size());
  HWND owner = MakeWindow("Options");
  Person person(owner);
  person.Then([](DialogHand& dialog) { dialog.Escape(); });
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(112), owner, NotingProc, 0), IDCANCEL);
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(113), owner, NotingProc, 0), -1);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  base::UnregisterModuleResources(module);
}

TEST_F(DialogTest, TabEnterEscapeAndMnemonicsAsAPersonUsesThem) {
  HWND dialog = MakeDialog(OkCancel());
  DialogHand hand(dialog);
  EXPECT_TRUE(hand.Focused(10));
  hand.Tab();
  EXPECT_TRUE(hand.Focused(11));
  hand.Shortcut({VK_SHIFT, VK_TAB});
  EXPECT_TRUE(hand.Focused(10));
  hand.Shortcut({VK_SHIFT, VK_TAB});
  EXPECT_TRUE(hand.Focused(IDCANCEL));  // going round
  hand.Shortcut({VK_MENU, 'S'});         // Alt+S clicks "&Squeeze"
  EXPECT_TRUE(hand.Checked(11));

  hand.Click(10);
  hand.Enter();  // the default button, from an edit
  hand.Tab();
  hand.Tab();
  hand.Tab();    // to Cancel
  hand.Enter();  // the focused push button
  hand.Escape();
  EXPECT_THAT(Clicked(), ElementsAre(11, IDOK, IDCANCEL, IDCANCEL));
}

TEST_F(DialogTest, ArrowsMoveWithinARadioGroupAndCheckAsTheyGo) {
  HWND dialog = MakeDialog({
      Item("Button", "&Front", 25, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 10, 40, 10),
      Item("Button", "&Remove", 26, BS_AUTORADIOBUTTON, 60, 10, 40, 10),
      Item("Button", "&Keep", 27, BS_AUTORADIOBUTTON, 110, 10, 40, 10),
      Item("Button", "Next group", 28, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 10, 30, 60, 10),
  });
  DialogHand hand(dialog);
  hand.Click(25);
  EXPECT_TRUE(hand.Checked(25));
  hand.Press(VK_RIGHT);
  EXPECT_TRUE(hand.Focused(26));
  EXPECT_TRUE(hand.Checked(26));
  EXPECT_FALSE(hand.Checked(25));
  hand.Press(VK_RIGHT);
  hand.Press(VK_RIGHT);  // round within the group, never into the next one
  EXPECT_TRUE(hand.Checked(25));
  EXPECT_FALSE(hand.Checked(28));
  hand.Tab();
  EXPECT_TRUE(hand.Focused(28));
}

TEST_F(DialogTest, DisabledControlsAreSkippedAndTakeNoClicks) {
  HWND dialog = MakeDialog(OkCancel());
  DialogHand hand(dialog);
  EnableWindow(GetDlgItem(dialog, 11), FALSE);
  hand.Tab();
  EXPECT_TRUE(hand.Focused(IDOK));
  hand.Click(11);
  EXPECT_FALSE(hand.Checked(11));
  EXPECT_TRUE(Clicked().empty());
}

TEST_F(DialogTest, DefaultIdCanMove) {
  HWND dialog = MakeDialog(OkCancel());
  EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK,
            static_cast<LONG>(BS_DEFPUSHBUTTON));
  DialogHand(dialog).Enter();
  EXPECT_THAT(Clicked(), ElementsAre(IDCANCEL));
}

TEST_F(DialogTest, ReadsTheOldTemplateFormToo) {
  // DLGTEMPLATE, no font: one button.
  struct alignas(4) Old {
    DLGTEMPLATE header{WS_POPUP | WS_VISIBLE, 0, 1, 0, 0, 100, 50};
    WORD menu = 0, cls = 0, title = 0;
    DLGITEMTEMPLATE item{WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 5, 5, 40, 14, IDOK};
    WORD item_class[2] = {0xFFFF, 0x0080};
    char16_t item_title[3] = u"OK";
    WORD extra = 0;
  } old;
  static_assert(sizeof(DLGTEMPLATE) == 18);
  HWND dialog = CreateDialogIndirectParamA(nullptr, &old.header, nullptr, NotingProc, 0);
  ASSERT_NE(dialog, nullptr);
  char text[8] = {};
  GetDlgItemTextA(dialog, IDOK, text, sizeof text);
  EXPECT_STREQ(text, "OK");
  char class_name[16] = {};
  GetClassNameA(GetDlgItem(dialog, IDOK), class_name, sizeof class_name);
  EXPECT_STREQ(class_name, "Button");
}

}  // namespace
}  // namespace vantry::window::testing
