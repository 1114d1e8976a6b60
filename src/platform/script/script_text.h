// script_text.h: text between UTF-16 and Duktape's internal strings.
//
// Duktape keeps strings as CESU-8: every UTF-16 code unit, surrogates
// included, encoded on its own. Text goes in that way, so string lengths and
// indexes in scripts count UTF-16 code units and lone surrogates survive the
// round trip; a code point past U+FFFF that Duktape made itself (four-byte
// form) comes back as its surrogate pair, anything malformed as U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "duktape.h"

namespace vantry::script {

std::string Utf16ToCesu8(std::u16string_view text);
std::u16string Cesu8ToUtf16(std::string_view bytes);

// Pushes `text` as a string (throws a script error when memory runs out).
void PushUtf16(duk_context* ctx, std::u16string_view text);
// The string at `index` (which must be a string) as UTF-16.
std::u16string GetUtf16(duk_context* ctx, duk_idx_t index);

}  // namespace vantry::script
