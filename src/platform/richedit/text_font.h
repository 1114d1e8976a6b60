// text_font.h: TextFont, the ITextFont of the control: either attached to a
// range (ITextRange::GetFont), whose getters read the range's formatting and
// whose setters change it at once, or a duplicate (GetDuplicate), a set of
// values that changes nothing until a range's SetFont applies it.
//
// The properties kept are the face name, the size and the foreground colour.
// A property that differs across the range, or that a duplicate has not been
// given, is undefined: GetSize and GetForeColor answer tomUndefined, GetName
// an empty name, and SetFont leaves it as it is. Sizes are points (twips /
// 20); a size of 0 or less is no size and is not applied; colours are
// COLORREF values or tomAutoColor. All other properties answer E_NOTIMPL.
// Changing an attached font of a read-only control fails with
// E_ACCESSDENIED.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/richedit/tom_object.h"

namespace vantry::richedit {

struct FontValues {
  std::optional<std::u16string> name;
  std::optional<LONG> twips;
  std::optional<LONG> color;

  friend bool operator==(const FontValues&, const FontValues&) = default;
  // The format with every defined property put in.
  [[nodiscard]] CharFormat ApplyTo(CharFormat format) const;
};

// The values of [start, end) of a story (for an insertion point, those that
// typed text would take).
FontValues FontValuesOf(RichEditCore& core, const Anchor& range);

// The values any ITextFont reports through its getters.
FontValues FontValuesOf(ITextFont* font);

// The values of one of the control's duplicate fonts (the same as
// FontValuesOf reports, without the getters), nullptr for any other font.
const FontValues* DuplicateValuesOf(ITextFont* font);

// A new attached font for range, which the font keeps alive; anchor is the
// range's positions.
ComPtr<ITextFont> MakeAttachedFont(std::shared_ptr<RichEditCore> core, ComPtr<ITextRange> range,
                                   const Anchor* anchor);

// Applies values to range as one undoable change (E_ACCESSDENIED when read-only).
HRESULT ApplyFontValues(RichEditCore& core, const Anchor& range, const FontValues& values);

}  // namespace vantry::richedit
