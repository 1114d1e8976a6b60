// The standard controls as the dialogs use them: buttons, statics, edits
// and combo boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "dialog_test_support.h"
#include "platform/gdi/draw.h"
#include "platform/window/beep.h"
#include "platform/window/paint.h"

namespace vantry::window::testing {
namespace {

using ::testing::ElementsAre;
using vantry::testing::DialogHand;

TEST_F(DialogTest, CheckBoxesAndRadioGroupsFollowClicks) {
  HWND dialog = MakeDialog({
      Item("Button", "Squeeze", 24, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 80, 10),
      Item("Button", "Use last", 14, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 25, 80, 10),
      Item("Button", "Cycle", 15, BS_AUTORADIOBUTTON, 100, 25, 80, 10),
      Item("Button", "Plain", 16, BS_RADIOBUTTON | WS_GROUP, 10, 40, 80, 10),
  });
  DialogHand hand(dialog);
  hand.Click(24);
  EXPECT_TRUE(hand.Checked(24));
  hand.Click(24);
  EXPECT_FALSE(hand.Checked(24));
  hand.Click(15);
  hand.Click(14);
  EXPECT_TRUE(hand.Checked(14));
  EXPECT_FALSE(hand.Checked(15));
  hand.Click(16);  // not automatic: only tells its parent
  EXPECT_FALSE(hand.Checked(16));
  EXPECT_TRUE(hand.Checked(14));  // another group
  CheckRadioButton(dialog, 14, 15, 15);
  EXPECT_TRUE(hand.Checked(15));
  EXPECT_FALSE(hand.Checked(14));
  EXPECT_THAT(Clicked(), ElementsAre(24, 24, 15, 14, 16));
  EXPECT_EQ(SendDlgItemMessageA(dialog, 14, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
}

TEST_F(DialogTest, EditTakesTypingDigitsOnlyWhenAskedAndSaysEachChange) {
  HWND dialog = MakeDialog({
      Item("Edit", "", 18, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 12),
      Item("Edit", "76", 22, WS_BORDER | WS_TABSTOP | ES_NUMBER, 10, 30, 30, 12),
  });
  DialogHand hand(dialog);
  hand.Type(18, "%Sent% <x|y>: \"q\"");
  EXPECT_EQ(hand.Text(18), "%Sent% <x|y>: \"q\"");
  Notifications().clear();
  TakeBeeps();
  hand.Type(22, "7a2");
  EXPECT_EQ(hand.Text(22), "72");
  EXPECT_EQ(TakeBeeps(), std::vector<UINT>{MB_OK});
  hand.Type(22, "");
  EXPECT_EQ(hand.Text(22), "");
  EXPECT_THAT(Notifications(), ::testing::Contains(Notification{WM_COMMAND, 22, EN_CHANGE}));
  // Setting the text is a change too.
  Notifications().clear();
  SetDlgItemTextA(dialog, 22, "10");
  EXPECT_THAT(Notifications(), ElementsAre(Notification{WM_COMMAND, 22, EN_UPDATE},
                                           Notification{WM_COMMAND, 22, EN_CHANGE}));
}

TEST_F(DialogTest, EditKeepsToItsLimitAndEditsAtTheCaret) {
  HWND dialog = MakeDialog({Item("Edit", "abc", 18, WS_BORDER | WS_TABSTOP, 10, 10, 100, 12)});
  HWND edit = GetDlgItem(dialog, 18);
  EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 30000);
  SendMessageA(edit, EM_LIMITTEXT, 5, 0);
  DialogHand hand(dialog);
  hand.Click(18);
  hand.Press(VK_END);
  TypeText("defg");
  hand.Settle();
  EXPECT_EQ(hand.Text(18), "abcde");
  hand.Press(VK_HOME);
  hand.Press(VK_DELETE);
  hand.Press(VK_RIGHT);
  hand.Press(VK_BACK);
  EXPECT_EQ(hand.Text(18), "cde");
  SendMessageA(edit, EM_SETSEL, 1, -1);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("XYZW"));
  EXPECT_EQ(hand.Text(18), "cXYZW");
}

TEST_F(DialogTest, StaticsPassClicksThroughAndEtchedLinesDrawEdges) {
  HWND dialog = MakeDialog({Item("Static", "General", -1, SS_LEFT, 6, 7, 26, 8),
                            Item("Static", "", 211, SS_ETCHEDHORZ, 44, 11, 224, 1)});
  HWND label = GetDlgItem(dialog, -1);
  POINT centre{5, 5};
  ClientToScreen(label, &centre);
  EXPECT_EQ(SendMessageA(label, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(centre.x), static_cast<WORD>(centre.y))),
            HTTRANSPARENT);
  const gdi::Recording drawn = CaptureWindow(GetDlgItem(dialog, 211));
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().kind, gdi::DrawOp::Kind::kEdge);
  EXPECT_EQ(drawn.back().edge, EDGE_ETCHED);
}

class ComboTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dialog_ = MakeDialog({Item("ComboBox", "", 204,
                               CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 42, 7, 128, 92),
                          Item("ComboBox", "", 205,
                               CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | WS_TABSTOP, 42,
                               30, 48, 73)});
    combo_ = GetDlgItem(dialog_, 204);
    Notifications().clear();  // the focus came to the first list
  }
  int Add(const char* text) {
    return static_cast<int>(SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  }

  HWND dialog_ = nullptr;
  HWND combo_ = nullptr;
};

TEST_F(ComboTest, SortsAddedStringsAndKeepsInsertedOnesWhereTheyGo) {
  EXPECT_EQ(Add("Quoting Level2"), 0);
  EXPECT_EQ(Add("quoting Level1"), 0);  // without regard to case
  EXPECT_EQ(Add("Non-quoted text"), 0);
  EXPECT_EQ(SendMessageA(combo_, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("Zed")), 1);
  char text[32] = {};
  SendMessageA(combo_, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Zed");
  EXPECT_EQ(SendMessageA(combo_, CB_GETLBTEXTLEN, 3, 0), 14);
  EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboTest, SelectStringTakesTheFirstEntryBeginningWithTheText) {
  for (const char* name : {"Courier", "Courier New", "DejaVu Sans", "DejaVu Sans Mono"}) Add(name);
  EXPECT_EQ(SendMessageA(combo_, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>("dejavu sans")),
            2);
  EXPECT_EQ(SendMessageA(combo_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>("Courier New")),
            1);
  EXPECT_EQ(SendMessageA(combo_, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>("Times")),
            CB_ERR);
  EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), 2);  // kept
  char text[32] = {};
  GetWindowTextA(combo_, text, sizeof text);
  EXPECT_STREQ(text, "DejaVu Sans");
  EXPECT_TRUE(Notifications().empty()) << "selecting by message notifies nothing";
}

TEST_F(ComboTest, APersonPicksFromTheDroppedListAndTheParentHearsOfIt) {
  for (const char* name : {"Non-quoted text", "Quoting Level1", "Quoting Level2"}) Add(name);
  SendMessageA(combo_, CB_SETCURSEL, 0, 0);
  DialogHand hand(dialog_);
  hand.Pick(204, "Quoting Level2");
  EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(SendMessageA(combo_, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_THAT(Notifications(),
              ElementsAre(Notification{WM_COMMAND, 204, CBN_DROPDOWN},
                          Notification{WM_COMMAND, 204, CBN_SELENDOK},
                          Notification{WM_COMMAND, 204, CBN_CLOSEUP},
                          Notification{WM_COMMAND, 204, CBN_SELCHANGE}));
  Notifications().clear();
  hand.Press(VK_UP);
  EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), 1);
  EXPECT_THAT(Notifications(), ElementsAre(Notification{WM_COMMAND, 204, CBN_SELCHANGE}));
}

TEST_F(ComboTest, TheWindowIsAsHighAsItsSelectionField) {
  RECT closed{};
  GetWindowRect(combo_, &closed);
  EXPECT_EQ(closed.bottom - closed.top, 13 + 2 + 6);  // the dialog font's line, padding, frame
  RECT dropped{};
  SendMessageA(combo_, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, MulDiv(92, 13, 8));
  // A height given later is the dropped height too: the list grows, the
  // field stays.
  MoveWindow(combo_, 10, 10, 100, 300, TRUE);
  RECT moved{};
  GetWindowRect(combo_, &moved);
  EXPECT_EQ(moved.bottom - moved.top, closed.bottom - closed.top);
  SendMessageA(combo_, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - dropped.top, 300);
}

// An owner-drawn list without strings: entries are their item data, the
// parent measures and draws them.
struct OwnerDrawn {
  static inline std::vector<UINT> measured;
  static inline std::vector<DRAWITEMSTRUCT> drawn;
  static INT_PTR Proc(HWND, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_MEASUREITEM) {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.push_back(measure->itemID);
      measure->itemHeight = 20;
      return TRUE;
    }
    if (message == WM_DRAWITEM) {
      drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    }
    return FALSE;
  }
};

TEST_F(DialogTest, OwnerDrawnComboIsMeasuredAtCreationAndDrawnByItsParent) {
  OwnerDrawn::measured.clear();
  OwnerDrawn::drawn.clear();
  HWND dialog = MakeDialog({Item("ComboBox", "", 210,
                                 CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT | WS_TABSTOP,
                                 170, 26, 48, 73)},
                           nullptr, OwnerDrawn::Proc);
  EXPECT_THAT(OwnerDrawn::measured, ElementsAre(static_cast<UINT>(-1), 0u));
  HWND combo = GetDlgItem(dialog, 210);
  for (COLORREF colour : {RGB(0, 0, 255), RGB(0, 0, 0)}) {
    const auto at = SendMessageA(combo, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(""));
    SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), colour);
  }
  EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, 0, 0), static_cast<LRESULT>(RGB(0, 0, 255)));
  SendMessageA(combo, CB_SETCURSEL, 1, 0);
  CaptureWindow(combo);
  ASSERT_EQ(OwnerDrawn::drawn.size(), 1u);
  const DRAWITEMSTRUCT& field = OwnerDrawn::drawn[0];
  EXPECT_EQ(field.CtlType, ODT_COMBOBOX);
  EXPECT_EQ(field.itemID, 1u);
  EXPECT_EQ(field.itemData, static_cast<ULONG_PTR>(RGB(0, 0, 0)));
  EXPECT_NE(field.itemState & ODS_COMBOBOXEDIT, 0u);
  EXPECT_EQ(field.rcItem.bottom - field.rcItem.top, 20);
}

}  // namespace
}  // namespace vantry::window::testing
