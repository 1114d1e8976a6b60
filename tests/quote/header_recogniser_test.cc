#include "quote/header_recogniser.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "quote/pattern_texts.h"

namespace vantry::quote {
namespace {

using resources::HeaderField;
using enum resources::HeaderField;

struct FieldCase {
  std::u16string_view line;
  std::u16string_view name;
  HeaderField field;
};

struct LanguageCase {
  std::string_view language;
  std::u16string_view header_line;
  std::vector<FieldCase> fields;
};

// Each language's block as Outlook writes it, typed out here rather than
// taken from the table, so a wrong text in the table shows.
const LanguageCase kLanguages[] = {
    {"English", u"-----Original Message-----\r",
     {{u"From: John Smith [mailto:js@example.com]\r", u"From", From},
      {u"Sent: Monday, January 10, 2005 10:30 AM\r", u"Sent", Sent},
      {u"To: Bob Jones\r", u"To", To},
      {u"Cc: Eve\r", u"Cc", Cc},
      {u"Subject: RE: test\r", u"Subject", Subject}}},
    {"German", u"-----Ursprüngliche Nachricht-----\r",
     {{u"Von: Hans Meier [mailto:hans@example.de]\r", u"Von", From},
      {u"Gesendet: Dienstag, 9. August 2016 16:32\r", u"Gesendet", Sent},
      {u"An: Kurt\r", u"An", To},
      {u"Cc: Eva\r", u"Cc", Cc},
      {u"Betreff: AW: Test\r", u"Betreff", Subject}}},
    {"French", u"-----Message d'origine-----\r",
     {{u"De\u00A0: Jean <jean@example.fr>\r", u"De", From},
      {u"Envoyé : jeudi 29 janvier 2009 09:12\r", u"Envoyé", Sent},
      {u"À\u00A0: Florent\r", u"À", To},
      {u"Cc : Luc\r", u"Cc", Cc},
      {u"Objet : RE: essai\r", u"Objet", Subject}}},
    {"Spanish", u"-----Mensaje original-----\r",
     {{u"De: Ana Ruiz <ana@example.es>\r", u"De", From},
      {u"Enviado el: jueves, 12 de abril de 2007 19:32\r", u"Enviado el", Sent},
      {u"Para: Jose\r", u"Para", To},
      {u"CC: Eva\r", u"CC", Cc},
      {u"Asunto: RE: prueba\r", u"Asunto", Subject}}},
    {"Italian", u"-----Messaggio originale-----\r",
     {{u"Da: Helmut [mailto:h@example.it] \r", u"Da", From},
      {u"Inviato: martedì 21 maggio 2013 10.16\r", u"Inviato", Sent},
      {u"A: Alessandro\r", u"A", To},
      {u"Cc: Eva\r", u"Cc", Cc},
      {u"Oggetto: R: prova\r", u"Oggetto", Subject}}},
    {"Dutch", u"-----Oorspronkelijk bericht-----\r",
     {{u"Van: Mark [mailto:mark@example.nl] \r", u"Van", From},
      {u"Verzonden: maandag 31 januari 2005 17:03\r", u"Verzonden", Sent},
      {u"Aan: Kit\r", u"Aan", To},
      {u"CC: Eva\r", u"CC", Cc},
      {u"Onderwerp: RE: Disk errors\r", u"Onderwerp", Subject}}},
    {"Portuguese", u"-----Mensagem original-----\r",
     {{u"De: Ray [mailto:ray@example.br] \r", u"De", From},
      {u"Enviada em: quinta-feira, 28 de agosto de 2003 15:44\r", u"Enviada em", Sent},
      {u"Para: Reinaldo\r", u"Para", To},
      {u"Cc: Eva\r", u"Cc", Cc},
      {u"Assunto: Re: ENC: teste\r", u"Assunto", Subject}}},
    {"Swedish", u"-----Ursprungligt meddelande-----\r",
     {{u"Från: Russell [mailto:r@example.se]\r", u"Från", From},
      {u"Skickat: den 16 januari 2008 01:31\r", u"Skickat", Sent},
      {u"Till: 'Joakim'\r", u"Till", To},
      {u"Kopia: lista@example.se\r", u"Kopia", Cc},
      {u"Ämne: RE: Driver\r", u"Ämne", Subject}}},
    {"Danish", u"-----Oprindelig meddelelse-----\r",
     {{u"Fra: Sebastian [mailto:s@example.dk]\r", u"Fra", From},
      {u"Sendt: 10. november 2010 13:43\r", u"Sendt", Sent},
      {u"Til: Anders\r", u"Til", To},
      {u"Cc: liste@example.dk\r", u"Cc", Cc},
      {u"Emne: Re: devices\r", u"Emne", Subject}}},
    {"Norwegian", u"-----Opprinnelig melding-----\r",
     {{u"Fra: Adam [mailto:adam@example.no] \r", u"Fra", From},
      {u"Sendt: 19. februar 2015 15:40\r", u"Sendt", Sent},
      {u"Til: John\r", u"Til", To},
      {u"Kopi: liste@example.no\r", u"Kopi", Cc},
      {u"Emne: Re: raid\r", u"Emne", Subject}}},
    {"Finnish", u"-----Alkuperäinen viesti-----\r",
     {{u"Lähettäjä: James [j@example.fi]\r", u"Lähettäjä", From},
      {u"Lähetetty: 3. joulukuuta 2010 0:24\r", u"Lähetetty", Sent},
      {u"Vastaanottaja: Casey\r", u"Vastaanottaja", To},
      {u"Kopio: lista@example.fi\r", u"Kopio", Cc},
      {u"Aihe: Re: [PATCH] Smack\r", u"Aihe", Subject}}},
    {"Polish", u"-----Wiadomość oryginalna-----\r",
     {{u"Od: Richard <r@example.pl>\r", u"Od", From},
      {u"Wysłane: poniedziałek, 3 kwietnia 2023 12:55\r", u"Wysłane", Sent},
      {u"Wysłano: 3 kwietnia 2023 12:55\r", u"Wysłano", Sent},
      {u"Do: Piotr\r", u"Do", To},
      {u"DW: lista@example.pl\r", u"DW", Cc},
      {u"Temat: Re: [OE-core] patch\r", u"Temat", Subject}}},
    {"Czech", u"-----Původní zpráva-----\r",
     {{u"Od:\tJoel [SMTP:joel@example.cz]\r", u"Od", From},
      {u"Odesláno:\t19. listopadu 2001 11:23\r", u"Odesláno", Sent},
      {u"Komu:\tlist@example.cz\r", u"Komu", To},
      {u"Kopie:\tVille\r", u"Kopie", Cc},
      {u"Předmět:\tRe: partitions\r", u"Předmět", Subject}}},
    {"Russian", u"-----Исходное сообщение-----\r",
     {{u"От: Stanislaw <s@example.ru>\r", u"От", From},
      {u"Отправлено: 20 октября 2020 г. 12:12\r", u"Отправлено", Sent},
      {u"Кому: Михаил\r", u"Кому", To},
      {u"Копия: список@example.ru\r", u"Копия", Cc},
      {u"Тема: Re: [PATCH] rt2x00\r", u"Тема", Subject}}},
    {"Japanese", u"-----元のメッセージ-----\r",
     {{u"差出人: Ilias <i@example.jp>\r", u"差出人", From},
      {u"送信日時: 2023年12月20日 17:17\r", u"送信日時", Sent},
      {u"宛先: Niek\r", u"宛先", To},
      {u"CC: u-boot@example.jp\r", u"CC", Cc},
      {u"件名: Re: New TPM commands.\r", u"件名", Subject}}},
    {"Chinese (Simplified)", u"-----原始邮件-----\r",
     {{u"发件人: \"Leon\" <leon@example.cn>\r", u"发件人", From},
      {u"发送时间: 2021-03-11 17:22:03 (星期四)\r", u"发送时间", Sent},
      {u"收件人: \"Lv\" <lv@example.cn>\r", u"收件人", To},
      {u"抄送: list@example.cn\r", u"抄送", Cc},
      {u"主题: Re: [PATCH] fix\r", u"主题", Subject}}},
    {"Chinese (Traditional)", u"-----原始郵件-----\r",
     {{u"寄件者: Jaegeuk <j@example.tw>\r", u"寄件者", From},
      {u"寄件日期: 2024年3月22日 上午 08:29\r", u"寄件日期", Sent},
      {u"收件者: Hillf\r", u"收件者", To},
      {u"副本: list@example.tw\r", u"副本", Cc},
      {u"主旨: Re: [PATCH] f2fs\r", u"主旨", Subject}}},
};

TEST(HeaderRecogniser, EveryLanguage) {
  const HeaderRecogniser& recogniser = HeaderRecogniser::Get();
  MatchResult match;
  std::set<std::string_view> tested;
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(std::string(c.language));
    tested.insert(c.language);
    EXPECT_TRUE(recogniser.IsHeaderLine(c.header_line));
    for (const FieldCase& f : c.fields) {
      const auto found = recogniser.MatchFieldLine(f.line, match);
      ASSERT_TRUE(found) << std::string(f.line.begin(), f.line.end());
      EXPECT_TRUE(found->name == f.name);
      EXPECT_EQ(found->field, f.field);
      EXPECT_FALSE(found->value.empty());
      EXPECT_NE(found->value.front(), u' ');
    }
  }
  // A language added to the table gets a case here.
  for (const resources::HeaderLanguage& language : resources::HeaderLanguages()) {
    EXPECT_TRUE(tested.contains(language.language)) << language.language;
  }
}

TEST(HeaderRecogniser, HeaderLines) {
  const HeaderRecogniser& recogniser = HeaderRecogniser::Get();
  const struct {
    std::u16string_view line;
    bool header;
  } cases[] = {
      {u"----- Original Message -----\r", true},
      {u"-----Oryginalna wiadomość-----\r", true},  // Polish has two forms
      {u"-\tUrsprüngliche Nachricht -\r", true},
      {u"-----Original Message----- \r", false},  // a blank after the dashes
      {u"-----original message-----\r", false},   // another case
      {u"-----Ursprungliche Nachricht-----\r", false},  // not the word
      {u"Original Message-----\r", false},
      {u"-----Original Message\r", false},
      {u"-----Original Message-----", false},  // no paragraph mark
      {u"-----Original  Message-----\r", false},
      // Dashes behind other text: a quoted diff line, a sentence.
      {u"+-----Original Message-----\r", false},
      {u"Notes --- Ursprüngliche Nachricht ---\r", false},
      {u"-\r", false},
      {u"---\r", false},
      {u"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recogniser.IsHeaderLine(c.line), c.header)
        << std::string(c.line.begin(), c.line.end());
  }
}

// With English words, IsHeaderLine says what HeaderLinePattern anchored at
// the line's start says: on lines built from the pieces a header line is
// made of, in any order.
TEST(HeaderRecogniser, HeaderLinesAsThePatternFindsThem) {
  Pattern reference;
  ASSERT_EQ(reference.Parse(u"^" + std::u16string(kHeaderLinePatternText), true), kPatternOk);
  const std::u16string_view pieces[] = {u"-", u"---", u" ", u"\t", u"x", u"Original Message",
                                        u"Original", u" Message", u"\r"};
  std::mt19937 random(20261224);
  MatchResult match;
  for (int i = 0; i < 20000; ++i) {
    std::u16string line;
    const int count = 1 + static_cast<int>(random() % 9);
    for (int k = 0; k < count; ++k) line += pieces[random() % std::size(pieces)];
    if (random() % 2 == 0) line += u"-\r";  // most header lines end so
    // A paragraph holds one paragraph mark, at its end.
    if (line.find(u'\r') != line.size() - 1) continue;
    ASSERT_EQ(HeaderRecogniser::Get().IsHeaderLine(line), reference.Match(line, match))
        << std::string(line.begin(), line.end());
  }
}

// A long run of dashes costs one pass, not one per dash.
TEST(HeaderRecogniser, LongRunsOfDashes) {
  std::u16string line(1'000'000, u'-');
  line += u"X Original Message -----\r";
  EXPECT_FALSE(HeaderRecogniser::Get().IsHeaderLine(line));
  line = std::u16string(1'000'000, u'-') + u"\r";
  EXPECT_FALSE(HeaderRecogniser::Get().IsHeaderLine(line));
}

TEST(HeaderRecogniser, SeparatorLines) {
  const std::u16string twenty(HeaderRecogniser::kMinSeparatorLength, u'_');
  EXPECT_TRUE(HeaderRecogniser::IsSeparatorLine(twenty + u"\r"));
  EXPECT_TRUE(HeaderRecogniser::IsSeparatorLine(twenty + twenty + u"\r"));
  EXPECT_FALSE(HeaderRecogniser::IsSeparatorLine(twenty.substr(1) + u"\r"));
  EXPECT_FALSE(HeaderRecogniser::IsSeparatorLine(twenty + u" \r"));
  EXPECT_FALSE(HeaderRecogniser::IsSeparatorLine(twenty + u"x\r"));
  EXPECT_FALSE(HeaderRecogniser::IsSeparatorLine(twenty));
  EXPECT_FALSE(HeaderRecogniser::IsSeparatorLine(u"\r"));
}

TEST(HeaderRecogniser, FieldLines) {
  const HeaderRecogniser& recogniser = HeaderRecogniser::Get();
  MatchResult match;
  // Names outside the table are found as FieldLinePattern finds them.
  auto other = recogniser.MatchFieldLine(u"Importance: High\r", match);
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->name == u"Importance" && other->value == u"High");
  EXPECT_FALSE(other->field);
  // A name, a colon and one blank is no field line; with two blanks the
  // value is one blank.
  EXPECT_FALSE(recogniser.MatchFieldLine(u"Betreff: \r", match));
  auto blank = recogniser.MatchFieldLine(u"Betreff:  \r", match);
  ASSERT_TRUE(blank);
  EXPECT_TRUE(blank->value == u" ");
  // One blank before the colon, not two; a table name only at the start.
  EXPECT_FALSE(recogniser.MatchFieldLine(u"De  : Jean\r", match));
  auto inner = recogniser.MatchFieldLine(u"x Envoyé : lundi\r", match);
  EXPECT_FALSE(inner);
  // Names compare exactly.
  auto lower = recogniser.MatchFieldLine(u"from: Ann\r", match);
  ASSERT_TRUE(lower);
  EXPECT_FALSE(lower->field);
  EXPECT_EQ(recogniser.FieldFor(u"Von"), From);
  EXPECT_FALSE(recogniser.FieldFor(u"von"));
}

}  // namespace
}  // namespace vantry::quote
