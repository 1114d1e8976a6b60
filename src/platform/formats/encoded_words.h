// encoded_words.h: header texts as encoded words ("=?UTF-8?B?0JDQsg==?="),
// written and read so that nothing is lost between one word and the next.
//
// Writing: the raw value of a Subject or an address header (From, To, Cc),
// as GMime writes it behind "Name:" (a leading blank, folded lines, a final
// line feed). Words that are not plain ASCII go into UTF-8 encoded words of
// at most 75 characters, cut only between characters; folded lines stay
// within 76 columns where no plain word is longer.
//
//   FoldedText("Subject", "RE: Привет")  // " RE: =?UTF-8?B?0J/RgNC40LLQtdGC?=\n"
//   FoldedMailboxes("To", {{"Ann Smith", "ann@example.org"}})
//       // " Ann Smith <ann@example.org>\n"
//
// GMime 3.2's decoder joins adjacent encoded words of one charset and
// encoding into one base64 stream, which ends at the first word's padding:
// "=?UTF-8?B?YWI=?= =?UTF-8?B?ZGVm?=" reads as "ab". So the writer ends
// every encoded word but the last of a run on a whole group of three bytes
// (no padding); where the characters allow no such cut, one character goes
// into a Q-encoded word of its own. The reader's side, JoinEncodedWords,
// merges each run of adjacent words of one charset into one word before
// GMime decodes it, so that mail from other writers reads whole as well; a
// character split between two words (which a conforming writer never does)
// is joined again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/mime_api.h"

namespace vantry::formats {

// The raw value of the unstructured header `name` holding `utf8`: its words
// as they are, except the stretch from the first word that needs encoding
// (one with a byte past ASCII, a control character or "=?") to the last,
// which becomes encoded words.
std::string FoldedText(std::string_view name, std::string_view utf8);

// The raw value of the address header `name`: the mailboxes separated by
// commas, each its address alone (no display name) or the display name and
// the address in angle brackets. A name of ASCII letters, digits, blanks and
// the other characters of an atom stays as it is; another ASCII name is
// quoted; any other name becomes encoded words. Addresses are written as
// they come (ASCII).
std::string FoldedMailboxes(std::string_view name, const std::vector<MimeAddress>& mailboxes);

// `value`, a header's raw value, with every run of two or more encoded words
// of one charset (ignoring case and a language), with only blanks and line
// breaks between them, merged into one base64 word of their bytes. Words that
// do not decode, and everything else, stay as they are.
std::string JoinEncodedWords(std::string_view value);

}  // namespace vantry::formats
