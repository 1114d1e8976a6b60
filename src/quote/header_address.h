// header_address.h: the forms in which Outlook's header blocks write a
// sender or recipient, and how a value is split into its display name and
// address.
//
//   const HeaderAddress& forms = HeaderAddress::Get();
//   forms.Split(u"John Smith [mailto:js@example.com]", match)
//       // {u"John Smith", u"js@example.com"}
//   forms.Split(u"\"Bob Jones\" <bob@example.com>", match)  // {u"Bob Jones", ...}
//   forms.Split(u"Joel [SMTP:joel@example.cz]", match)      // {u"Joel", u"joel@example.cz"}
//   forms.Split(u"Mueller, Jens", match)                    // nullopt: a name alone
//   forms.Author(u"List <list@example.org> On Behalf Of Ann Example")  // u"Ann Example"
//
// The forms, tried in this order:
//   - MailtoPattern: a name, blanks and "[mailto:address]";
//   - AnglePattern: an optionally double-quoted name, blanks and
//     "<address>";
//   - Exchange's bracketed address: a name, blanks and "[SMTP:address]" or
//     "[address]", or a "[mailto:" or "[SMTP:" whose closing bracket the
//     sender's program cut off at the value's end. The bracket must hold an
//     address (an "@" and no blank), so "Ann [Sales]" stays a name.
// A value of none of these forms has no address.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quote/pattern.h"

namespace vantry::quote {

// A sender or recipient written with an address.
struct Address {
  std::u16string display;
  std::u16string address;

  friend bool operator==(const Address&, const Address&) = default;
};

class HeaderAddress {
 public:
  // The process's one set of forms, their patterns compiled on first use
  // (matching only reads them). Raises HResultError(E_OUTOFMEMORY) when
  // memory runs out; the next call tries again.
  static const HeaderAddress& Get();

  // The value's display name and address in the first form that fits;
  // nullopt when the value has none of them. `match` is scratch space.
  [[nodiscard]] std::optional<Address> Split(std::u16string_view value, MatchResult& match) const;

  // For a sender written as a list or delegate "on behalf of" the author,
  // in any language of the header texts ("List [mailto:list@example.org] On
  // Behalf Of Ann Example", "samba [mailto:...] Namens Ann"), the author's
  // part behind the words, without the " via List" that mailing lists add
  // to an author's name: the author is who wrote the message. The words
  // must stand between blanks with text after them; any other value comes
  // back whole.
  [[nodiscard]] std::u16string_view Author(std::u16string_view value) const;

  // Outlook writes a link of a message it turns into plain text as the
  // link's text directly followed by "<mailto:address>"
  // ("ann@example.com<mailto:ann@example.com>", "Ann<mailto:ann@example.com>").
  // Each such link becomes its text alone when the text is the address,
  // and the text, a blank and the address in angle brackets otherwise, so
  // that the address forms above read it.
  static void UnfoldMailtoLinks(std::u16string& value);

 private:
  HeaderAddress();
  [[nodiscard]] static std::optional<Address> SplitBracketed(std::u16string_view value);
  [[nodiscard]] std::optional<Address> SplitByPattern(const Pattern& pattern,
                                                      std::u16string_view value,
                                                      MatchResult& match) const;

  Pattern mailto_;  // MailtoPattern
  Pattern angle_;   // AnglePattern
  std::vector<std::u16string> behalf_;  // each language's words, a blank either side
};

}  // namespace vantry::quote
