// The refill of quoted paragraphs (RefillParagraphs), through ReformatBody
// as the add-in calls it and through RefillRewrite as `vantry reformat`
// streams it.
#include "quote/paragraph_refill.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "quote/body_reformatter.h"
#include "quote/quote_prefix.h"
#include "quote/refill_rewrite.h"
#include "quote/refill_test_support.h"

namespace vantry::quote {
namespace {

using settings::QuoteSettings;

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Lines joined with "\n", the line end `vantry reformat` gives every line.
std::u16string Lines(std::initializer_list<std::u16string_view> lines) {
  std::u16string text;
  for (std::u16string_view line : lines) {
    text += line;
    text += u'\n';
  }
  return text;
}

class RefillTest : public ::testing::Test {
 protected:
  RefillTest() { settings_.RefillParagraphs = 1; }

  std::u16string Reformat(std::u16string_view body, std::string prefix = "> ",
                          std::int32_t width = 76) {
    settings_.TextWrap = width;
    const BodyReformatter reformatter(ReplyAction::Reply, BodyReformatter::kDefaultStyleCode,
                                      std::move(prefix), settings_);
    return testing::WithLineFeeds(reformatter.ReformatBody(body));
  }

  QuoteSettings settings_;
};

struct Case {
  const char* what;
  std::u16string body;
  std::u16string result;
};

// Prose that the sender's program wrapped near the width: one more level of
// prefix made a comb of it line by line; refilled it reads whole.
TEST_F(RefillTest, ParagraphsAreRefilled) {
  const Case cases[] = {
      {"a paragraph wrapped at 76 by the sender, quoted once more",
       Lines({u"> Technically pci_vf_drivers_autoprobe() doesn't *toggle* the autoprobe",
              u"> flag.  That would mean setting it to the opposite of its current",
              u"> value."}),
       Lines({u">> Technically pci_vf_drivers_autoprobe() doesn't *toggle* the autoprobe",
              u">> flag. That would mean setting it to the opposite of its current value."})},
      {"a comb that a line-by-line wrap left is mended",
       Lines({u"> Technically pci_vf_drivers_autoprobe() doesn't *toggle* the",
              u"> autoprobe", u"> flag.  That would mean setting it to the opposite of its current",
              u"> value."}),
       Lines({u">> Technically pci_vf_drivers_autoprobe() doesn't *toggle* the autoprobe",
              u">> flag. That would mean setting it to the opposite of its current value."})},
      {"one long line wraps without a blank in front of its rest",
       Lines({u"JD> The quick brown fox jumps over the lazy dog and runs far away into the woods"}),
       Lines({u"JD>> The quick brown fox jumps over the lazy dog and runs far away into the",
              u"JD>> woods"})},
      {"a word longer than the width stands alone, whole",
       Lines({u"> See https://example.org/a/very/long/path/that/does/not/fit/on/any/line/at/all/"
              u"index.html for it"}),
       Lines({u">> See",
              u">> https://example.org/a/very/long/path/that/does/not/fit/on/any/line/at/all/"
              u"index.html",
              u">> for it"})},
      {"a format=flowed soft break joins exactly",
       Lines({u"> The quick brown fox jumps over the lazy dog and runs far away into ",
              u"> the woods, where nobody ever sees it again."}),
       Lines({u">> The quick brown fox jumps over the lazy dog and runs far away into the",
              u">> woods, where nobody ever sees it again."})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(Reformat(c.body)), Narrow(c.result)) << c.what;
  }
  // No line starts with a word that would make it a deeper quote, a patch
  // line or a list item: the break moves to the blank before it.
  EXPECT_EQ(Narrow(Reformat(Lines({u"> aaaa bbbb > cccc - dddd 1. eeee"}), "> ", 12)),
            Narrow(Lines({u">> aaaa", u">> bbbb >", u">> cccc -", u">> dddd 1.", u">> eeee"})));
}

// Each kind of text whose lines are its meaning stays as written: only its
// quote marks are rewritten, its blanks and its lines stay, however long.
TEST_F(RefillTest, WhatIsNeverRefilled) {
  const Case cases[] = {
      {"code, indented",
       Lines({u"> This is the loop that the patch changes, and it is quoted here whole:",
              u">     for (i = 0; i < n; i++)", u">             total += weight[i] * value[i] / scale;"}),
       Lines({u">> This is the loop that the patch changes, and it is quoted here whole:",
              u">>     for (i = 0; i < n; i++)",
              u">>             total += weight[i] * value[i] / scale;"})},
      {"a patch",
       Lines({u"> diff --git a/Documentation/devicetree/bindings/net/can/fsl-flexcan.txt",
              u"> index 6af67f5e581c..839c0c0064a2 100644",
              u"> @@ -43,6 +43,10 @@ Optional properties:",
              u"> +- fsl,can-index: The index of CAN instance.",
              u"> +                 For SoCs with SCU support, need setup stop mode via SCU firmware,"}),
       Lines({u">> diff --git a/Documentation/devicetree/bindings/net/can/fsl-flexcan.txt",
              u">> index 6af67f5e581c..839c0c0064a2 100644",
              u">> @@ -43,6 +43,10 @@ Optional properties:",
              u">> +- fsl,can-index: The index of CAN instance.",
              u">> +                 For SoCs with SCU support, need setup stop mode via SCU firmware,"})},
      {"list items",
       Lines({u"> The changes since the last version of this series, as asked for on the list:",
              u"> * the lock is taken before the mailbox is read, so that no reader sees it half",
              u"> * the reset waits for the firmware", u"> 1. first", u"> 2. second"}),
       Lines({u">> The changes since the last version of this series, as asked for on the",
              u">> list:",
              u">> * the lock is taken before the mailbox is read, so that no reader sees it half",
              u">> * the reset waits for the firmware", u">> 1. first", u">> 2. second"})},
      {"a table",
       Lines({u"> Pengutronix e.K.                 | Marc Example                |",
              u"> Embedded Linux                   | https://www.pengutronix.de  |"}),
       Lines({u">> Pengutronix e.K.                 | Marc Example                |",
              u">> Embedded Linux                   | https://www.pengutronix.de  |"})},
      {"a signature, to the end of its level",
       Lines({u"> --", u"> Ann Example, Example Ltd., 12 Example Street, Springfield, Example County",
              u"> phone +1 555 0100, and a second line of the signature that is long too", u">",
              u"> still the signature, however long this line of it may be, it is kept",
              u"A reply below it"}),
       Lines({u">> --",
              u">> Ann Example, Example Ltd., 12 Example Street, Springfield, Example County",
              u">> phone +1 555 0100, and a second line of the signature that is long too", u">> ",
              u">> still the signature, however long this line of it may be, it is kept",
              u"> A reply below it"})},
      {"a header block",
       Lines({u"> -----Original Message-----",
              u"> From: Intel-wired-lan <intel-wired-lan-bounces@osuosl.org> On Behalf Of",
              u"> Jacob Example", u"> Subject: [PATCH iwl-net 1/2] iavf: fix potential deadlock on",
              u"> allocation failure", u">"}),
       Lines({u">> -----Original Message-----",
              u">> From: Intel-wired-lan <intel-wired-lan-bounces@osuosl.org> On Behalf Of",
              u">> Jacob Example", u">> Subject: [PATCH iwl-net 1/2] iavf: fix potential deadlock on",
              u">> allocation failure", u">> "})},
      {"an attribution above its quote",
       Lines({u"On Fri, May 08, 2026 at 03:04:06PM -0700, Haiyang Example wrote about it all:",
              u"> Add callback function for the pci_driver, sriov_configure, and more."}),
       Lines({u"> On Fri, May 08, 2026 at 03:04:06PM -0700, Haiyang Example wrote about it all:",
              u">> Add callback function for the pci_driver, sriov_configure, and more."})},
      {"an address, a poem: lines that end where the writer ended them",
       Lines({u"> Ann Example", u"> 12 Example Street", u"> Springfield"}),
       Lines({u">> Ann Example", u">> 12 Example Street", u">> Springfield"})},
      {"a greeting above a paragraph and a sign-off below it",
       Lines({u"Hi Marc,", u"the property is not CAN specific, so the name could be more general than",
              u"it is in this version of the patch.", u"Best Regards,", u"Joakim"}),
       Lines({u"> Hi Marc,",
              u"> the property is not CAN specific, so the name could be more general than",
              u"> it is in this version of the patch.", u"> Best Regards,", u"> Joakim"})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Narrow(Reformat(c.body)), Narrow(c.result)) << c.what;
  }
}

TEST_F(RefillTest, OffByDefaultAndTheLineByLineWrapStays) {
  QuoteSettings defaults;
  EXPECT_EQ(defaults.RefillParagraphs, 0);
  settings_.RefillParagraphs = 0;
  EXPECT_EQ(Narrow(Reformat(Lines({u"JD> The quick brown fox jumps over the lazy dog"}), "> ", 30)),
            Narrow(Lines({u"JD>> The quick brown fox jumps", u"JD>>  over the lazy dog"})));
}

// Bodies of prose, quote prefixes, code, patch lines, list items, signature
// separators, header lines, blank lines and long words, in any order.
std::u16string RandomBody(std::mt19937& random) {
  static const std::u16string_view kWords[] = {
      u"the", u"quick", u"brown", u"fox", u"jumps", u"over", u"lazy", u"dog,", u"and",
      u"runs.", u"a", u"-", u"+1", u">", u"1.", u"*", u"|", u"--", u"__",
      u"https://example.org/a/long/path/that/is/longer/than/a/line/of/mail/ever/is.html",
      u"wrote:", u"x",
  };
  static const std::u16string_view kStarts[] = {
      u"", u"> ", u"> > ", u">> ", u"JD> ", u">     ", u"    ", u"> -- ", u"-- ", u"> +",
      u"-----Original Message-----", u"> * ", u"1. ", u"\t", u">", u"",
  };
  std::u16string body;
  const int lines = 1 + static_cast<int>(random() % 40);
  for (int i = 0; i < lines; ++i) {
    body += kStarts[random() % std::size(kStarts)];
    const int words = static_cast<int>(random() % 18);
    for (int w = 0; w < words; ++w) {
      if (w > 0) body += (random() % 10 == 0) ? u"  " : u" ";
      body += kWords[random() % std::size(kWords)];
    }
    if (random() % 8 == 0) body += u' ';
    body += u'\n';
  }
  return body;
}

// Nothing is lost or added: the words of the result, in order, are the
// words that went in; and the refill of refilled text is that text.
TEST_F(RefillTest, NoWordIsLostAndARefillIsItsOwnRefill) {
  std::mt19937 random(20270103);
  for (int i = 0; i < 3000; ++i) {
    const std::u16string body = RandomBody(random);
    const std::int32_t width = 10 + static_cast<std::int32_t>(random() % 80);
    const std::u16string once = Reformat(body, "", width);
    ASSERT_EQ(Narrow(testing::WordsOf(once, settings_)), Narrow(testing::WordsOf(body, settings_))) << Narrow(body);
    ASSERT_EQ(Narrow(Reformat(once, "", width)), Narrow(once)) << "width " << width << "\n" << Narrow(body);
    const std::u16string quoted = Reformat(body, "> ", width);
    ASSERT_EQ(Narrow(testing::WordsOf(quoted, settings_)), Narrow(testing::WordsOf(body, settings_))) << Narrow(body);
  }
}

// Fed in pieces cut after any line, the streaming rewrite gives what the
// whole body gives.
TEST_F(RefillTest, PiecesGiveWhatTheWholeGives) {
  std::mt19937 random(7);
  const BodyReformatter reformatter(ReplyAction::Reply, BodyReformatter::kDefaultStyleCode, "> ",
                                    settings_);
  for (int i = 0; i < 500; ++i) {
    const std::u16string body = RandomBody(random);
    const std::u16string whole = reformatter.ReformatBody(body);
    RefillRewrite rewrite(reformatter);
    std::u16string pieces;
    std::size_t start = 0;
    while (start < body.size()) {
      std::size_t end = start;
      for (unsigned n = 1 + random() % 4; n > 0 && end < body.size(); --n) {
        end = std::min(body.find(u'\n', end), body.size() - 1) + 1;
      }
      rewrite.Add(std::u16string_view(body).substr(start, end - start), pieces);
      start = end;
    }
    rewrite.Finish(pieces);
    ASSERT_EQ(Narrow(pieces), Narrow(whole)) << Narrow(body);
  }
}

}  // namespace
}  // namespace vantry::quote
