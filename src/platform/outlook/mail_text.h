// mail_text.h: what the message file loaders share for texts and times:
// UTF-8 as message text, Outlook's CR LF line ends, and the local
// automation date of a moment in UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantry::outlook {

// UTF-8 as UTF-16; a malformed sequence and a NUL become U+FFFD.
std::u16string TextFromUtf8(std::string_view utf8);

// Every line end (CR LF, a lone LF, a lone CR) as CR LF.
std::u16string WithCrLf(std::u16string_view text);

// The moment `seconds` after 1970-01-01 00:00 UTC as a DATE in the local
// time zone; nullopt for a moment outside the DATE range.
std::optional<double> LocalDateFromUnixTime(std::int64_t seconds);

}  // namespace vantry::outlook
