// pattern_case.h: the lowering that case-insensitive patterns use.
//
// One UTF-16 code unit maps to one code unit, so positions in a lowered copy
// of a subject are positions in the subject itself. Covered: ASCII, Latin-1,
// Latin Extended-A, basic Greek and Cyrillic; everything else is unchanged.
#pragma once

#include <string>
#include <string_view>

namespace vantry::quote {

[[nodiscard]] char16_t LowerPatternChar(char16_t c);

// Writes the lowered form of `text` into `out` (reusing its storage).
void LowerPatternText(std::u16string_view text, std::u16string& out);

}  // namespace vantry::quote
