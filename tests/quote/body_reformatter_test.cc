#include "quote/body_reformatter.h"

#include <gtest/gtest.h>

#include "platform/com/hresult_error.h"

namespace vantry::quote {
namespace {

using settings::QuoteSettings;

std::u16string Reformat(std::u16string_view body, const QuoteSettings& settings = QuoteSettings(),
                        std::string prefix_text = "> ",
                        std::int32_t style = BodyReformatter::kDefaultStyleCode) {
  return BodyReformatter(ReplyAction::Reply, style, std::move(prefix_text), settings)
      .ReformatBody(body);
}

constexpr std::u16string_view kMixedPrefixes =
    u"Hello Bob\r\n"
    u"\r\n"
    u"> JD> quoted text\r\n"
    u">> deeper\r\n";

TEST(ReformatBody, MixedPrefixesInEachPrefixMode) {
  struct {
    std::int32_t mode;
    std::u16string_view third_line;
  } const cases[] = {
      {QuoteSettings::Front, u"JD>>> quoted text\r"},
      {QuoteSettings::Remove, u">>> quoted text\r"},
      {QuoteSettings::Keep, u">>JD> quoted text\r"},
      {7, u">>JD> quoted text\r"},  // any other value: neither pass
  };
  for (const auto& c : cases) {
    QuoteSettings settings;
    settings.PrefixReformat = c.mode;
    EXPECT_EQ(Reformat(kMixedPrefixes, settings),
              u"> Hello Bob\r> \r" + std::u16string(c.third_line) + u">>> deeper\r")
        << "mode " << c.mode;
  }
}

TEST(ReformatBody, WrapsAtTheConfiguredWidth) {
  QuoteSettings settings;
  settings.TextWrap = 30;
  EXPECT_EQ(Reformat(u"JD> The quick brown fox jumps over the lazy dog\r\n", settings),
            u"JD>> The quick brown fox jumps\r\nJD>>  over the lazy dog\r");
}

TEST(ReformatBody, StyleCodesWithoutOriginalGiveNothing) {
  for (std::int32_t style : {BodyReformatter::kStyleNoOriginal,
                             BodyReformatter::kStyleAttachOriginal}) {
    EXPECT_EQ(Reformat(kMixedPrefixes, QuoteSettings(), "> ", style), u"") << style;
  }
}

TEST(ReformatBody, LineCutting) {
  struct {
    std::u16string_view body;
    std::u16string_view result;
  } const cases[] = {
      {u"", u""},
      {u"one\r\ntwo\r\n", u"> one\r> two\r"},       // no extra line after the last
      {u"one\r\ntwo", u"> one\r> two"},             // the last line without a break
      {u"one\r\n\r\n\r\ntwo\r\n", u"> one\r> \r> \r> two\r"},
      // Bare line feeds are kept, so Unix text does not run together.
      {u"\n", u"> \n"},
      {u"one\ntwo\n", u"> one\n> two\n"},
      {u"one\n\ntwo", u"> one\n> \n> two"},
      {u"one\r\ntwo\nthree", u"> one\r> two\n> three"},
      // A lone carriage return is an ordinary character of its line.
      {u"a\rb\r\n", u"> a\rb\r"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Reformat(c.body), c.result) << testing::PrintToString(std::u16string(c.body));
  }
}

TEST(ReformatBody, OutlookPrefixTexts) {
  QuoteSettings settings;
  settings.TextWrap = 12;
  // Style 2, no prefix text: plain lines stay plain, quoted ones are still rewritten.
  EXPECT_EQ(Reformat(u"Hello\r\n> JD>  quoted text\r\n", settings, "", 2),
            u"Hello\rJD>> quoted\r\nJD>>  text\r");
  // Style 3, two blanks: level 0, the blanks repeated on every continuation.
  EXPECT_EQ(Reformat(u"one two three\r\n", settings, "  ", 3), u"  one two\r\n   three\r");
  // The prefix text is ANSI: 0xBB is the right-pointing double angle quote.
  EXPECT_EQ(Reformat(u"x\r\n", QuoteSettings(), "\xBB "), u"\u00BB x\r");
}

TEST(ReformatBody, EmptyQuotedLineKeepsItsSqueezedPrefix) {
  EXPECT_EQ(Reformat(u">  >\r\n> > \r\n"), u">>> \r>>> \r");
}

TEST(ReformatBody, SqueezeOff) {
  QuoteSettings settings;
  settings.SqueezeSpaces = false;
  EXPECT_EQ(Reformat(u"> JD> text\r\n", settings), u"JD> > > text\r");
}

TEST(ReformatBody, ReadsTheSettingsAtEveryCall) {
  QuoteSettings settings;
  const BodyReformatter reformatter(ReplyAction::Forward, 1000, "> ", settings);
  EXPECT_EQ(reformatter.ReformatBody(u"AB> x\r\n"), u"AB>> x\r");
  settings.PrefixReformat = QuoteSettings::Remove;
  EXPECT_EQ(reformatter.ReformatBody(u"AB> x\r\n"), u">> x\r");
  EXPECT_EQ(reformatter.action(), ReplyAction::Forward);
}

TEST(ReformatBody, LargeBodyIsLinear) {
  // One long line and many short ones go through without trouble.
  std::u16string body(200000, u'a');
  body += u"\r\n";
  for (int i = 0; i < 20000; ++i) body += u"> JD> line of quoted text\r\n";
  const std::u16string result = Reformat(body);
  EXPECT_EQ(result.substr(0, 3), u"> a");
  EXPECT_EQ(result.size(), 2 + 200001 + 20000 * std::u16string_view(u"JD>>> line of quoted text\r").size());
}

// Former fault: each piece of a line got a copy of its prefix, so a 60 KB
// body of one line with a 20,000-character prefix and 20,000 two-character
// pieces asked for 400 million characters.
TEST(ReformatBody, AResultThatWouldExplodeFailsAsForMemory) {
  const std::u16string explosive = std::u16string(20000, u'>') + [] {
    std::u16string pieces;
    for (int i = 0; i < 20000; ++i) pieces += u" a";
    return pieces;
  }() + u"\r\n";
  try {
    (void)Reformat(u"fine\r\n" + explosive);
    ADD_FAILURE() << "no failure";
  } catch (const LineGrowthError& e) {
    EXPECT_EQ(e.hr(), E_OUTOFMEMORY);
  }
}

TEST(ReformatBody, LargeButSaneGrowthStaysWithinTheBound) {
  // The longest prefix text Outlook stores, on empty lines.
  const std::string long_prefix(63, '|');
  const std::u16string bars(63, u'|');
  EXPECT_EQ(Reformat(u"\r\n\r\n", QuoteSettings(), long_prefix), bars + u" \r" + bars + u" \r");
  // Deep quoting wrapped at the narrowest width: every word a piece.
  QuoteSettings narrow;
  narrow.TextWrap = 1;
  std::u16string words;
  for (int i = 0; i < 1000; ++i) words += u" word";
  const std::u16string p = u">>>>>>>>>>> ";
  std::u16string expected = p + u"word";
  for (int i = 1; i < 1000; ++i) expected += u"\r\n" + p + u" word";
  EXPECT_EQ(Reformat(u">>>>>>>>>>" + words + u"\r\n", narrow), expected + u"\r");
}

}  // namespace
}  // namespace vantry::quote

namespace vantry::quote {
namespace {

std::u16string ReformatWith(std::u16string_view body, const BodyReformatter::Options& options,
                            std::string prefix_text = "> ", std::int32_t width = 30) {
  QuoteSettings settings;
  settings.TextWrap = width;
  BodyReformatter reformatter(ReplyAction::Reply, BodyReformatter::kDefaultStyleCode,
                              std::move(prefix_text), settings);
  reformatter.set_options(options);
  return reformatter.ReformatBody(body);
}

TEST(ReformatBodyOptions, KeepLayoutLeavesCodePatchesAndTheSignatureSeparator) {
  const BodyReformatter::Options keep{.keep_layout = true};
  // Only the quote marks are rewritten (squeezed, initials to the front);
  // the text after them and one space stays, however long.
  EXPECT_EQ(ReformatWith(u">     if (rc) goto out_clean_proc_and_the_rest;\n", keep),
            u">>     if (rc) goto out_clean_proc_and_the_rest;\n");
  EXPECT_EQ(ReformatWith(u"> >\tint x = 1;\n", keep), u">>> \tint x = 1;\n");
  EXPECT_EQ(ReformatWith(u"JD> +\trc = cifs_fscache_register(); /* long */\n", keep),
            u"JD>> +\trc = cifs_fscache_register(); /* long */\n");
  EXPECT_EQ(ReformatWith(u"@@ -949,8 +954,10 @@ init_cifs(void)\n", keep),
            u"> @@ -949,8 +954,10 @@ init_cifs(void)\n");
  EXPECT_EQ(ReformatWith(u"-- \n", keep), u"> -- \n");
  // Prose is rewritten as ever; without the option every line is.
  EXPECT_EQ(ReformatWith(u"> prose that runs on past the width\n", keep),
            u">> prose that runs on past the\r\n>>  width\n");
  EXPECT_EQ(ReformatWith(u">     if (rc) goto out_clean_proc;\n", {}),
            u">> if (rc) goto\r\n>>  out_clean_proc;\n");
}

TEST(ReformatBodyOptions, ADraftKeepsItsOwnTextAndStaysAsItIsWhenRewrittenAgain) {
  const BodyReformatter::Options draft{
      .keep_layout = true, .leave_unquoted = true, .drop_cut_blank = true};
  const std::u16string body =
      u"My own text, which runs well past the width of thirty.\n"
      u"\n"
      u"> > JD> quoted text that runs on past the width of thirty\n"
      u">\n"
      u">      code();\n"
      u"-- \n"
      u"    Sam, whose signature is his own\n";
  const std::u16string once = ReformatWith(body, draft, "");
  EXPECT_EQ(once,
            u"My own text, which runs well past the width of thirty.\n"
            u"\n"
            u"JD>>> quoted text that runs on\r\n"
            u"JD>>> past the width of thirty\n"
            u"> \n"
            u">      code();\n"
            u"-- \n"
            u"    Sam, whose signature is his own\n");
  // Rewritten again (the CR LF of a wrap read as a line end), nothing moves.
  std::u16string lines = once;
  for (std::size_t at; (at = lines.find(u"\r\n")) != std::u16string::npos;) lines.erase(at, 1);
  EXPECT_EQ(ReformatWith(lines, draft, ""), lines);
}

TEST(ReformatBodyOptions, FlowedTextIsReadAndWrittenWithSoftLineBreaks) {
  const BodyReformatter::Options flowed{.keep_layout = true, .leave_unquoted = true,
                                        .drop_cut_blank = true, .flowed = true};
  // A paragraph of soft-broken lines is one; it is wrapped again with the
  // blank at the end of each piece, and its last line ends without one.
  EXPECT_EQ(ReformatWith(u">one two three four \n>five six seven eight nine ten \n>eleven\n",
                         flowed, "", 20),
            u"> one two three \r\n> four five six \r\n> seven eight nine \r\n"
            u"> ten eleven\n");
  // Only lines of the same level go on; a fixed line ending in a blank
  // ends its paragraph without it; the signature separator keeps its blank.
  EXPECT_EQ(ReformatWith(u"> a \n>> b\n> c  \n> -- \n> sig\n", flowed, "", 20),
            u"> a\n>> b\n> c\n> -- \n> sig\n");
  // Initials and other symbols have no place in a flowed quote: one ">" a level.
  EXPECT_EQ(ReformatWith(u"SO> DW> > > deep\n| bar\n", flowed, "", 20),
            u">>>> deep\n> bar\n");
  // The writer's own paragraphs are theirs, soft breaks and all.
  EXPECT_EQ(ReformatWith(u"mine \nstill mine\n", flowed, "", 20), u"mine \nstill mine\n");
  // A fresh reply's body, flowed: the prefix text goes in front first.
  EXPECT_EQ(ReformatWith(u"one two three four \nfive\n", {.flowed = true}, "> ", 14),
            u"> one two \r\n> three four \r\n> five\n");
}

}  // namespace
}  // namespace vantry::quote
