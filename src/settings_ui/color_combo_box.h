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

#include "module/window_subclass.h"

namespace vantry::settings {

class ColorComboBox : private module::WindowMessageHandler {
 public:
  // Subclasses the list, so that its reflected owner-draw messages come
  // here; false when it cannot be subclassed.
  bool Subclass(HWND list) { return subclass_.Attach(list); }
  [[nodiscard]] HWND hwnd() const { return subclass_.hwnd(); }

  // Inserts the entries of ColorTable at positions 0 to 39 (insertion keeps
  // table order in the sorted list), each with an empty text and its colour.
  void AddColorTable();

  // Selects the first entry whose colour is `colour`; a colour that is not
  // in the table gets an entry of its own at the end, so that an element
  // always shows its own colour.
  void SelectColor(COLORREF colour);

  // The selected entry's colour; false without a selection.
  [[nodiscard]] bool SelectedColor(COLORREF* colour) const;

 private:
  LRESULT OnWindowMessage(module::WindowSubclass& from, HWND list, UINT message, WPARAM wParam,
                          LPARAM lParam) override;
  static void DrawItem(const DRAWITEMSTRUCT& item);

  module::WindowSubclass subclass_{this, 0};
};

}  // namespace vantry::settings
