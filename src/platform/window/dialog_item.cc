#include "platform/window/dialog_item.h"

#include <cstdint>
#include <cstdio>

#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number in text, or false when text is not one.
bool ParseInteger(const char* text, bool is_signed, UINT* value) {
  const char* at = text;
  while (IsBlank(*at)) ++at;
  bool negative = false;
  if (is_signed && *at == '-') {
    negative = true;
    ++at;
  }
  if (*at < '0' || *at > '9') return false;
  std::uint64_t magnitude = 0;
  for (; *at >= '0' && *at <= '9'; ++at) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(*at - '0');
    if (magnitude > 0xFFFFFFFFull) return false;
  }
  while (IsBlank(*at)) ++at;
  if (*at != '\0') return false;
  if (is_signed) {
    const std::uint64_t limit = negative ? 0x80000000ull : 0x7FFFFFFFull;
    if (magnitude > limit) return false;
    const auto signed_value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    *value = static_cast<UINT>(static_cast<INT>(signed_value));
    return true;
  }
  *value = static_cast<UINT>(magnitude);
  return true;
}

}  // namespace

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item == nullptr ? 0 : SendMessageA(item, message, wParam, lParam);
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount) {
  if (text == nullptr || maxCount <= 0) return 0;
  text[0] = '\0';
  HWND item = GetDlgItem(dialog, id);
  return item == nullptr ? 0 : static_cast<UINT>(GetWindowTextA(item, text, maxCount));
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item == nullptr ? FALSE : SetWindowTextA(item, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated != nullptr) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return 0;
  // One character more than the limit tells a longer text from one that fits.
  char text[vantry::window::kMaxDlgItemIntText + 2] = {};
  const int length = GetWindowTextA(item, text, sizeof(text));
  UINT value = 0;
  if (length > vantry::window::kMaxDlgItemIntText || !ParseInteger(text, isSigned != FALSE, &value)) {
    return 0;
  }
  if (translated != nullptr) *translated = TRUE;
  return value;
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    std::snprintf(text, sizeof(text), "%d", static_cast<INT>(value));
  } else {
    std::snprintf(text, sizeof(text), "%u", value);
  }
  return SetDlgItemTextA(dialog, id, text);
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (item == nullptr) return FALSE;
  SendMessageA(item, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}
