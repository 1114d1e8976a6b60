// element_names.h: the fixed, ordered list of the seven display elements.
//
// Index 0 is "Non-quoted text", indexes 1 to 6 are "Quoting Level1" to
// "Quoting Level6". The list is process-wide; the first QuoteSettings
// construction fills it and it never changes afterwards. Each name is at once
// the key in QuoteSettings::Styles, the text of the Appearance dialog's
// element list and the name of the element's registry subkey.
#pragma once

#include <string>
#include <vector>

namespace vantry::settings {

// Number of the last level element; deeper levels share its styles.
inline constexpr int kLastLevelElement = 6;

// The element names (ANSI); empty until the first QuoteSettings exists.
const std::vector<std::string>& ElementNames();

// Fills the list from the string table if it is still empty.
void BuildElementNames();

}  // namespace vantry::settings
