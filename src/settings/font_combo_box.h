// font_combo_box.h: FontComboBox, the Appearance dialog's owner-drawn font
// list (control 205), filled with the fonts installed on the machine.
//
// It keeps two parallel arrays filled by font enumeration, one LOGFONTA and
// one TEXTMETRICA per listed font; each list entry's text is the face name
// and its item data the index into the arrays.
//
// Filling (Fill):
// 1. Empty both arrays. Take a device context of the list and read its text
//    metrics: their height becomes the height of every listed font.
// 2. Enumerate the font families on it (no face name, every character set,
//    every font type), one callback per family.
// 3. A face name already listed (compared case-sensitively) is skipped;
//    otherwise its LOGFONTA, with that height and width 0, and its metrics
//    are appended.
// 4. Each listed face name is added to the list (which sorts them) with its
//    index as item data.
//
// Drawing an entry: nothing for item -1; the highlight colour behind an
// entry that is selected and not drawn in the selection field, else the
// window colour; the rectangle inset by 3 pixels left and right; the
// highlight-text colour for a selected entry of the open list, the
// window-text colour otherwise, grey when the list is disabled; the face
// name in its own font (with kDrawInOwnFont; the list's font otherwise) on
// one line, vertically centred, without prefixes, with an ellipsis when it
// does not fit.
//
// Entry heights (measured as each entry is added, before its item data is
// set): the larger of the listed fonts' common height and the stored metric
// height of the entry the data designates (the first while it is still
// unset), plus 1, so that every name drawn in its own face fits.
#pragma once

#include <vector>

#include "platform/gdi/wingdi.h"
#include "settings/subclassed_window.h"

namespace vantry::settings {

class FontComboBox : public SubclassedWindow {
 public:
  // The display flag that draws each face name in its own font.
  static constexpr DWORD kDrawInOwnFont = 0x0001;

  void SetDisplayFlags(DWORD flags) { display_flags_ = flags; }
  [[nodiscard]] DWORD display_flags() const { return display_flags_; }

  void Fill();

  [[nodiscard]] const std::vector<LOGFONTA>& fonts() const { return fonts_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static int CALLBACK AddFont(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                              LPARAM self);
  void DrawItem(const DRAWITEMSTRUCT& item) const;
  void MeasureItem(MEASUREITEMSTRUCT* item) const;

  std::vector<LOGFONTA> fonts_;
  std::vector<TEXTMETRICA> metrics_;
  LONG height_ = 0;  // every listed font's
  DWORD display_flags_ = 0;
};

}  // namespace vantry::settings
