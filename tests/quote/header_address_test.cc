#include "quote/header_address.h"

#include <gtest/gtest.h>

#include <string>

namespace vantry::quote {
namespace {

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(HeaderAddress, Forms) {
  const struct {
    std::u16string_view value;
    std::optional<Address> split;
  } cases[] = {
      {u"John Smith [mailto:js@example.com]", Address{u"John Smith", u"js@example.com"}},
      {u"\"Bob Jones\" <bob@example.com>", Address{u"Bob Jones", u"bob@example.com"}},
      {u"Ann <ann@example.com> ", Address{u"Ann", u"ann@example.com"}},
      // Exchange's forms.
      {u"Joel [SMTP:joel@example.cz]", Address{u"Joel", u"joel@example.cz"}},
      {u"ext James Example [james@example.org]", Address{u"ext James Example", u"james@example.org"}},
      {u"Mueller, Jens", std::nullopt},
      // A closing bracket the sender's program cut off.
      {u"Sebastian [mailto:s@example.org", Address{u"Sebastian", u"s@example.org"}},
      {u"Sebastian [SMTP:s@example.org", Address{u"Sebastian", u"s@example.org"}},
      // A bracket that holds no address is part of the name.
      {u"Ann [Sales]", std::nullopt},
      {u"Ann [s@example.org", std::nullopt},
      {u"Ann [a b@example.org]", std::nullopt},
      {u"[SMTP:s@example.org]", std::nullopt},
      // Outlook's wrap between "[mailto:" and the address leaves a blank.
      {u"list@example.org [mailto: list@example.org]",
       Address{u"list@example.org", u"list@example.org"}},
      // A link's scheme in angle brackets.
      {u"ann@example.org <mailto:ann@example.org>",
       Address{u"ann@example.org", u"ann@example.org"}},
      {u"ann@example.org", std::nullopt},
  };
  MatchResult match;
  for (const auto& c : cases) {
    EXPECT_EQ(HeaderAddress::Get().Split(c.value, match), c.split) << Narrow(c.value);
  }
}

// The author of a message that a list or a delegate sent, in each language
// whose words were seen in real blocks.
TEST(HeaderAddress, Author) {
  const struct {
    std::u16string_view value;
    std::u16string_view author;
  } cases[] = {
      {u"Intel-wired-lan <list@example.org> On Behalf Of Jacob Keller", u"Jacob Keller"},
      {u"USRP-users <list@example.org> on behalf of Rob via USRP-users <list@example.org>",
       u"Rob"},
      {u"samba [mailto:list@example.org] Namens Jeremy Allison via samba", u"Jeremy Allison"},
      {u"list@example.org [mailto:list@example.org] Im Auftrag von Ming Zhang", u"Ming Zhang"},
      {u"list <list@example.org> im Auftrag von Ann <ann@example.org>", u"Ann <ann@example.org>"},
      {u"owner@example.org <owner@example.org> De la part de Oliver", u"Oliver"},
      {u"admin@example.org [mailto:admin@example.org] En nombre de Marcel", u"Marcel"},
      {u"owner@example.org [mailto:owner@example.org] Per conto di Robert", u"Robert"},
      {u"owner@example.org [mailto:owner@example.org] Em nome de Tony", u"Tony"},
      {u"amd-gfx <list@example.org> \u4EE3\u8868 Christian <c@example.com>",
       u"Christian <c@example.com>"},
      // No author after the words, or words that are part of a word.
      {u"Intel-wired-lan <list@example.org> On Behalf Of", u"Intel-wired-lan <list@example.org> On Behalf Of"},
      {u"Namensvetter Ann <ann@example.org>", u"Namensvetter Ann <ann@example.org>"},
      {u"Ann Example <ann@example.org>", u"Ann Example <ann@example.org>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeaderAddress::Get().Author(c.value), c.author) << Narrow(c.value);
  }
}

TEST(HeaderAddress, MailtoLinks) {
  const struct {
    std::u16string_view value;
    std::u16string_view unfolded;
  } cases[] = {
      {u"USRP-users <list@example.com<mailto:list@example.com>>", u"USRP-users <list@example.com>"},
      {u"list@example.com<mailto:list@example.com>; ann@example.com<mailto:ann@example.com>",
       u"list@example.com; ann@example.com"},
      {u"Ann Example<mailto:ann@example.com>", u"Ann Example <ann@example.com>"},
      {u"Ann <ann@example.com><mailto:ann@example.com>", u"Ann <ann@example.com>"},
      {u"Ann <mailto:ann@example.com>", u"Ann <mailto:ann@example.com>"},
      {u"Ann<mailto:ann@example.com", u"Ann<mailto:ann@example.com"},
  };
  for (const auto& c : cases) {
    std::u16string value(c.value);
    HeaderAddress::UnfoldMailtoLinks(value);
    EXPECT_EQ(value, c.unfolded) << Narrow(c.value);
  }
}

}  // namespace
}  // namespace vantry::quote
