#include "platform/outlook/message_ids.h"

#include <gtest/gtest.h>

namespace vantry::outlook {
namespace {

using Ids = std::vector<std::string>;

// The forms the shared corpus of real mail holds, read as list software
// reads them.
TEST(MessageIds, OddFieldsReadAsListSoftwareReadsThem) {
  const struct {
    const char* field;
    Ids ids;
  } cases[] = {
      {"<a@x.org> <b@y.org>", {"a@x.org", "b@y.org"}},
      {"<a@x.org>\t<b@y.org><c@z.org>", {"a@x.org", "b@y.org", "c@z.org"}},
      // Commas between ids (Exchange, Thunderbird).
      {"<a@x.org>, <b@y.org> <c@z.org>", {"a@x.org", "b@y.org", "c@z.org"}},
      // Bare ids (no angle brackets).
      {"e390a651499a4b30a308130124c50226@hhi.fraunhofer.de",
       {"e390a651499a4b30a308130124c50226@hhi.fraunhofer.de"}},
      {"6d68@gmail.com <v@lists.ettus.com>", {"6d68@gmail.com", "v@lists.ettus.com"}},
      // Junk among the ids: skipped, never what follows it.
      {"<yes> <1277220170-3442@suse.de>", {"1277220170-3442@suse.de"}},
      {"<1277220214-3597@suse.de> <yes> <9822.1277312573@redhat.com>",
       {"1277220214-3597@suse.de", "9822.1277312573@redhat.com"}},
      {"<yes>", {}},
      {"<baz@bar.net>, <invalid.", {"baz@bar.net"}},
      // A comment and a phrase after the id (Emacs, old mailers).
      {"<2009@dottiness.seas.harvard.edu> (Lars Kellogg-Stedman's message of \"Tue, 17 Nov 2009\")",
       {"2009@dottiness.seas.harvard.edu"}},
      {"Your message of \"Mon, 1 Jan\" <m@x.org> (ann@example.org)", {"m@x.org"}},
      // The same id twice counts once.
      {"<a@x.org> <a@x.org>", {"a@x.org"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageIdsOf(c.field), c.ids) << c.field;
}

TEST(MessageIds, ReplyReferencesContinueTheThread) {
  const struct {
    const char* references;
    const char* in_reply_to;
    const char* message_id;
    const char* reply;
  } cases[] = {
      {"<a@x> <b@x>", "<b@x>", "c@x", "<a@x> <b@x> <c@x>"},
      // Without References, an In-Reply-To of one id.
      {"", "<b@x> (Ann's message)", "c@x", "<b@x> <c@x>"},
      {"", "<a@x> <b@x>", "c@x", "<c@x>"},
      // Junk in the parent's References leaves the rest.
      {"<yes> <a@x>", "", "c@x", "<a@x> <c@x>"},
      {"<a@x>", "", "", "<a@x>"},
      {"", "", "c@x", "<c@x>"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplyReferences(c.references, c.in_reply_to, c.message_id), c.reply) << c.references;
  }
}

}  // namespace
}  // namespace vantry::outlook
