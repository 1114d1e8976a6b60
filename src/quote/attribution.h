// attribution.h: FillAttribution, the one-line attribution built from the
// user's HeaderFormat and the fields of a header block.
//
// Each "%key%" of the format whose key names a collected field is replaced
// by the field's text; text outside placeholders is copied as written. A
// placeholder whose field the block does not have (no Sent line, a sender
// without an address), or has without text, drops out together with the
// brackets right around it and one run of blanks beside it, so a block that
// only names its sender gives
//
//   FillAttribution(u"%Sent% %From% <%Email%> wrote:", {{u"From", u"Ann"}})
//       == u"Ann wrote:"
//
// and never "%Sent% Ann <%Email%> wrote:". A key is written as field names
// are: it starts with a letter and holds letters, digits, hyphens, colons
// and single blanks ("Sent", "From:Email", "Enviado el"); "%" signs around
// anything else ("100% sure, 5% off") are text and stay. The fields' texts
// are inserted as they are and never scanned again, so a sender named
// "%Subject%" comes out as written.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vantry::quote {

[[nodiscard]] std::u16string FillAttribution(
    std::u16string_view format, const std::map<std::u16string, std::u16string>& fields);

// Whether `key` has the form of a field's key, so that "%key%" is a
// placeholder.
[[nodiscard]] bool IsPlaceholderKey(std::u16string_view key);

}  // namespace vantry::quote
