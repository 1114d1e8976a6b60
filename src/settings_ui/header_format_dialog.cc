#include "settings_ui/header_format_dialog.h"

#include <cstdint>
#include <string>

#include "platform/window/beep.h"
#include "platform/window/commctrl.h"
#include "platform/window/dialog_item.h"
#include "platform/window/focus.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"

namespace vantry::settings {
namespace {

// MessageBeep's simple beep, MessageBeep(-1).
constexpr UINT kSimpleBeep = 0xFFFFFFFF;

// The largest number the digits-only fields take.
constexpr LPARAM kLargestNumber = INT32_MAX;

// The radio buttons of PrefixReformat, by position.
constexpr int kPrefixButtons[] = {IDC_HEADER_FRONT, IDC_HEADER_REMOVE, IDC_HEADER_KEEP};

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(item)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(item, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

BOOL HeaderFormatDialog::OnInitDialog() {
  // The spinners step through what their fields take, so that Up raises
  // the number (the platform's default range, 100 down to 0, runs the
  // other way and clamps to 100).
  for (const int spinner : {IDC_HEADER_TEXT_WRAP_SPIN, IDC_HEADER_MAX_PREFIX_SPIN}) {
    SendDlgItemMessageA(hwnd(), spinner, UDM_SETRANGE32, 0, kLargestNumber);
  }
  SetDlgItemTextA(hwnd(), IDC_HEADER_QUOTING_SYMBOLS, settings_->QuotingSymbols.c_str());
  CheckDlgButton(hwnd(), IDC_HEADER_SQUEEZE, settings_->SqueezeSpaces ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(hwnd(), IDC_HEADER_TEXT_WRAP, static_cast<UINT>(settings_->TextWrap), TRUE);
  SetDlgItemInt(hwnd(), IDC_HEADER_MAX_PREFIX, static_cast<UINT>(settings_->MaxPrefix), TRUE);
  CheckDlgButton(hwnd(), IDC_HEADER_REFILL,
                 settings_->RefillParagraphs != 0 ? BST_CHECKED : BST_UNCHECKED);
  const std::int32_t prefix = settings_->PrefixReformat;
  if (prefix >= 0 && prefix < 3) CheckDlgButton(hwnd(), kPrefixButtons[prefix], BST_CHECKED);
  SetDlgItemTextA(hwnd(), IDC_HEADER_FORMAT, settings_->HeaderFormat.c_str());
  CheckDlgButton(hwnd(), IDC_HEADER_REFORMAT,
                 settings_->ReformatOutlookHeader == 1 ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

bool HeaderFormatDialog::OnCommand(int id, WORD code, HWND) {
  if (code != BN_CLICKED) return false;
  if (id == IDOK) {
    TakeOver();
    return true;
  }
  if (id == IDCANCEL) {
    End(IDCANCEL);
    return true;
  }
  return false;
}

void HeaderFormatDialog::TakeOver() {
  BOOL wrap_ok = FALSE;
  BOOL prefix_ok = FALSE;
  const auto wrap = static_cast<std::int32_t>(GetDlgItemInt(hwnd(), IDC_HEADER_TEXT_WRAP, &wrap_ok, TRUE));
  const auto max_prefix =
      static_cast<std::int32_t>(GetDlgItemInt(hwnd(), IDC_HEADER_MAX_PREFIX, &prefix_ok, TRUE));
  if (!wrap_ok || !prefix_ok) {
    MessageBeep(kSimpleBeep);
    SetFocus(GetDlgItem(hwnd(), wrap_ok ? IDC_HEADER_MAX_PREFIX : IDC_HEADER_TEXT_WRAP));
    return;
  }
  settings_->QuotingSymbols = ItemText(hwnd(), IDC_HEADER_QUOTING_SYMBOLS);
  settings_->SqueezeSpaces = IsDlgButtonChecked(hwnd(), IDC_HEADER_SQUEEZE) == BST_CHECKED;
  settings_->TextWrap = wrap;
  settings_->MaxPrefix = max_prefix;
  settings_->RefillParagraphs = IsDlgButtonChecked(hwnd(), IDC_HEADER_REFILL) == BST_CHECKED ? 1 : 0;
  settings_->PrefixReformat = -1;
  for (std::int32_t i = 0; i < 3; ++i) {
    if (IsDlgButtonChecked(hwnd(), kPrefixButtons[i]) == BST_CHECKED) settings_->PrefixReformat = i;
  }
  settings_->HeaderFormat = ItemText(hwnd(), IDC_HEADER_FORMAT);
  settings_->ReformatOutlookHeader = IsDlgButtonChecked(hwnd(), IDC_HEADER_REFORMAT) == BST_CHECKED ? 1 : 0;
  End(IDOK);
  settings_->Save();
}

}  // namespace vantry::settings
