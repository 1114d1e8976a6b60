// color_combo_box.h: ColorComboBox, the Appearance dialog's owner-drawn
// colour list (control 210): each entry is a colour swatch, its item data
// the colour reference.
//
// Drawing an entry: nothing for item -1; the rectangle is filled with the
// highlight colour when the entry is selected, else the window colour; then,
// inset by 2 pixels horizontally and 1 vertically, filled black, and inset
// by 1 more on each side, filled with the entry's colour: a swatch with a
// one-pixel black frame.
#pragma once

#include "settings/subclassed_window.h"

namespace vantry::settings {

class ColorComboBox : public SubclassedWindow {
 public:
  // Inserts the entries of ColorTable at positions 0 to 39 (insertion keeps
  // table order in the sorted list), each with an empty text and its colour.
  void AddColorTable();

  // Selects the first entry whose colour is `colour`; a colour that is not
  // in the table gets an entry of its own at the end, so that an element
  // always shows its own colour.
  void SelectColor(COLORREF colour);

  // The selected entry's colour; false without a selection.
  [[nodiscard]] bool SelectedColor(COLORREF* colour) const;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static void DrawItem(const DRAWITEMSTRUCT& item);
};

}  // namespace vantry::settings
