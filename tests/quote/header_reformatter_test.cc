#include "quote/header_reformatter.h"

#include "platform/com/com_bstr.h"
#include "platform/richedit/richedit_test_support.h"

namespace vantry::quote {
namespace {

using richedit::testing::RichEditTest;
using settings::QuoteSettings;

constexpr std::string_view kDefaultFormat = "%Sent% %From% <%Email%> wrote:";

class HeaderReformatterTest : public RichEditTest {
 protected:
  void SetUp() override {
    RichEditTest::SetUp();
    editor_ = MakeEditor();
    document_ = DocumentOf(editor_);
    SKIP_WITHOUT_PARAGRAPH_UNITS(document_);
  }

  // Puts `text` (paragraphs separated by CR) into the editor and hands every
  // paragraph to one reformatter, as the colouring walk does. Returns the
  // document's text.
  std::u16string Walk(const std::string& text, std::string_view format = kDefaultFormat) {
    SetText(editor_, text);
    reformatter_.emplace(format, settings_, settings_.MaxPrefix);
    return WalkDocument();
  }

  // Hands every paragraph of the document to reformatter_.
  std::u16string WalkDocument() {
    ComPtr<ITextRange> range = RangeOf(document_, 0, 0);
    for (;;) {
      EXPECT_TRUE(SUCCEEDED(range->EndOf(tomParagraph, tomExtend, nullptr)));
      EXPECT_EQ(reformatter_->ReformatHeaderParagraph(range.Get()), S_OK);
      LONG moved = 0;
      EXPECT_TRUE(SUCCEEDED(range->Move(tomParagraph, 1, &moved)));
      if (moved < 1) break;
      LONG start = 0;
      range->GetStart(&start);
      range->SetEnd(start + 1);
    }
    return TextOf(editor_);
  }

  QuoteSettings settings_;
  HWND editor_ = nullptr;
  ComPtr<ITextDocument> document_;
  std::optional<HeaderReformatter> reformatter_;
};

TEST_F(HeaderReformatterTest, OriginalMessageBlockBecomesOneAttributionLine) {
  const std::string text =
      "> -----Original Message-----\r"
      "> From: John Smith [mailto:john@example.com]\r"
      "> Sent: Monday, January 10, 2005 10:30 AM\r"
      "> To: \"Bob Jones\" <bob@example.com>\r"
      "> Subject: RE: test\r"
      "> \r"
      "> quoted text";
  SetText(editor_, text);
  HeaderReformatter reformatter(kDefaultFormat, settings_, settings_.MaxPrefix);
  ComPtr<ITextRange> range = RangeOf(document_, 0, 0);
  ASSERT_TRUE(SUCCEEDED(range->EndOf(tomParagraph, tomExtend, nullptr)));
  ASSERT_EQ(reformatter.ReformatHeaderParagraph(range.Get()), S_OK);

  const std::u16string attribution =
      u"Monday, January 10, 2005 10:30 AM John Smith <john@example.com> wrote:";
  EXPECT_EQ(TextOf(editor_), u"> " + attribution + u"\r> quoted text");
  EXPECT_EQ(Positions(range), std::make_pair(LONG{0}, LONG(2 + attribution.size())));
  const HeaderReformatter::Fields expected = {
      {u"From", u"John Smith"},
      {u"From:Email", u"john@example.com"},
      {u"Email", u"john@example.com"},
      {u"Sent", u"Monday, January 10, 2005 10:30 AM"},
      {u"To", u"Bob Jones"},
      {u"To:Email", u"bob@example.com"},
      {u"Subject", u"RE: test"},
  };
  EXPECT_EQ(reformatter.HeaderFields(), expected);
}

TEST_F(HeaderReformatterTest, NotAHeaderLineLeavesTheRangeOnItsParagraph) {
  SetText(editor_, "> just text\r> more");
  HeaderReformatter reformatter(kDefaultFormat, settings_, settings_.MaxPrefix);
  ComPtr<ITextRange> range = RangeOf(document_, 0, 0);
  range->EndOf(tomParagraph, tomExtend, nullptr);
  EXPECT_EQ(reformatter.ReformatHeaderParagraph(range.Get()), S_OK);
  EXPECT_EQ(Positions(range), std::make_pair(LONG{0}, LONG{12}));
  EXPECT_EQ(TextOf(editor_), u"> just text\r> more");
}

struct WalkCase {
  const char* what;
  std::string text;
  std::u16string result;
};

TEST_F(HeaderReformatterTest, Blocks) {
  const WalkCase cases[] = {
      {"dashes behind text are no header line",
       "> Begin ---- Original Message ----\r> From: a@b.example\r> \r> x",
       u"> Begin ---- Original Message ----\r> From: a@b.example\r> \r> x"},
      {"a quoted diff line is no header line",
       "> +-----Original Message-----\r> +From: a@b.example\r> \r",
       u"> +-----Original Message-----\r> +From: a@b.example\r> \r"},
      {"a blank after the last dash", "> -----Original Message----- \r> From: a\r",
       u"> -----Original Message----- \r> From: a\r"},
      {"another case", "-----original message-----\rFrom: a\r", u"-----original message-----\rFrom: a\r"},
      {"a text line ends the block and stays below the attribution",
       "-----Original Message-----\rFrom: X\rHello there\rnext",
       u"X wrote:\rHello there\rnext"},
      {"name, colon, one blank is no field line",
       "-----Original Message-----\rSubject: \rnext",
       u"-----Original Message-----\rSubject: \rnext"},
      {"two blanks make a field of one blank",
       "-----Original Message-----\rSubject:  \r\rnext", u"wrote:\rnext"},
      {"a lower-case from feeds no %Email%",
       "-----Original Message-----\rfrom: J [mailto:j@x.example]\r\r", u"wrote:\r"},
      {"a field twice keeps the later text",
       "-----Original Message-----\rSent: one\rSent: two\r\r", u"two wrote:\r"},
      {"a repeated header line belongs to the block",
       "-----Original Message-----\r-----Original Message-----\rSent: S\r\r",
       u"S wrote:\r"},
      {"the block ends the document",
       "> -----Original Message-----\r> From: X\r> Sent: Y", u"> Y X wrote:"},
      {"a quoted block inside a deeper quote keeps the first prefix",
       ">> JD> -----Original Message-----\r>> From: Ann <ann@x.example>\r>>\r>> body",
       u">> JD> Ann <ann@x.example> wrote:\r>> body"},
  };
  for (const WalkCase& c : cases) {
    EXPECT_EQ(Walk(c.text), c.result) << c.what;
  }
}

// Blocks in other languages and the separator form, through the UTF-16
// text model (the plain-text path puts text in as ANSI).
class LocalisedBlockTest : public HeaderReformatterTest {
 protected:
  std::u16string WalkUtf16(std::u16string_view text,
                           std::string_view format = "%Sent% %From% <%Email%> wrote:") {
    SetText(editor_, "");
    ComPtr<ITextRange> all = RangeOf(document_, 0, 0);
    const ComBstr bstr(text);
    EXPECT_EQ(all->SetText(bstr.Get()), S_OK);
    reformatter_.emplace(format, settings_, settings_.MaxPrefix);
    return WalkDocument();
  }
};

struct Utf16Case {
  const char* what;
  std::u16string_view text;
  std::u16string_view result;
};

TEST_F(LocalisedBlockTest, Blocks) {
  constexpr std::string_view kFormat = "%Sent%|%From%|%Email%|%To%|%Subject%";
  const Utf16Case cases[] = {
      {"German at level 0",
       u"-----Ursprüngliche Nachricht-----\rVon: Hans Meier [mailto:hans@example.de]\r"
       u"Gesendet: Dienstag, 9. August 2016 16:32\rAn: Kurt\rBetreff: AW: Test\r\rText",
       u"Dienstag, 9. August 2016 16:32|Hans Meier|hans@example.de|Kurt|AW: Test\rText"},
      {"French inside a quote, no-break spaces before the colons",
       u">> -----Message d'origine-----\r>> De\u00A0: Jean <jean@example.fr>\r"
       u">> Envoyé\u00A0: jeudi 29 janvier 2009 09:12\r>> À\u00A0: Luc\r"
       u">> Objet\u00A0: RE: essai\r>>\r>> Texte",
       u">> jeudi 29 janvier 2009 09:12|Jean|jean@example.fr|Luc|RE: essai\r>> Texte"},
      {"Russian after a separator line",
       u"> ________________________________\r> От: Ivan <ivan@example.ru>\r"
       u"> Отправлено: 12 ноября 2020 г. 1:44\r> Кому: Dmitry\r> Тема: Re: test\r> \r> Текст",
       u"> 12 ноября 2020 г. 1:44|Ivan|ivan@example.ru|Dmitry|Re: test\r> Текст"},
      {"English after a separator line",
       u"________________________________________\rFrom: Ann <ann@x.example>\r"
       u"Sent: Monday, May 21, 2019 10:39 AM\rTo: Bob\rSubject: Re: GR\r\rText",
       u"Monday, May 21, 2019 10:39 AM|Ann|ann@x.example|Bob|Re: GR\rText"},
      {"a missing field drops out",
       u"-----Mensaje original-----\rDe: Ana <ana@example.es>\rAsunto: prueba\r\rTexto",
       u"|Ana|ana@example.es||prueba\rTexto"},
      {"Japanese after a separator line, inside a quote",
       u"> ________________________________\r> 差出人: Ilias <i@example.jp>\r"
       u"> 送信日時: 2023年12月20日 17:17\r> 宛先: Niek\r> 件名: Re: TPM\r> \r> 本文",
       u"> 2023年12月20日 17:17|Ilias|i@example.jp|Niek|Re: TPM\r> 本文"},
      {"a field continued on the next line",
       u"> -----Ursprungligt meddelande-----\r> Från: Russell\r>  <r@example.se>\r"
       u"> Skickat: den 16 januari 2008\r> Till: Joakim,\r>  Kalle\r> Ämne: RE: Driver\r> ",
       u"> den 16 januari 2008|Russell|r@example.se|Joakim, Kalle|RE: Driver"},
      {"Japanese fields under the English header line",
       u"-----Original Message-----\r差出人: 佐藤 <sato@example.jp>\r件名: テスト\r\r本文",
       u"|佐藤|sato@example.jp||テスト\r本文"},
  };
  for (const Utf16Case& c : cases) {
    EXPECT_EQ(WalkUtf16(c.text, kFormat), c.result) << c.what;
  }
}

// The localised name is collected too, beside the key.
TEST_F(LocalisedBlockTest, FieldsUnderTheirOwnNameAndTheKey) {
  WalkUtf16(u"-----Původní zpráva-----\rOd:\tJoel [SMTP:joel@example.cz]\r"
            u"Předmět:\tRe: disky\r\r");
  const HeaderReformatter::Fields expected = {
      {u"Od", u"Joel"},           {u"Od:Email", u"joel@example.cz"},
      {u"From", u"Joel"},         {u"From:Email", u"joel@example.cz"},
      {u"Email", u"joel@example.cz"},
      {u"Předmět", u"Re: disky"}, {u"Subject", u"Re: disky"}};
  EXPECT_EQ(reformatter_->HeaderFields(), expected);
}

// What is not a block stays as written.
TEST_F(LocalisedBlockTest, NotBlocks) {
  const std::u16string_view cases[] = {
      // A separator line whose first field is not the sender's.
      u"________________________________\rTo: Bob\rSubject: x\r\rText",
      u"________________________________\rNote: the meeting moved\r\rText",
      // A separator before a signature.
      u"Ann\r________________________________\rAnn Example, Example Ltd.\r",
      // Too short a separator.
      u"___________________\rFrom: Ann\r\rText",
      // Words of no language; a header line followed by blank lines and text.
      u"-----Message original-----\rDe: Jean\r\rTexte",
      u"-----Original Message-----\r\r\rSee below.\r",
  };
  for (std::u16string_view text : cases) {
    EXPECT_EQ(WalkUtf16(text), text);
  }
}

// Blank lines around a block: before the header line they stay; after the
// fields the first goes with the block and the others stay. A block never
// runs on past a blank line, so fields after one are the mail's text.
TEST_F(LocalisedBlockTest, ExtraBlankLines) {
  constexpr std::string_view kFormat = "%From%|%To%";
  const Utf16Case cases[] = {
      {"before the header line",
       u"Hi\r\r\r> -----Messaggio originale-----\r> Da: Ann\r> \r> Text",
       u"Hi\r\r\r> Ann|\r> Text"},
      {"after the fields",
       u"-----Oprindelig meddelelse-----\rFra: Ann\rTil: Bob\r\r\r\rText\r",
       u"Ann|Bob\r\r\rText\r"},
      {"between the header line and the fields",
       u"-----Original Message-----\r\rFrom: Ann\r\rText",
       u"-----Original Message-----\r\rFrom: Ann\r\rText"},
      {"between the fields",
       u"-----Original Message-----\rFrom: Ann\r\rTo: Bob\r\rText",
       u"Ann|\rTo: Bob\r\rText"},
      {"after a separator line",
       u"> ________________________________\r>\r> Von: Hans\r>\r> Text",
       u"> ________________________________\r>\r> Von: Hans\r>\r> Text"},
  };
  for (const Utf16Case& c : cases) {
    EXPECT_EQ(WalkUtf16(c.text, kFormat), c.result) << c.what;
  }
}

// A line of the field line's prefix, a blank and text continues the field:
// the body reformatter's wrap breaks long field lines that way.
TEST_F(HeaderReformatterTest, ContinuationLines) {
  constexpr std::string_view kFormat = "%From%|%Email%|%To%|%Cc%|%Subject%";
  const WalkCase cases[] = {
      {"a wrapped To inside a quote",
       "> -----Original Message-----\r> From: Ann <ann@x.example>\r> To: Bob, Carl,\r"
       ">  Dora\r> Cc: Eve\r> Subject: Plans\r> \r> body",
       u"> Ann|ann@x.example|Bob, Carl, Dora|Eve|Plans\r> body"},
      {"two continuation lines at level 0",
       "-----Original Message-----\rTo: Bob,\r Carl,\r\tDora\rSubject: Plans\r\rbody",
       u"||Bob, Carl, Dora||Plans\rbody"},
      {"the address is split after the lines are joined",
       "-----Original Message-----\rFrom: John Smith\r [mailto:js@example.com]\r\r",
       u"John Smith|js@example.com|||\r"},
      {"a continuation that ends the document",
       "> -----Original Message-----\r> From: Ann\r>  Smith",
       u"> Ann Smith||||"},
      {"blanks behind the prefix alone are the blank line",
       "> -----Original Message-----\r> From: Ann\r>   \r> body",
       u"> Ann||||\r> body"},
      {"a trailing blank cut onto a line of its own, a field line below",
       ">> -----Original Message-----\r>> From: Ann [mailto:ann@x.example]\r>>  \r"
       ">> To: Bob\r>> \r>> body",
       u">> Ann|ann@x.example|Bob||\r>> body"},
      {"a trailing blank cut onto a line of its own, a continuation below",
       // (The field line fills the wrap width, 76 with its blank.)
       "-----Original Message-----\r"
       "To: Bob Jones, Carl Miller, Dora Smithson, Eve Adams, Frank Brown, Gina Lee,\r \r Carl\r"
       "Subject: Plans\r\rbody",
       u"||Bob Jones, Carl Miller, Dora Smithson, Eve Adams, Frank Brown, Gina Lee, Carl||Plans\rbody"},
      // Behind a short line a blank cannot be the wrap's: the blanks end the
      // block and the line below them stays.
      {"blanks alone behind a short field line, a line with a blank in front below",
       "-----Original Message-----\rFrom: Ann <ann@x.example>\r \r  continued\rnext",
       u"Ann|ann@x.example|||\r  continued\rnext"},
      {"blanks alone, then an empty line: the first ends the block",
       "> -----Original Message-----\r> From: Ann\r>  \r> \r> body",
       u"> Ann||||\r> \r> body"},
      {"blanks alone at the end of the document",
       "> -----Original Message-----\r> From: Ann\r>  ",
       u"> Ann||||"},
      {"another prefix does not continue",
       "> -----Original Message-----\r> From: Ann\r>>  Smith\r",
       u"> Ann||||\r>>  Smith\r"},
  };
  for (const WalkCase& c : cases) {
    EXPECT_EQ(Walk(c.text, kFormat), c.result) << c.what;
  }
}

// Outlook wraps a long From, To, Cc or Subject line near 76 columns and
// starts the next line with the rest of the value, without a blank.
TEST_F(HeaderReformatterTest, LinesOutlookWrapped) {
  constexpr std::string_view kFormat = "%From%|%Email%|%To%|%Cc%|%Subject%";
  const WalkCase cases[] = {
      {"the author of a list's message on the next line",
       "> -----Original Message-----\r"
       "> From: Intel-wired-lan <intel-wired-lan-bounces@osuosl.org> On Behalf Of\r"
       "> Jacob Keller\r> Sent: Monday\r> To: intel-wired-lan@lists.osuosl.org\r"
       "> Subject: [PATCH] iavf: fix\r> \r> body",
       u"> Jacob Keller||intel-wired-lan@lists.osuosl.org||[PATCH] iavf: fix\r> body"},
      {"a Cc over three lines, one broken behind a hyphen",
       "-----Original Message-----\rFrom: Ann <ann@x.example>\r"
       "Cc: bob@example.com; carl@example.com; dora@example.com; eve@example.com;\r"
       "fred@example.com; intel-wired-lan@lists.osuosl.org; linux-\r"
       "kernel@vger.kernel.org\rSubject: Plans\r\rbody",
       u"Ann|ann@x.example||bob@example.com; carl@example.com; dora@example.com; "
       u"eve@example.com; fred@example.com; intel-wired-lan@lists.osuosl.org; "
       u"linux-kernel@vger.kernel.org|Plans\rbody"},
      {"a Subject wrapped before the blank line",
       "-----Original Message-----\rFrom: Ann\r"
       "Subject: RE: [PATCH v2 3/5] net: ice: fix the reset of the mailbox when the\r"
       "VF is removed\r\rbody",
       u"Ann||||RE: [PATCH v2 3/5] net: ice: fix the reset of the mailbox when the VF is "
       u"removed\rbody"},
      {"a reply's line-by-line wrap left a comb",
       "> > -----Original Message-----\r"
       "> > Subject: Re: [PATCH] can: xilinx_can: Add Transmitter delay\r> > compensation\r"
       "> > (TDC) feature support\r> >\r> > body",
       u"> > ||||Re: [PATCH] can: xilinx_can: Add Transmitter delay compensation (TDC) "
       u"feature support\r> > body"},
      {"a line whose wrap left out part of the prefix",
       "> > -----Original Message-----\r"
       "> > From: linux-cifs-owner@vger.kernel.org <linux-cifs-owner@vger.kernel.org>\r"
       "> On\r> > Behalf Of Jeremy Allison\r> > To: Steve\r> >\r> > body",
       u"> > Jeremy Allison||Steve||\r> > body"},
      {"a Dutch list's sender over three lines, blanks at their ends",
       "> -----Oorspronkelijk bericht-----\r> Van: samba-technical \r"
       "> [mailto:samba-technical-bounces@lists.samba.org] Namens \r"
       "> Rowland penny via samba-technical\r> Aan: samba-technical@lists.samba.org\r> \r> x",
       u"> Rowland penny||samba-technical@lists.samba.org||\r> x"},
  };
  for (const WalkCase& c : cases) {
    EXPECT_EQ(Walk(c.text, kFormat).substr(0, c.result.size() + 40), c.result) << c.what;
  }
}

// What follows a field line without looking wrapped is the mail's own text,
// and stays below the attribution.
TEST_F(HeaderReformatterTest, TextBelowTheFieldsIsNotAWrappedValue) {
  const WalkCase cases[] = {
      {"after a short field line, then a blank line",
       "-----Original Message-----\rFrom: Ann <ann@x.example>\rSent: Monday\r"
       "See my notes below.\r\rbody",
       u"Monday Ann <ann@x.example> wrote:\rSee my notes below.\r\rbody"},
      {"a run that text of another prefix ends",
       "> -----Original Message-----\r"
       "> From: Ann Example <ann@example.com> on her way to the long meeting\r"
       "> and more\rMy own reply\r\r",
       u"> Ann Example <ann@example.com> wrote:\r> and more\rMy own reply\r\r"},
      {"a line of a shorter prefix right before the blank line",
       "> -----Original Message-----\r> From: Ann\r"
       "> Subject: RE: [PATCH v2] net: fix the reset of the mailbox of a VF\rI agree.\r\rbody",
       u"> Ann wrote:\rI agree.\r\rbody"},
      {"a deeper line",
       ">> -----Original Message-----\r"
       ">> From: Marc Kleine-Budde, on his way to the meeting at the office\r"
       ">>>> created the rules with\r>>>\r",
       u">> Marc Kleine-Budde, on his way to the meeting at the office wrote:\r"
       u">>>> created the rules with\r>>>\r"},
  };
  for (const WalkCase& c : cases) {
    EXPECT_EQ(Walk(c.text), c.result) << c.what;
  }
}

// A value runs on over at most kMaxWrappedLines lines without a blank.
TEST_F(HeaderReformatterTest, WrappedLinesHaveABound) {
  const std::string field =
      "-----Original Message-----\rCc: bob@example.com; carl@example.com; dora@example.com;\r";
  for (std::size_t lines : {HeaderReformatter::kMaxWrappedLines,
                            HeaderReformatter::kMaxWrappedLines + 1}) {
    std::string text = field;
    for (std::size_t i = 0; i < lines; ++i) text += "eve@example.com;\r";
    text += "\rbody";
    const std::u16string result = Walk(text, "Someone wrote:");
    EXPECT_EQ(result.find(u"eve@") == std::u16string::npos,
              lines == HeaderReformatter::kMaxWrappedLines)
        << lines;
  }
}

// Former faults: each of these deleted text the sender wrote.
TEST_F(HeaderReformatterTest, TheMailsOwnTextIsNeverDeleted) {
  const WalkCase cases[] = {
      {"a text line right after the fields",
       "-----Original Message-----\rFrom: John Smith [mailto:js@example.com]\r"
       "Sent: Monday, January 10, 2005 10:30 AM\rSee my notes below.\r",
       u"Monday, January 10, 2005 10:30 AM John Smith <js@example.com> wrote:\r"
       u"See my notes below.\r"},
      {"text before the dashes",
       "See my notes below, they matter -----Original Message-----\r"
       "From: John Smith [mailto:js@example.com]\r\rquoted\r",
       u"See my notes below, they matter -----Original Message-----\r"
       u"From: John Smith [mailto:js@example.com]\r\rquoted\r"},
      {"a header line without fields",
       "-----Original Message-----\rPlease see the note below.\r\rtext\r",
       u"-----Original Message-----\rPlease see the note below.\r\rtext\r"},
      {"only a repeated header line",
       "> -----Original Message-----\r> -----Original Message-----\r> \r> text",
       u"> -----Original Message-----\r> -----Original Message-----\r> \r> text"},
      {"a header line that ends the document", "x\r-----Original Message-----",
       u"x\r-----Original Message-----"},
  };
  for (const WalkCase& c : cases) {
    EXPECT_EQ(Walk(c.text), c.result) << c.what;
  }
}

TEST_F(HeaderReformatterTest, Attribution) {
  const std::string block =
      "-----Original Message-----\r"
      "From: \"%Subject%\" <odd@x.example>\r"
      "Subject: Topic\r"
      "\r";
  // A field's text is never expanded again by a later placeholder.
  EXPECT_EQ(Walk(block, "%From% on %Subject% (%From:Email%)"),
            u"%Subject% on Topic (odd@x.example)\r");
  // A format without placeholders replaces the block as it is.
  EXPECT_EQ(Walk(block, "Someone wrote:"), u"Someone wrote:\r");
  // A placeholder of a field the block lacks drops out; lone percent signs
  // stay as written.
  EXPECT_EQ(Walk(block, "100% %Nope% %%Subject%"), u"100% %Topic\r");
}

TEST_F(HeaderReformatterTest, NamesOutsideTheAnsiCodePageKeepTheirLetters) {
  SetText(editor_, "");
  // Plain text goes in as ANSI; put the Cyrillic name in through the model.
  ComPtr<ITextRange> all = RangeOf(document_, 0, 0);
  ComBstr text(u"-----Original Message-----\rFrom: \u0418\u0432\u0430\u043D <i@x.example>\r\r");
  ASSERT_EQ(all->SetText(text.Get()), S_OK);
  HeaderReformatter reformatter("%From% wrote:", settings_, settings_.MaxPrefix);
  ComPtr<ITextRange> range = RangeOf(document_, 0, 0);
  range->EndOf(tomParagraph, tomExtend, nullptr);
  ASSERT_EQ(reformatter.ReformatHeaderParagraph(range.Get()), S_OK);
  EXPECT_EQ(TextOf(editor_), u"\u0418\u0432\u0430\u043D wrote:\r");
}

}  // namespace
}  // namespace vantry::quote
