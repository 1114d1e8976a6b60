// appearance_dialog.h: AppearanceDialog, the dialog that edits how messages
// are coloured (template IDD_APPEARANCE): the font, size and colour of each
// display element, whether colouring may change fonts (KeepDefaultFont) and
// how levels deeper than 6 are shown (HighQuotingLevel).
//
// Every change goes into the record at once and the sample message is
// coloured again with QuoteSettings::ColourDocument, the operation that
// colours real messages; a size too large for all of the sample's lines to
// show is shown there (only there) as large as still lets them. OK saves
// the record. Cancel puts back what the dialog may have changed (the
// styles, KeepDefaultFont, HighQuotingLevel, as they were when it opened)
// and then loads the stored values, so a user without stored settings keeps
// the values from before, and one with stored settings gets those.
//
// Initialisation, in this order: the element list, font list, colour list,
// sample and size field are subclassed; the radio button of
// HighQuotingLevel (none unless it is 0 or 1) and the check box of
// KeepDefaultFont are set; the element names are listed and the first
// selected; the font list draws names in their own fonts and is filled; the
// 40 colours are inserted in table order; the sample text goes into the
// editor and its ITextDocument is kept; the sample is coloured; the selected
// element's style is shown.
//
//   AppearanceDialog dialog(&settings);
//   dialog.Run(GetActiveWindow());   // IDOK: the record is saved
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "module/window_subclass.h"
#include "platform/com/com_ptr.h"
#include "platform/richedit/tom.h"
#include "settings_ui/color_combo_box.h"
#include "settings_ui/font_combo_box.h"
#include "resources/resource_ids.h"
#include "settings_ui/modal_dialog.h"
#include "settings/quote_settings.h"

namespace vantry::settings {

class AppearanceDialog : public ModalDialog {
 public:
  explicit AppearanceDialog(QuoteSettings* settings);

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int id, WORD code, HWND control) override;

 private:
  enum class Change { kFont, kColour, kSize };

  // What the dialog may change in the record, as it was at the start.
  struct Saved {
    std::map<std::string, ElementStyle> styles;
    bool keep_default_font = true;
    std::int32_t high_quoting_level = 1;
  };

  void ShowSelectedStyle();
  void ApplyChange(Change change);
  void RecolourSample();
  // Caps the sizes of `shown` so that every line of the sample shows.
  void FitSampleSizes(QuoteSettings* shown) const;
  // The position of the checked radio button: 0, 1, or -1 for none.
  [[nodiscard]] std::int32_t ReadRadioGroup() const;
  // The selected element's name; false without a selection.
  [[nodiscard]] bool SelectedElement(std::string* name) const;
  void EnableFontControls();

  QuoteSettings* settings_;
  Saved saved_;
  ComPtr<ITextDocument> sample_;
  // Subclassed without a handler: their messages pass on.
  module::WindowSubclass element_list_{nullptr, 0};
  FontComboBox font_list_;
  ColorComboBox color_list_;
  module::WindowSubclass sample_editor_{nullptr, 0};
  module::WindowSubclass size_field_{nullptr, 0};
};

}  // namespace vantry::settings
