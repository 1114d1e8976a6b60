// rtf_writer.h: WriteRtf, the control's formatted text as RTF.
//
// The output is 7-bit text: a header naming the ANSI code page 1252, a font
// table of the faces used ({\fonttbl{\f0\fnil\fcharset0 Arial;}...}), a colour
// table of the colours used (entry 0 is the automatic colour), then the text
// with \f, \fs (half points) and \cf wherever the format changes, \par for
// every paragraph mark, \tab for tabs, \\ \{ \} escaped, characters of code
// page 1252 above 127 as \'hh and all others as \uN followed by a "?"
// fallback. ReadRtf (rtf_reader.h) reads everything this writes back.
//
//   WriteRtf(rich) == "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
//                     "{\\colortbl ;}\r\n\\uc1\\pard\\f0\\fs20\\cf0 Hello\\par\r\n}"
#pragma once

#include <string>

#include "platform/richedit/char_format.h"

namespace vantry::richedit {

std::string WriteRtf(const RichText& text);

}  // namespace vantry::richedit
