// The up-down and tab controls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog_test_support.h"

namespace vantry::window::testing {
namespace {

using ::testing::ElementsAre;
using vantry::testing::DialogHand;

constexpr DWORD kSpinStyle = UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS;

HWND MakeSpinDialog() {
  return MakeDialog({Item("Edit", "76", 222, WS_BORDER | WS_TABSTOP | ES_NUMBER, 91, 23, 29, 12),
                     Item(UPDOWN_CLASSA, "", 223, kSpinStyle, 109, 23, 11, 12)});
}

TEST_F(DialogTest, UpDownKeepsThePlatformsDefaultRangeSoUpLowersTheNumber) {
  HWND dialog = MakeSpinDialog();
  HWND spin = GetDlgItem(dialog, 223);
  EXPECT_EQ(SendMessageA(spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));  // maximum 0, minimum 100
  DialogHand hand(dialog);
  RECT client{};
  GetClientRect(spin, &client);
  hand.ClickAt(spin, POINT{2, 1});  // the upper arrow
  EXPECT_EQ(hand.Text(222), "75");
  hand.ClickAt(spin, POINT{2, client.bottom - 1});
  hand.ClickAt(spin, POINT{2, client.bottom - 1});
  EXPECT_EQ(hand.Text(222), "77");
  // The arrow keys in the buddy step too; the ends hold.
  SetDlgItemTextA(dialog, 222, "1");
  hand.Click(222);
  hand.Press(VK_UP);
  hand.Press(VK_UP);
  EXPECT_EQ(hand.Text(222), "0");
  SetDlgItemTextA(dialog, 222, "250");  // beyond the range: taken as its end
  hand.Press(VK_DOWN);
  EXPECT_EQ(hand.Text(222), "100");
  EXPECT_THAT(Notifications(), ::testing::Contains(Notification{WM_NOTIFY, 223, UDN_DELTAPOS}));
}

TEST_F(DialogTest, UpDownStandsAtItsBuddysRightEdge) {
  HWND dialog = MakeDialog({Item("Edit", "10", 207, WS_BORDER | ES_NUMBER, 249, 26, 40, 12),
                            Item(UPDOWN_CLASSA, "", 208, kSpinStyle, 289, 26, 11, 12)});
  const RECT buddy = PlaceOf(GetDlgItem(dialog, 207));
  const RECT spin = PlaceOf(GetDlgItem(dialog, 208));
  EXPECT_EQ(SendDlgItemMessageA(dialog, 208, UDM_GETBUDDY, 0, 0),
            reinterpret_cast<LRESULT>(GetDlgItem(dialog, 207)));
  EXPECT_EQ(spin.left, buddy.right);
  EXPECT_EQ(spin.right, MulDiv(249, 6, 4) + MulDiv(40, 6, 4));  // where the buddy ended
  EXPECT_EQ(spin.top, buddy.top);
  EXPECT_EQ(spin.bottom, buddy.bottom);
}

TEST_F(DialogTest, TabControlAsksBeforeChangingAndLetsClicksThroughItsDisplayArea) {
  HWND dialog = MakeDialog({Item(WC_TABCONTROLA, "", 220, WS_TABSTOP, 2, 2, 190, 100),
                            Item("Edit", "", 221, WS_BORDER | WS_TABSTOP, 6, 19, 180, 60)});
  HWND tabs = GetDlgItem(dialog, 220);
  const char* captions[] = {"&New", "&Reply", "&Forward"};
  for (int i = 0; i < 3; ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(captions[i]);
    EXPECT_EQ(SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
  }
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
  DialogHand hand(dialog);
  hand.SwitchTab(220, 2);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_THAT(Notifications(), ElementsAre(Notification{WM_NOTIFY, 220, TCN_SELCHANGING},
                                           Notification{WM_NOTIFY, 220, TCN_SELCHANGE}));
  hand.Press(VK_LEFT);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 1);
  hand.Click(221);  // the editor lies in the display area, under the tab control
  EXPECT_TRUE(hand.Focused(221));
  Notifications().clear();
  EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 0, 0), 1);
  EXPECT_TRUE(Notifications().empty()) << "TCM_SETCURSEL notifies nothing";
}

INT_PTR RefusingProc(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGING) {
    SetWindowLongPtrA(GetParent(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom), DWLP_MSGRESULT, TRUE);
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

TEST_F(DialogTest, TabControlKeepsItsSelectionWhenTheChangeIsRefused) {
  HWND dialog = MakeDialog({Item(WC_TABCONTROLA, "", 220, WS_TABSTOP, 2, 2, 190, 100)}, nullptr,
                           RefusingProc);
  HWND tabs = GetDlgItem(dialog, 220);
  for (const char* caption : {"One", "Two"}) {
    TCITEMA item{TCIF_TEXT, 0, 0, const_cast<char*>(caption), 0, 0, 0};
    SendMessageA(tabs, TCM_INSERTITEMA, 9, reinterpret_cast<LPARAM>(&item));
  }
  DialogHand(dialog).SwitchTab(220, 1);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);
}

}  // namespace
}  // namespace vantry::window::testing
