#include "resources/header_texts.h"

namespace vantry::resources {
namespace {

using enum HeaderField;

// Where each language's texts were seen is recorded in
// tests/data/header_blocks/PROVENANCE.md.

constexpr std::u16string_view kEnglishWords[] = {u"Original Message"};
// Older Outlook writes the words capitalised in the dashed block, newer
// Outlook in lower case after the separator line; each form is listed where
// it was seen.
constexpr std::u16string_view kEnglishBehalf[] = {u"On Behalf Of", u"on behalf of"};
constexpr HeaderFieldName kEnglishFields[] = {
    {u"From", From}, {u"Sent", Sent}, {u"To", To}, {u"Cc", Cc}, {u"Subject", Subject}};

constexpr std::u16string_view kGermanWords[] = {u"Ursprüngliche Nachricht"};
constexpr std::u16string_view kGermanBehalf[] = {u"Im Auftrag von", u"im Auftrag von"};
constexpr HeaderFieldName kGermanFields[] = {
    {u"Von", From}, {u"Gesendet", Sent}, {u"An", To}, {u"Cc", Cc}, {u"Betreff", Subject}};

constexpr std::u16string_view kFrenchWords[] = {u"Message d'origine"};
constexpr std::u16string_view kFrenchBehalf[] = {u"De la part de"};
constexpr HeaderFieldName kFrenchFields[] = {
    {u"De", From}, {u"Envoyé", Sent}, {u"À", To}, {u"Cc", Cc}, {u"Objet", Subject}};

constexpr std::u16string_view kSpanishWords[] = {u"Mensaje original"};
constexpr std::u16string_view kSpanishBehalf[] = {u"En nombre de"};
constexpr HeaderFieldName kSpanishFields[] = {
    {u"De", From}, {u"Enviado el", Sent}, {u"Para", To}, {u"CC", Cc}, {u"Asunto", Subject}};

constexpr std::u16string_view kItalianWords[] = {u"Messaggio originale"};
constexpr std::u16string_view kItalianBehalf[] = {u"Per conto di", u"per conto di"};
constexpr HeaderFieldName kItalianFields[] = {
    {u"Da", From}, {u"Inviato", Sent}, {u"A", To}, {u"Cc", Cc}, {u"Oggetto", Subject}};

constexpr std::u16string_view kDutchWords[] = {u"Oorspronkelijk bericht"};
constexpr std::u16string_view kDutchBehalf[] = {u"Namens"};
constexpr HeaderFieldName kDutchFields[] = {
    {u"Van", From}, {u"Verzonden", Sent}, {u"Aan", To}, {u"CC", Cc}, {u"Onderwerp", Subject}};

constexpr std::u16string_view kPortugueseWords[] = {u"Mensagem original"};
constexpr std::u16string_view kPortugueseBehalf[] = {u"Em nome de"};
constexpr HeaderFieldName kPortugueseFields[] = {
    {u"De", From}, {u"Enviada em", Sent}, {u"Para", To}, {u"Cc", Cc}, {u"Assunto", Subject}};

constexpr std::u16string_view kSwedishWords[] = {u"Ursprungligt meddelande"};
constexpr HeaderFieldName kSwedishFields[] = {
    {u"Från", From}, {u"Skickat", Sent}, {u"Till", To}, {u"Kopia", Cc}, {u"Ämne", Subject}};

constexpr std::u16string_view kDanishWords[] = {u"Oprindelig meddelelse"};
constexpr HeaderFieldName kDanishFields[] = {
    {u"Fra", From}, {u"Sendt", Sent}, {u"Til", To}, {u"Cc", Cc}, {u"Emne", Subject}};

constexpr std::u16string_view kNorwegianWords[] = {u"Opprinnelig melding"};
constexpr HeaderFieldName kNorwegianFields[] = {
    {u"Fra", From}, {u"Sendt", Sent}, {u"Til", To}, {u"Kopi", Cc}, {u"Emne", Subject}};

constexpr std::u16string_view kFinnishWords[] = {u"Alkuperäinen viesti"};
constexpr HeaderFieldName kFinnishFields[] = {{u"Lähettäjä", From},
                                              {u"Lähetetty", Sent},
                                              {u"Vastaanottaja", To},
                                              {u"Kopio", Cc},
                                              {u"Aihe", Subject}};

constexpr std::u16string_view kPolishWords[] = {u"Wiadomość oryginalna", u"Oryginalna wiadomość"};
constexpr HeaderFieldName kPolishFields[] = {{u"Od", From},   {u"Wysłano", Sent},
                                             {u"Wysłane", Sent}, {u"Do", To},
                                             {u"DW", Cc},     {u"Temat", Subject}};

constexpr std::u16string_view kCzechWords[] = {u"Původní zpráva"};
constexpr HeaderFieldName kCzechFields[] = {
    {u"Od", From}, {u"Odesláno", Sent}, {u"Komu", To}, {u"Kopie", Cc}, {u"Předmět", Subject}};

constexpr std::u16string_view kRussianWords[] = {u"Исходное сообщение"};
constexpr HeaderFieldName kRussianFields[] = {
    {u"От", From}, {u"Отправлено", Sent}, {u"Кому", To}, {u"Копия", Cc}, {u"Тема", Subject}};

constexpr std::u16string_view kJapaneseWords[] = {u"元のメッセージ"};
constexpr HeaderFieldName kJapaneseFields[] = {
    {u"差出人", From}, {u"送信日時", Sent}, {u"宛先", To}, {u"CC", Cc}, {u"件名", Subject}};

constexpr std::u16string_view kSimplifiedChineseWords[] = {u"原始邮件"};
constexpr std::u16string_view kSimplifiedChineseBehalf[] = {u"代表"};
constexpr HeaderFieldName kSimplifiedChineseFields[] = {
    {u"发件人", From}, {u"发送时间", Sent}, {u"收件人", To}, {u"抄送", Cc}, {u"主题", Subject}};

constexpr std::u16string_view kTraditionalChineseWords[] = {u"原始郵件"};
constexpr HeaderFieldName kTraditionalChineseFields[] = {
    {u"寄件者", From}, {u"寄件日期", Sent}, {u"收件者", To}, {u"副本", Cc}, {u"主旨", Subject}};

constexpr HeaderLanguage kHeaderLanguages[] = {
    {"English", kEnglishWords, kEnglishFields, kEnglishBehalf},
    {"German", kGermanWords, kGermanFields, kGermanBehalf},
    {"French", kFrenchWords, kFrenchFields, kFrenchBehalf},
    {"Spanish", kSpanishWords, kSpanishFields, kSpanishBehalf},
    {"Italian", kItalianWords, kItalianFields, kItalianBehalf},
    {"Dutch", kDutchWords, kDutchFields, kDutchBehalf},
    {"Portuguese", kPortugueseWords, kPortugueseFields, kPortugueseBehalf},
    {"Swedish", kSwedishWords, kSwedishFields},
    {"Danish", kDanishWords, kDanishFields},
    {"Norwegian", kNorwegianWords, kNorwegianFields},
    {"Finnish", kFinnishWords, kFinnishFields},
    {"Polish", kPolishWords, kPolishFields},
    {"Czech", kCzechWords, kCzechFields},
    {"Russian", kRussianWords, kRussianFields},
    {"Japanese", kJapaneseWords, kJapaneseFields},
    {"Chinese (Simplified)", kSimplifiedChineseWords, kSimplifiedChineseFields,
     kSimplifiedChineseBehalf},
    {"Chinese (Traditional)", kTraditionalChineseWords, kTraditionalChineseFields},
};

}  // namespace

std::u16string_view HeaderFieldKey(HeaderField field) {
  switch (field) {
    case HeaderField::From:
      return u"From";
    case HeaderField::Sent:
      return u"Sent";
    case HeaderField::To:
      return u"To";
    case HeaderField::Cc:
      return u"Cc";
    case HeaderField::Subject:
      return u"Subject";
  }
  return {};
}

std::span<const HeaderLanguage> HeaderLanguages() { return kHeaderLanguages; }

}  // namespace vantry::resources
