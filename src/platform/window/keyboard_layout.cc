#include "platform/window/keyboard_layout.h"


namespace vantry::window::detail {
namespace {

// The punctuation keys of the US layout: key, scan code, character, shifted.
struct Punctuation {
  BYTE key;
  BYTE scan;
  char plain;
  char shifted;
};
constexpr Punctuation kPunctuation[] = {
    {VK_OEM_1, 0x27, ';', ':'},      {VK_OEM_PLUS, 0x0D, '=', '+'},
    {VK_OEM_COMMA, 0x33, ',', '<'},  {VK_OEM_MINUS, 0x0C, '-', '_'},
    {VK_OEM_PERIOD, 0x34, '.', '>'}, {VK_OEM_2, 0x35, '/', '?'},
    {VK_OEM_3, 0x29, '`', '~'},      {VK_OEM_4, 0x1A, '[', '{'},
    {VK_OEM_5, 0x2B, '\\', '|'},     {VK_OEM_6, 0x1B, ']', '}'},
    {VK_OEM_7, 0x28, '\'', '"'},
};

}  // namespace

ScanCode ScanCodeOf(BYTE key) {
  for (const Punctuation& p : kPunctuation) {
    if (p.key == key) return {p.scan, false};
  }
  // Letter scan codes follow the rows of the keyboard, not the alphabet.
  static constexpr BYTE kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                        0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                        0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (key >= 'A' && key <= 'Z') return {kLetters[key - 'A'], false};
  if (key >= '1' && key <= '9') return {static_cast<BYTE>(0x02 + (key - '1')), false};
  switch (key) {
    case '0': return {0x0B, false};
    case VK_ESCAPE: return {0x01, false};
    case VK_BACK: return {0x0E, false};
    case VK_TAB: return {0x0F, false};
    case VK_RETURN: return {0x1C, false};
    case VK_CONTROL: return {0x1D, false};
    case VK_SHIFT: return {0x2A, false};
    case VK_MENU: return {0x38, false};
    case VK_SPACE: return {0x39, false};
    case VK_CAPITAL: return {0x3A, false};
    case VK_F10: return {0x44, false};
    case VK_HOME: return {0x47, true};
    case VK_UP: return {0x48, true};
    case VK_LEFT: return {0x4B, true};
    case VK_RIGHT: return {0x4D, true};
    case VK_END: return {0x4F, true};
    case VK_DOWN: return {0x50, true};
    case VK_DELETE: return {0x53, true};
    default: return {0, false};
  }
}

char CharacterOf(BYTE key, bool shift, bool capsLock, bool ctrl) {
  if (key >= 'A' && key <= 'Z') {
    if (ctrl) return static_cast<char>(key - 'A' + 1);
    return static_cast<char>(shift != capsLock ? key : key - 'A' + 'a');
  }
  if (key >= '0' && key <= '9') {
    if (ctrl) return 0;
    static constexpr char kShifted[] = ")!@#$%^&*(";
    return shift ? kShifted[key - '0'] : static_cast<char>(key);
  }
  for (const Punctuation& p : kPunctuation) {
    if (p.key == key) return ctrl ? 0 : (shift ? p.shifted : p.plain);
  }
  switch (key) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return ctrl ? '\n' : '\r';
    case VK_TAB: return ctrl ? 0 : '\t';
    case VK_BACK: return ctrl ? '\x7F' : '\b';
    case VK_ESCAPE: return '\x1B';
    default: return 0;
  }
}

}  // namespace vantry::window::detail
