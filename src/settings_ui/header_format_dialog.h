// header_format_dialog.h: HeaderFormatDialog, the dialog that edits the
// quote engine's settings (template IDD_HEADER_FORMAT): quoting symbols,
// blank squeezing, wrap width, the refill of quoted paragraphs, prefix
// handling, and the reformatting of Outlook's header with its one-line
// format.
//
// It works in two steps: the controls are filled from the record when the
// dialog opens, and the record changes only at an OK whose two numbers
// (wrap width, prefix length) are valid signed 32-bit integers; otherwise
// OK beeps (MessageBeep(-1)), puts the focus on the first bad field and the
// dialog stays open. Cancel leaves the record as it was. Nothing else is
// checked: empty texts, 0 and negative numbers are taken.
//
// Filling, in this order: quoting symbols (218), squeezing (224), wrap width
// (222) and prefix length (211) as signed decimals, refilling (228, checked
// when RefillParagraphs is not 0), the radio button of PrefixReformat (225
// to 227; none for another value), the header format (202), header
// reformatting (217). OK takes them back in the record's order (symbols,
// squeezing, wrap, prefix length, refilling 0 or 1, prefix handling: the
// checked button's position or -1, format, reformatting 0 or 1), ends the
// dialog and saves the whole record.
#pragma once

#include "resources/resource_ids.h"
#include "settings_ui/modal_dialog.h"
#include "settings/quote_settings.h"

namespace vantry::settings {

class HeaderFormatDialog : public ModalDialog {
 public:
  explicit HeaderFormatDialog(QuoteSettings* settings)
      : ModalDialog(IDD_HEADER_FORMAT), settings_(settings) {}

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int id, WORD code, HWND control) override;

 private:
  void TakeOver();

  QuoteSettings* settings_;
};

}  // namespace vantry::settings
