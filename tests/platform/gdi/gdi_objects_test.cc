// The font model, objects, device contexts and what they record.
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/base/libloaderapi.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/recording.h"

namespace vantry::gdi {
namespace {

LOGFONTA Font(const char* face, LONG height, BYTE pitch = DEFAULT_PITCH) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfPitchAndFamily = pitch;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// A device context that records into `drawn`, with a font selected.
class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override { dc_ = CreateRecordingDC(nullptr, POINT{0, 0}, RECT{0, 0, 500, 500}, &drawn_); }
  void TearDown() override {
    DeleteRecordingDC(dc_);
    for (HFONT font : fonts_) DeleteObject(font);
  }
  void Select(const LOGFONTA& log) {
    HFONT font = CreateFontIndirectA(&log);
    fonts_.push_back(font);
    SelectObject(dc_, font);
  }

  Recording drawn_;
  HDC dc_ = nullptr;
  std::vector<HFONT> fonts_;
};

TEST_F(RecordingTest, DialogFontHasTheWindowsBaseUnits) {
  Select(Font("MS Sans Serif", -MulDiv(8, 96, 72)));
  TEXTMETRICA metrics{};
  ASSERT_TRUE(GetTextMetricsA(dc_, &metrics));
  EXPECT_EQ(metrics.tmHeight, 13);
  EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
  SIZE size{};
  const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  ASSERT_TRUE(GetTextExtentPoint32A(dc_, letters, 52, &size));
  EXPECT_EQ((size.cx / 26 + 1) / 2, 6);
  EXPECT_EQ(size.cy, 13);
}

TEST_F(RecordingTest, FixedPitchFontsGiveEveryCharacterOneWidth) {
  struct Case {
    LOGFONTA font;
    bool fixed;
  };
  const Case cases[] = {
      {Font("Courier New", -20), true},
      {Font("DejaVu Sans Mono", -20), true},
      {Font("Anything", -20, FIXED_PITCH), true},
      {Font("Anything", -20, FF_MODERN), true},
      {Font("Courier New", -20, VARIABLE_PITCH), false},
      {Font("Arial", -20), false},
  };
  for (const Case& c : cases) {
    Select(c.font);
    SIZE narrow{};
    SIZE wide{};
    GetTextExtentPoint32A(dc_, "iiii", 4, &narrow);
    GetTextExtentPoint32A(dc_, "WWWW", 4, &wide);
    EXPECT_EQ(narrow.cx == wide.cx, c.fixed) << c.font.lfFaceName;
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    EXPECT_EQ((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0, c.fixed) << c.font.lfFaceName;
  }
}

TEST_F(RecordingTest, CellHeightAndEmHeightAgree) {
  Select(Font("Arial", -11));
  TEXTMETRICA em{};
  GetTextMetricsA(dc_, &em);
  Select(Font("Arial", em.tmHeight));
  TEXTMETRICA cell{};
  GetTextMetricsA(dc_, &cell);
  EXPECT_EQ(cell.tmHeight, em.tmHeight);
}

TEST_F(RecordingTest, RecordsTextFillsAndEdgesMovedByTheOriginAndClipped) {
  Recording drawn;
  HDC dc = CreateRecordingDC(nullptr, POINT{10, 20}, RECT{10, 20, 60, 40}, &drawn);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 2, 3, "OK", 2);
  RECT box{0, 0, 100, 100};
  FillRect(dc, &box, reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1)));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &box, red);
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));  // fills nothing
  DrawEdge(dc, &box, EDGE_ETCHED, BF_TOP);
  EXPECT_TRUE(DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED));
  EXPECT_FALSE(DrawFrameControl(dc, &box, DFC_BUTTON, 0x0009));  // no such face here
  DeleteObject(red);
  DeleteRecordingDC(dc);

  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].kind, DrawOp::Kind::kText);
  EXPECT_EQ(drawn[0].text, "OK");
  EXPECT_EQ(drawn[0].colour, RGB(1, 2, 3));
  EXPECT_FALSE(drawn[0].opaque);
  EXPECT_EQ(drawn[0].rect.left, 12);
  EXPECT_EQ(drawn[0].rect.top, 23);
  EXPECT_GT(drawn[0].ascent, 0);
  EXPECT_LT(drawn[0].ascent, drawn[0].rect.bottom - drawn[0].rect.top);
  EXPECT_STREQ(drawn[0].font.lfFaceName, "MS Shell Dlg");
  EXPECT_EQ(drawn[1].colour, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(drawn[2].colour, RGB(255, 0, 0));
  const RECT visible = drawn[2].visible();
  EXPECT_EQ(visible.left, 10);
  EXPECT_EQ(visible.right, 60);
  EXPECT_EQ(visible.bottom, 40);
  EXPECT_EQ(drawn[3].kind, DrawOp::Kind::kEdge);
  EXPECT_EQ(drawn[3].edge, EDGE_ETCHED);
  EXPECT_EQ(drawn[4].kind, DrawOp::Kind::kFrameControl);
  EXPECT_EQ(drawn[4].edge, DFC_BUTTON);
  EXPECT_EQ(drawn[4].flags, DFCS_BUTTONRADIO | DFCS_CHECKED);
}

TEST(GdiObjects, StockObjectsSelectionAndDeletion) {
  HDC dc = CreateRecordingDC(nullptr, POINT{0, 0}, RECT{0, 0, 10, 10}, nullptr);
  HGDIOBJ system = GetStockObject(SYSTEM_FONT);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(GetStockObject(7), nullptr);  // not a stock object here
  HFONT font = CreateFontIndirectA(std::array<LOGFONTA, 1>{}.data());
  EXPECT_EQ(SelectObject(dc, font), system);  // a new DC draws with the system font
  EXPECT_EQ(SelectObject(dc, system), font);
  LOGFONTA described{};
  EXPECT_EQ(GetObjectA(system, sizeof described, &described), static_cast<int>(sizeof described));
  EXPECT_STREQ(described.lfFaceName, "System");
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(system));  // stock objects stay
  EXPECT_EQ(GetObjectA(system, sizeof described, &described), static_cast<int>(sizeof described));
  EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x7777777)), nullptr);
  EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(0x7777777), 0), CLR_INVALID);
  DeleteRecordingDC(dc);
}

TEST(GdiObjects, MulDivRoundsHalfAwayFromZeroAndRefusesOverflow) {
  EXPECT_EQ(MulDiv(8, 96, 72), 11);
  EXPECT_EQ(MulDiv(-8, 96, 72), -11);
  EXPECT_EQ(MulDiv(3, 1, 2), 2);
  EXPECT_EQ(MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  EXPECT_EQ(MulDiv(0x7FFFFFFF, 4, 1), -1);
}

TEST(Icons, LoadFromTheModulesGroupAndRecordTheirSize) {
  // A group listing a 16 by 16 and a 32 by 32 image.
  static const BYTE group[] = {0, 0, 1, 0, 2, 0,                                   // header
                               16, 16, 0, 0, 1, 0, 32, 0, 0x68, 5, 0, 0, 1, 0,      // 16 x 16
                               32, 32, 0, 0, 1, 0, 32, 0, 0xA8, 8, 0, 0, 2, 0};     // 32 x 32
  HMODULE module = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                 reinterpret_cast<LPCSTR>(&group), &module));
  base::RegisterModuleResource(module, RT_GROUP_ICON, MAKEINTRESOURCEA(201), group, sizeof group);
  HICON shared = LoadIconA(module, MAKEINTRESOURCEA(201));
  EXPECT_EQ(IconSize(shared).cx, 32);
  EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(201)), shared);
  EXPECT_FALSE(DestroyIcon(shared));
  auto* own = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(201), IMAGE_ICON, 0, 0, 0));
  EXPECT_EQ(IconSize(own).cx, 16);  // the group's first size
  EXPECT_TRUE(DestroyIcon(own));
  EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(202)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);

  Recording drawn;
  HDC dc = CreateRecordingDC(nullptr, POINT{0, 0}, RECT{0, 0, 100, 100}, &drawn);
  EXPECT_TRUE(DrawIconEx(dc, 5, 6, shared, 0, 0, 0, nullptr, DI_NORMAL));
  DeleteRecordingDC(dc);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, DrawOp::Kind::kIcon);
  EXPECT_EQ(drawn[0].rect.right - drawn[0].rect.left, 32);
  base::UnregisterModuleResources(module);
}

TEST(Icons, TheImageOfTheEntryGivesItsPixels) {
  // One 2 by 2 entry, RT_ICON 7: a 24-bit DIB (rows bottom up, BGR) and its
  // mask, whose set bit makes the top right pixel clear.
  static const BYTE group[] = {0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 24, 0, 64, 0, 0, 0, 7, 0};
  static const BYTE image[] = {
      40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,  // header: 2 by 2 (x2)
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0,  // bottom row: blue, white
      0, 0, 0xFF, 0, 0xFF, 0, 0, 0,        // top row: red, green
      0, 0, 0, 0, 0x40, 0, 0, 0};          // mask: bottom row, top row
  HMODULE module = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                 reinterpret_cast<LPCSTR>(&group), &module));
  base::RegisterModuleResource(module, RT_GROUP_ICON, MAKEINTRESOURCEA(300), group, sizeof group);
  base::RegisterModuleResource(module, RT_ICON, MAKEINTRESOURCEA(7), image, sizeof image);
  auto* icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(300), IMAGE_ICON, 0, 0, 0));
  const IconPixels pixels = IconImage(icon);
  EXPECT_EQ(pixels.width, 2);
  EXPECT_EQ(pixels.height, 2);
  EXPECT_EQ(pixels.argb, (std::vector<DWORD>{0xFFFF0000u, 0, 0xFF0000FFu, 0xFFFFFFFFu}));
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_TRUE(IconImage(reinterpret_cast<HICON>(0x7777777)).argb.empty());
  base::UnregisterModuleResources(module);
}

}  // namespace
}  // namespace vantry::gdi
