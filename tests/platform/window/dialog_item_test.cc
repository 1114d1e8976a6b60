#include "platform/window/dialog_item.h"

#include <gtest/gtest.h>

#include "window_test_support.h"

namespace vantry::window::testing {
namespace {

// A control that keeps its check state in its user data.
LRESULT CheckBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETCHECK) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
    return 0;
  }
  if (message == BM_GETCHECK) return GetWindowLongPtrA(hwnd, GWLP_USERDATA);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class DialogItemTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dialog_ = MakeWindow();
    field_ = MakeChild(dialog_, 222);
  }
  HWND dialog_ = nullptr;
  HWND field_ = nullptr;
};

TEST_F(DialogItemTest, TextByControlId) {
  EXPECT_TRUE(SetDlgItemTextA(dialog_, 222, ">:|"));
  char text[8];
  EXPECT_EQ(GetDlgItemTextA(dialog_, 222, text, sizeof(text)), 3u);
  EXPECT_STREQ(text, ">:|");
  EXPECT_FALSE(SetDlgItemTextA(dialog_, 999, "x"));
  EXPECT_EQ(GetDlgItemTextA(dialog_, 999, text, sizeof(text)), 0u);
  EXPECT_STREQ(text, "");
}

TEST_F(DialogItemTest, GetDlgItemIntAcceptsOnlyWholeNumbers) {
  struct Case {
    const char* text;
    BOOL is_signed;
    BOOL translated;
    UINT value;
  };
  const Case cases[] = {
      {"76", TRUE, TRUE, 76},
      {"  3 ", TRUE, TRUE, 3},
      {"0", TRUE, TRUE, 0},
      {"-5", TRUE, TRUE, static_cast<UINT>(-5)},
      {"-2147483648", TRUE, TRUE, 0x80000000u},
      {"2147483647", TRUE, TRUE, 0x7FFFFFFFu},
      {"2147483648", TRUE, FALSE, 0},
      {"-2147483649", TRUE, FALSE, 0},
      {"4294967295", FALSE, TRUE, 0xFFFFFFFFu},
      {"4294967296", FALSE, FALSE, 0},
      {"-5", FALSE, FALSE, 0},
      {"", TRUE, FALSE, 0},
      {"   ", TRUE, FALSE, 0},
      {"-", TRUE, FALSE, 0},
      {"12abc", TRUE, FALSE, 0},
      {"1 2", TRUE, FALSE, 0},
      {"99999999999999999999999999", TRUE, FALSE, 0},
  };
  for (const Case& c : cases) {
    SetDlgItemTextA(dialog_, 222, c.text);
    BOOL translated = 2;
    EXPECT_EQ(GetDlgItemInt(dialog_, 222, &translated, c.is_signed), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  // A text longer than any number is refused without being read whole.
  std::string long_text(500, '1');
  SetDlgItemTextA(dialog_, 222, long_text.c_str());
  BOOL translated = TRUE;
  EXPECT_EQ(GetDlgItemInt(dialog_, 222, &translated, TRUE), 0u);
  EXPECT_FALSE(translated);
  EXPECT_EQ(GetDlgItemInt(dialog_, 999, nullptr, TRUE), 0u);
}

TEST_F(DialogItemTest, SetDlgItemIntWritesDecimal) {
  SetDlgItemInt(dialog_, 222, static_cast<UINT>(-3), TRUE);
  char text[16];
  GetDlgItemTextA(dialog_, 222, text, sizeof(text));
  EXPECT_STREQ(text, "-3");
  SetDlgItemInt(dialog_, 222, 0xFFFFFFFFu, FALSE);
  GetDlgItemTextA(dialog_, 222, text, sizeof(text));
  EXPECT_STREQ(text, "4294967295");
}

TEST_F(DialogItemTest, CheckButtonsThroughTheirMessages) {
  SetWindowLongPtrA(field_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CheckBoxProc));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 222), BST_UNCHECKED);
  EXPECT_TRUE(CheckDlgButton(dialog_, 222, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 222), BST_CHECKED);
  EXPECT_FALSE(CheckDlgButton(dialog_, 999, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 999), 0u);
}

}  // namespace
}  // namespace vantry::window::testing
