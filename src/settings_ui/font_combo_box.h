// font_combo_box.h: FontComboBox, the Appearance dialog's owner-drawn font
// list (control 205), filled with the fonts installed on the machine.
//
// It keeps two parallel arrays filled by font enumeration, one LOGFONTA and
// one TEXTMETRICA per listed font; each list entry's text is the face name
// and its item data the index into the arrays.
//
// Filling (Fill):
// 1. Empty both arrays. Read the list's own font (the dialog's) and its
//    metrics: every entry is one line of that font high, and every face is
//    drawn at its size.
// 2. Enumerate the font families (no face name, every character set, every
//    font type), one callback per family.
// 3. A face name already listed (compared case-sensitively) is skipped;
//    otherwise its LOGFONTA, with the list font's height and width 0, and
//    its metrics are appended.
// 4. Each listed face name is added to the list (which sorts them) with its
//    index as item data.
// 5. The list is made tall enough to show kVisibleEntries entries.
//
// SelectFace shows an element's own font: the entry of that exact name
// (without regard to case), else, for a name that is not installed, an
// entry of that name added for it; an empty name selects nothing.
//
// Drawing an entry: nothing for item -1; the highlight colour behind an
// entry that is selected and not drawn in the selection field, else the
// window colour; the rectangle inset by 3 pixels left and right; the
// highlight-text colour for a selected entry of the open list, the
// window-text colour otherwise, grey when the list is disabled; the face
// name on one line, vertically centred, without prefixes, with an ellipsis
// when it does not fit: in its own face at the list's size (with
// kDrawInOwnFont), except a symbol font, whose letters would not spell its
// name, and a name that is not installed, which are in the list's font.
#pragma once

#include <string>
#include <vector>

#include "module/window_subclass.h"
#include "platform/gdi/wingdi.h"

namespace vantry::settings {

class FontComboBox : private module::WindowMessageHandler {
 public:
  // Subclasses the list, so that its reflected owner-draw messages come
  // here; false when it cannot be subclassed.
  bool Subclass(HWND list) { return subclass_.Attach(list); }
  [[nodiscard]] HWND hwnd() const { return subclass_.hwnd(); }

  // The display flag that draws each face name in its own font.
  static constexpr DWORD kDrawInOwnFont = 0x0001;

  void SetDisplayFlags(DWORD flags) { display_flags_ = flags; }
  [[nodiscard]] DWORD display_flags() const { return display_flags_; }

  // How many entries the open list shows at once.
  static constexpr int kVisibleEntries = 8;

  void Fill();
  void SelectFace(const std::string& name);

  [[nodiscard]] const std::vector<LOGFONTA>& fonts() const { return fonts_; }

 private:
  LRESULT OnWindowMessage(module::WindowSubclass& from, HWND list, UINT message, WPARAM wParam,
                          LPARAM lParam) override;
  static int CALLBACK AddFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                              LPARAM self);
  void DrawItem(const DRAWITEMSTRUCT& item) const;
  void MeasureItem(MEASUREITEMSTRUCT* item) const;
  void FitVisibleEntries();

  std::vector<LOGFONTA> fonts_;
  std::vector<TEXTMETRICA> metrics_;
  std::size_t installed_ = 0;  // the enumerated fonts; those after are names added
  LOGFONTA list_font_{};       // the list's own font
  LONG line_height_ = 0;       // its line
  DWORD display_flags_ = 0;
  module::WindowSubclass subclass_{this, 0};
};

}  // namespace vantry::settings
