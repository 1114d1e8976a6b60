// line_passes.h: the four passes that ReformatBody applies to each working
// line. Each finds the line's quote prefix anew (FindQuotePrefix) on the line
// as the earlier passes left it; each also comes in a form that is given that
// prefix, for a caller that has it already. SqueezePrefix then answers the
// prefix of the line it leaves (the one FindQuotePrefix would find there);
// after the other two the prefix is to be found anew (moved letters may make
// too long a run of initials, a deleted letter may have been a symbol).
//
// With the default settings:
//   SqueezePrefix:      "> > JD> quoted"  -> ">>JD> quoted"   (blanks out, one space after)
//   ReorderPrefix:      ">>JD> quoted"    -> "JD>>> quoted"   (letters and digits to the front)
//   StripPrefixLetters: ">>JD> quoted"    -> ">>> quoted"     (letters and digits deleted)
//   WrapLine, W 30:     "JD>> The quick brown fox jumps over the lazy dog\r"
//                    -> "JD>> The quick brown fox jumps\r\nJD>>  over the lazy dog\r"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace vantry::quote {

// Lines of level 0 are left alone. Otherwise every blank inside the prefix is
// deleted and one space is put right after it, so the prefix's symbols and
// initials stand side by side, then exactly one space, then the text.
void SqueezePrefix(std::u16string& line, const settings::QuoteSettings& settings);
QuotePrefix SqueezePrefix(std::u16string& line, QuotePrefix prefix);

// The prefix becomes all of its letters and digits, in their order, followed
// by all of its other characters, in their order; its length and the rest of
// the line stay. A letter listed as a quoting symbol moves too.
void ReorderPrefix(std::u16string& line, const settings::QuoteSettings& settings);
void ReorderPrefix(std::u16string& line, QuotePrefix prefix);

// Deletes every letter and digit from the prefix; the text moves up.
void StripPrefixLetters(std::u16string& line, const settings::QuoteSettings& settings);
void StripPrefixLetters(std::u16string& line, QuotePrefix prefix);

// Whether the passes that `settings` turn on (SqueezeSpaces, PrefixReformat
// Front or Remove) would all leave `line`, whose prefix is `prefix`, as it
// is: a squeezed prefix already (no blank but one space at its end), its
// letters and digits already in front, or none to delete.
bool PassesKeep(std::u16string_view line, QuotePrefix prefix,
                const settings::QuoteSettings& settings);

// Appends the line to `out` as a series of pieces of at most `width`
// characters each, the prefix P included: every piece is written behind a copy
// of P and every piece but the last is followed by CR LF. A piece is cut at the
// latest blank before the character that would make it too long; that blank
// begins the next piece. The prefix itself is never broken.
//
// A piece with no blank to cut at (one word longer than the room left after P,
// or a P that alone fills the width) is not cut inside the word: it runs on to
// the next blank and is cut there, so the long word stands whole on its own
// line. Every cut is made at a blank; words and URLs are never split.
//
// Returns false, with only part of the line appended, when the line's pieces
// would append more than `max_appended` code units in all (a long P on many
// short pieces can make a line grow without bound).
bool WrapLine(std::u16string_view line, std::int32_t width,
              const settings::QuoteSettings& settings, std::u16string& out,
              std::size_t max_appended = std::u16string::npos);
bool WrapLine(std::u16string_view line, QuotePrefix prefix, std::int32_t width,
              std::u16string& out, std::size_t max_appended = std::u16string::npos);

// Appends the line as pieces of at most `width` characters each, the prefix
// P included, as WrapLine does, but cut after the blanks that end a piece:
// with `keep_blanks` they stay at the end of its line (format=flowed's soft
// line break: "> some words " then "> more words"), else they go. The
// line's final CR or LF does not count; with `keep_blanks` the last piece
// ends without blanks before it (a flowed line that ends a paragraph ends
// so), unless the line's text is the signature separator. A word longer
// than the room left runs on to the next blank. Returns false as WrapLine
// does.
bool WrapAtBlanks(std::u16string_view line, std::int32_t width,
                  const settings::QuoteSettings& settings, bool keep_blanks, std::u16string& out,
                  std::size_t max_appended = std::u16string::npos);

}  // namespace vantry::quote
