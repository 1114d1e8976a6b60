// DrawTextA's layout: lines, word breaks, mnemonics, ellipses, placement.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/recording.h"

namespace vantry::gdi {
namespace {

struct Drawn {
  int height;
  std::vector<std::string> lines;
  std::vector<RECT> boxes;
};

// DrawTextA in the 8-point dialog font (13 pixels a line, base width 6).
Drawn Draw(const char* text, RECT rect, UINT format) {
  Recording drawn;
  HDC dc = CreateRecordingDC(nullptr, POINT{0, 0}, RECT{0, 0, 1000, 1000}, &drawn);
  LOGFONTA log{};
  log.lfHeight = -11;
  std::strcpy(log.lfFaceName, "MS Sans Serif");
  HFONT font = CreateFontIndirectA(&log);
  SelectObject(dc, font);
  Drawn result{DrawTextA(dc, text, -1, &rect, format), {}, {}};
  for (const DrawOp& op : drawn) {
    result.lines.push_back(op.text);
    result.boxes.push_back(op.rect);
  }
  if ((format & DT_CALCRECT) != 0) result.boxes.push_back(rect);
  DeleteRecordingDC(dc);
  DeleteObject(font);
  return result;
}

TEST(DrawText, LinesBreakAtLineEndsAndBetweenWords) {
  const Drawn drawn = Draw("Change general quoting preferences quoting symbols, header format and etc.",
                           RECT{0, 0, 240, 39}, DT_WORDBREAK);
  ASSERT_EQ(drawn.lines.size(), 2u);
  EXPECT_EQ(drawn.height, 26);
  EXPECT_EQ(drawn.lines[0] + " " + drawn.lines[1],
            "Change general quoting preferences quoting symbols, header format and etc.");
  for (const RECT& box : drawn.boxes) EXPECT_LE(box.right, 240);
  EXPECT_EQ(drawn.boxes[1].top, 13);

  EXPECT_EQ(Draw("one\r\ntwo\nthree", RECT{0, 0, 100, 100}, 0).lines,
            (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(Draw("one\r\ntwo", RECT{0, 0, 100, 100}, DT_SINGLELINE).lines.size(), 1u);
}

TEST(DrawText, MnemonicAmpersandsDisappearUnlessNoPrefix) {
  EXPECT_EQ(Draw("&General", RECT{0, 0, 100, 20}, DT_SINGLELINE).lines[0], "General");
  EXPECT_EQ(Draw("A && B", RECT{0, 0, 100, 20}, DT_SINGLELINE).lines[0], "A & B");
  EXPECT_EQ(Draw("&General", RECT{0, 0, 100, 20}, DT_SINGLELINE | DT_NOPREFIX).lines[0], "&General");
}

TEST(DrawText, EllipsisAndPlacement) {
  const Drawn cut = Draw("DejaVu Sans Mono Bold Oblique", RECT{0, 0, 60, 15},
                         DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(cut.lines[0].substr(cut.lines[0].size() - 3), "...");
  EXPECT_LE(cut.boxes[0].right, 60);

  const Drawn centred = Draw("OK", RECT{0, 0, 75, 26}, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  const RECT box = centred.boxes[0];
  EXPECT_NEAR(box.left, 75 - box.right, 1);  // as much room on both sides, to a pixel
  EXPECT_EQ(box.top, (26 - 13) / 2);
  const Drawn right = Draw("OK", RECT{0, 0, 75, 26}, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
  EXPECT_EQ(right.boxes[0].right, 75);
  EXPECT_EQ(right.boxes[0].bottom, 26);
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
  const Drawn measured = Draw("one\ntwo words", RECT{10, 10, 10, 10}, DT_CALCRECT);
  EXPECT_TRUE(measured.lines.empty());
  EXPECT_EQ(measured.height, 26);
  EXPECT_EQ(measured.boxes.back().bottom, 36);
  EXPECT_GT(measured.boxes.back().right, 10);
}

}  // namespace
}  // namespace vantry::gdi
