// string_table.h: the module's string table, as C++ data.
//
// Entries are UTF-16, exactly as the resource script holds them; CR LF line
// breaks are part of the text. Look one up with StringTableText:
//
//   std::u16string_view name = StringTableText(IDS_NON_QUOTED_TEXT);  // u"Non-quoted text"
#pragma once

#include <string_view>

#include "platform/base/windef.h"

namespace vantry::resources {

inline constexpr UINT IDS_SAMPLE_TEXT = 101;       // the Appearance dialog's sample
inline constexpr UINT IDS_NON_QUOTED_TEXT = 102;   // element 0
inline constexpr UINT IDS_QUOTING_LEVEL = 103;     // elements 1 to 6, with their digit
inline constexpr UINT IDS_HEADER_FORMAT = 107;     // default attribution format
inline constexpr UINT IDS_TEMPLATE_NEW = 110;      // default New template
inline constexpr UINT IDS_TEMPLATE_REPLY = 111;    // default Reply template
inline constexpr UINT IDS_TEMPLATE_FORWARD = 112;  // default Forward template

// The text of a string table entry; empty for an id the table lacks.
std::u16string_view StringTableText(UINT id);

}  // namespace vantry::resources
