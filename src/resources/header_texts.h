// header_texts.h: the texts by which Outlook's header blocks are recognised,
// per language, as C++ data.
//
// Outlook writes the block above quoted text in its own language: a header
// line with words between runs of dashes ("-----Ursprüngliche Nachricht-----")
// or a line of underscores, then field lines ("Von: ...", "Gesendet: ...").
// Each language lists the words of its header line and its field names,
// each name mapped to the field it stands for; the field's key ("From",
// "Sent", "To", "Cc", "Subject") is the name HeaderFormat's placeholders use,
// so "%From%" names the sender in every language. Where a mailing list or a
// delegate sent the message, Outlook writes the From value as the list, the
// words of "on behalf of" and the author ("List [mailto:list@example.org] On
// Behalf Of Ann Example"); each language lists those words too.
//
//   for (const HeaderLanguage& language : HeaderLanguages())
//     for (const HeaderFieldName& field : language.field_names) ...
#pragma once

#include <span>
#include <string_view>

namespace vantry::resources {

// The fields every language's block holds.
enum class HeaderField { From, Sent, To, Cc, Subject };

// The field's key among the header fields: u"From", u"Sent", u"To", u"Cc",
// u"Subject".
std::u16string_view HeaderFieldKey(HeaderField field);

struct HeaderFieldName {
  std::u16string_view name;  // as written before the colon
  HeaderField field;
};

struct HeaderLanguage {
  std::string_view language;                          // its English name
  std::span<const std::u16string_view> header_words;  // between the dashes
  std::span<const HeaderFieldName> field_names;
  // Between the list and the author in a From value, as written (empty
  // where none was seen).
  std::span<const std::u16string_view> behalf_words = {};
};

// Every language, English first. A language whose Outlook writes the English
// header line lists only its own words; the field names of all languages
// serve every block.
std::span<const HeaderLanguage> HeaderLanguages();

}  // namespace vantry::resources
