// rtf_reader.h: ReadRtf, RTF text read into formatted text, and IsRtf, the
// test that tells RTF from plain text.
//
// What is read: groups; the font table (\fonttbl with \fN entries ending in
// ";"), the colour table (\colortbl with \redN \greenN \blueN entries ending
// in ";", an empty entry standing for the automatic colour); \deffN, \fN,
// \fsN (half points), \cfN, \plain (back to the starting format, with the
// \deff face); \par, \line, \page and \sect as paragraph marks; \tab; \'hh
// and 8-bit characters as bytes of the current font's code page (its
// \fcharsetN or \cpgN, else the document's \ansicpgN, else 1252), a lead byte
// of a double-byte code page (Big5, Shift JIS, GBK, Hangul) taken with the
// byte after it, written as \'hh or as it is; \uN with its \ucN fallback
// skipped; \~ \_ and the named quotes and dashes; \binN data skipped.
// Destinations that carry no body text (\* groups, \info, \stylesheet,
// \pict, headers and footers, field instructions and the like) and every
// unknown control word are ignored.
//
// Outside input is untrusted: reading never fails, takes time in proportion
// to the input, ignores groups nested deeper than kMaxRtfDepth, keeps at most
// kMaxRtfTableEntries fonts and colours and stops adding text at
// kMaxStoryLength characters. Everything after the outermost group is ignored.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/richedit/char_format.h"

namespace vantry::richedit {

inline constexpr std::size_t kMaxRtfDepth = 256;
inline constexpr std::size_t kMaxRtfTableEntries = 4096;

// True when text begins as RTF does: "{\rtf" or "{\urtf".
bool IsRtf(std::string_view text);

// The formatted text of rtf; text without a format of its own gets base.
RichText ReadRtf(std::string_view rtf, const CharFormat& base);

}  // namespace vantry::richedit
