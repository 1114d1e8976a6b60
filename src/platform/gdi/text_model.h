// text_model.h: the font model that stands in for glyph metrics (internal to
// src/platform/gdi; gdi.h describes it).
#pragma once

#include <string_view>

#include "platform/gdi/wingdi.h"

namespace vantry::gdi::detail {

// The metrics of a font of that description.
TEXTMETRICA MetricsOf(const LOGFONTA& font);

// The width in pixels of the text in that font.
LONG TextWidth(const LOGFONTA& font, std::string_view text);

// True when the model gives every character the same width.
bool IsFixedPitch(const LOGFONTA& font);

}  // namespace vantry::gdi::detail
