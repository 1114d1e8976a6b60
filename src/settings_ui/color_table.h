// color_table.h: ColorTable, the 40 colours the Appearance dialog's colour
// list offers, in list order. All seven default element colours are in it
// (entries 0, 13, 11, 14, 19, 21 and 37).
#pragma once

#include <array>

#include "platform/base/windef.h"

namespace vantry::settings {

inline constexpr std::array<COLORREF, 40> ColorTable = {
    RGB(0, 0, 0),       RGB(165, 42, 0),    RGB(0, 64, 64),     RGB(0, 85, 0),
    RGB(0, 0, 94),      RGB(0, 0, 139),     RGB(75, 0, 130),    RGB(40, 40, 40),
    RGB(139, 0, 0),     RGB(255, 104, 32),  RGB(139, 139, 0),   RGB(0, 147, 0),
    RGB(56, 142, 142),  RGB(0, 0, 255),     RGB(123, 123, 192), RGB(102, 102, 102),
    RGB(255, 0, 0),     RGB(255, 173, 91),  RGB(50, 205, 50),   RGB(60, 179, 113),
    RGB(127, 255, 212), RGB(125, 158, 192), RGB(128, 0, 128),   RGB(127, 127, 127),
    RGB(255, 192, 203), RGB(255, 215, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
    RGB(64, 224, 208),  RGB(192, 255, 255), RGB(72, 0, 72),     RGB(192, 192, 192),
    RGB(255, 228, 225), RGB(210, 180, 140), RGB(255, 255, 224), RGB(152, 251, 152),
    RGB(175, 238, 238), RGB(104, 131, 139), RGB(230, 230, 250), RGB(255, 255, 255),
};

// The colour of a list entry's item data: its low 24 bits.
constexpr COLORREF ColorOfItemData(ULONG_PTR data) {
  return static_cast<COLORREF>(data & 0x00FFFFFF);
}

}  // namespace vantry::settings
