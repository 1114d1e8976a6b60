// property_file.h: the property file, the text form of an item's properties
// that `vantry message` writes and `vantry template` reads. Both go through
// this one definition, so whatever is written reads back the same.
//
// One property a line, "Name = value"; blank lines and lines starting with
// "#" are skipped, blanks around the name and the value dropped. In a
// value, "\n" is a line break (CR LF), "\t" a tab, "\\" a backslash and
// "\uXXXX" the UTF-16 code unit of those four hex digits; any other
// backslash stands for itself. A value of the form 2026-12-21T09:14:00 (or
// 2026-12-21) is a date; every other value is text.
//
// A text of several lines may also stand as its lines, as they are:
//
//   Body <<END
//   Hello Ann,
//   > see you at noon
//   END
//
// The value is the lines between "Name <<WORD" and the first line that is
// exactly WORD, joined by CR LF (so a value that ends with a line break has
// an empty line before WORD). Each line of the file may end with LF or CR LF.
//
// The writer chooses the form: lines for a text of several lines that has
// only CR LF line breaks and no control character but the tab (WORD is
// "END", or "END1", "END2", ... if a line is "END"); a single line with
// escapes for every other text, a control character, a blank at either end
// or a text that would read as a date being escaped. A date is written in
// the form above, seconds included.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/com/variant.h"

namespace vantry::cli {

struct PropertyLine {
  std::u16string name;
  std::variant<std::u16string, DATE> value;  // text or date
};

// The properties of a file's text, in order; `file` names it in errors.
// CommandError "FILE:LINE: ..." for a line that is neither form and for
// lines that never reach their WORD.
std::vector<PropertyLine> ReadPropertyFile(std::u16string_view text, std::string_view file);

// The file form of one property, ending with LF.
std::u16string WriteTextProperty(std::u16string_view name, std::u16string_view value);
std::u16string WriteDateProperty(std::u16string_view name, DATE value);

}  // namespace vantry::cli
