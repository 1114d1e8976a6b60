// modern_day_test.cc: a user's day with the add-in loaded in Outlook for
// Microsoft 365 (version 16): the reading pane, Word's, left alone; an
// opened message coloured; replies from the ribbon, the reading pane and
// the keyboard, each composed once and coloured in Word as it is typed
// into, an undo taking the typing and its colours back in one step; what is
// not plain text left to Outlook inline; and, once the add-in is unloaded,
// everything Outlook's.
#include <gtest/gtest.h>

#include "addin_host_support.h"
#include "users_day.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/outlook/ribbon_host.h"

namespace vantry::addin {
namespace {

using outlook::Explorer;
using outlook::HostOptions;
using outlook::Inspector;
using outlook::MailMessage;
using outlook::ResponseAction;
using outlook::testing::ItemText;
using testing::AddInHostTest;
using testing::kLevel1;
using testing::kLevel2;
using testing::kPlain;
using testing::kThread;
using testing::PlainMessage;

using Coloured = std::vector<std::pair<std::u16string, LONG>>;

// Each paragraph of a Word document with the colour of its first character.
Coloured Paragraphs(const word::WordStory& story) {
  Coloured paragraphs;
  LONG start = 0;
  for (LONG i = 0; i < story.length(); ++i) {
    if (story.text()[static_cast<std::size_t>(i)] != word::kParagraphMark) continue;
    paragraphs.emplace_back(story.text().substr(static_cast<std::size_t>(start),
                                                static_cast<std::size_t>(i - start)),
                            story.FormatAt(start).color);
    start = i + 1;
  }
  return paragraphs;
}

class ModernDayTest : public AddInHostTest {
 protected:
  static HostOptions Outlook365() {
    HostOptions options;
    options.version = u"16.0.17928.20114";
    return options;
  }
  ModernDayTest() : AddInHostTest(Outlook365()) { AddToRegistry(testing::kUsersDaySettings); }
};

TEST_F(ModernDayTest, AUsersDay) {
  MailMessage html = PlainMessage(u"News", u"html text\r\n");
  html.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 html text}");
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"RE: Lunch", kThread), html});
  LoadAddIn();

  // The reading pane is Word's: no add-in reaches it.
  inbox->Select({0});
  host_.RunFor(600);
  EXPECT_EQ(inbox->reading_pane_editor(), nullptr);
  EXPECT_EQ(Paragraphs(inbox->reading_pane_document()->story())[0].second,
            word::wdColorAutomatic);

  // An opened message is coloured, and stays unmodified and read-only.
  ASSERT_EQ(host_.app().DisplayItem(inbox->folder()->items()[0].Get()), S_OK);
  Inspector* read = inbox->folder()->items()[0]->inspector();
  host_.RunMessageLoop();
  const word::WordStory& message = read->word_document()->story();
  EXPECT_EQ(Paragraphs(message),
            (Coloured{{u"Yes, noon.", kPlain},
                      {u"", kPlain},
                      {u"Sunday, December 20, 2026 6:02 PM Bob Jones <bob@example.com> wrote:",
                       kPlain},
                      {u"Lunch tomorrow?", kPlain},
                      {u"> Last week's was good.", kLevel1},
                      {u"", kPlain}}));
  EXPECT_TRUE(message.saved());
  EXPECT_EQ(message.protection(), word::wdAllowOnlyReading);
  read->Close(olDiscard);

  // Reply on the ribbon: composed by the add-in in a window of its own,
  // coloured once the loop runs.
  inbox->Show();
  ASSERT_EQ(inbox->ClickRibbon(outlook::kReplyCommand), S_OK);
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_FALSE(inbox->inline_response());
  host_.RunMessageLoop();
  word::WordStory& reply = OpenInspectors().back()->word_document()->story();
  EXPECT_EQ(Paragraphs(reply),
            (Coloured{{u"Ann Smith wrote:", kPlain},
                      {u"> ", kLevel1},
                      {u"> ", kLevel1},
                      {u"> Monday, December 21, 2026 9:14 AM Ann Smith <ann@example.com> wrote:",
                       kLevel1},
                      {u"> Yes, noon.", kLevel1},
                      {u"> ", kLevel1},
                      {u"> Sunday, December 20, 2026 6:02 PM Bob Jones <bob@example.com> wrote:",
                       kLevel1},
                      {u"> Lunch tomorrow?", kLevel1},
                      {u">> Last week's was good.", kLevel2},
                      {u"", kPlain}}));
  EXPECT_TRUE(reply.saved());

  // Typing: the colours follow within the timer's round; an undo takes the
  // typing and its colours back in one step.
  reply.Select(0, 0);
  ASSERT_TRUE(host_.TypeText("# "));
  host_.RunFor(500);
  EXPECT_EQ(Paragraphs(reply).front(), (std::pair<std::u16string, LONG>{u"# Ann Smith wrote:",
                                                                          kLevel1}));
  EXPECT_EQ(reply.selection_start(), 2);
  host_.Type({VK_CONTROL, 'Z'});
  EXPECT_EQ(Paragraphs(reply).front(), (std::pair<std::u16string, LONG>{u"Ann Smith wrote:",
                                                                          kPlain}));
  EXPECT_EQ(reply.undo_steps(), 0u);
  OpenInspectors().back()->Close(olDiscard);

  // Forward from the keyboard: the add-in's, once.
  inbox->Show();
  host_.Type({VK_CONTROL, 'F'});
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(ItemText(OpenInspectors().back()->item(), DISPID_Item_Subject), u"FW: RE: Lunch");
  OpenInspectors().back()->Close(olDiscard);

  // The HTML message: Outlook's own reply, inline in the reading pane.
  inbox->Show();
  inbox->Select({1});
  ASSERT_EQ(inbox->ClickReadingPaneButton(ResponseAction::Reply), S_OK);
  EXPECT_TRUE(OpenInspectors().empty());
  ASSERT_TRUE(inbox->inline_response());
  inbox->DiscardInlineResponse();

  // Unloaded, the add-in takes nothing over.
  ASSERT_TRUE(host_.UnloadAddIn(testing::kProgId));
  inbox->Select({0});
  inbox->ClickRibbon(outlook::kReplyCommand);
  EXPECT_TRUE(OpenInspectors().empty());
  ASSERT_TRUE(inbox->inline_response());
  EXPECT_EQ(ItemText(inbox->inline_response(), DISPID_Item_Body).rfind(u"\r\n\r\n-----Original", 0),
            0u);
}

}  // namespace
}  // namespace vantry::addin
