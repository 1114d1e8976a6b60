// compose_actions_test.cc: New, Reply, Reply to All and Forward through
// Outlook's own buttons with the add-in loaded: what it composes, and when it
// leaves the click to Outlook.
#include <gtest/gtest.h>

#include "addin_host_support.h"
#include "application_proxy.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/mapi/mapi_error.h"

namespace vantry::addin {
namespace {

using outlook::Explorer;
using outlook::HostOptions;
using outlook::MailMessage;
using outlook::OutlookItem;
using outlook::ExplorerOptions;
using outlook::ItemOrigin;
using outlook::kForwardControlId;
using outlook::kNewControlId;
using outlook::kReplyAllControlId;
using outlook::kReplyControlId;
using outlook::testing::ItemText;
using testing::AddInHostTest;
using testing::PlainMessage;

// Templates that show which one ran and what the add-in made of the body.
constexpr char kMarkedTemplates[] =
    "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n"
    "\"TemplateNew\"=sz:\"NEW <%=My.Subject%>\"\n"
    "\"TemplateReply\"=sz:\"REPLY <%=My.Subject%> to <%=My.To%>|<%=My.Body%>\"\n"
    "\"TemplateForward\"=sz:\"FORWARD <%=My.Subject%>|<%=My.Body%>\"\n";

// Outlook's own response body to PlainMessage(u"Lunch", u"See you\r\n") with
// the add-in's prefix on every line, as the response's editor shows it.
constexpr char16_t kQuotedLunch[] =
    u"> \r\n> \r\n> -----Original Message-----\r\n> From: Ann Smith [mailto:ann@example.com]\r\n"
    u"> Sent: Monday, December 21, 2026 9:14 AM\r\n> To: Bob Jones\r\n> Subject: Lunch\r\n> \r\n"
    u"> See you\r\n";

MailMessage WithClass(MailMessage message, std::u16string message_class) {
  message.message_class = std::move(message_class);
  return message;
}

MailMessage WithRtf(MailMessage message, const std::string& rtf) {
  message.rtf_compressed = mapi::CompressRtf(rtf);
  return message;
}

class ComposeTest : public AddInHostTest {
 protected:
  explicit ComposeTest(HostOptions options = {}) : AddInHostTest(std::move(options)) {}

  ComPtr<Explorer> LoadWithInbox() {
    AddToRegistry(kMarkedTemplates);
    ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n"),
                                        PlainMessage(u"Dinner", u"At eight\r\n")});
    LoadAddIn();
    return inbox;
  }
  // The class of the item the inspector opened last shows.
  std::u16string LastItemClass() const {
    return OpenInspectors().empty() ? u""
                                    : ItemText(OpenInspectors().back()->item(), DISPID_Item_Class);
  }
};

TEST_F(ComposeTest, ResponsesAreComposedFromTheirTemplates) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  struct Case {
    INT button;
    std::u16string body;
  };
  const Case cases[] = {
      {kReplyControlId, u"REPLY RE: Lunch to Ann Smith|" + std::u16string(kQuotedLunch)},
      {kReplyAllControlId, u"REPLY RE: Lunch to Ann Smith; Bob Jones|" + std::u16string(kQuotedLunch)},
      {kForwardControlId, u"FORWARD FW: Lunch|" + std::u16string(kQuotedLunch)},
  };
  std::size_t opened = 0;
  for (const Case& c : cases) {
    inbox->Show();
    inbox->Select({0});
    ASSERT_EQ(inbox->Button(c.button)->Execute(), S_OK);
    // One window: Outlook's own response did not follow.
    ASSERT_EQ(OpenInspectors().size(), ++opened) << c.button;
    EXPECT_EQ(LastInspectorBody(), c.body) << c.button;
    EXPECT_TRUE(OpenInspectors().back()->shown());
  }
}

TEST_F(ComposeTest, TheDefaultReplyTemplateNamesTheOriginal) {
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n")});
  LoadAddIn();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  EXPECT_EQ(LastInspectorBody(),
            u"On 12/21/2026 9:14:00 AM Ann Smith wrote:\r\n" + std::u16string(kQuotedLunch));
}

TEST_F(ComposeTest, OnlyTheFirstSelectedItemIsAnswered) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  inbox->Select({1, 0});
  inbox->Button(kReplyControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(ItemText(OpenInspectors().back()->item(), DISPID_Item_Subject), u"RE: Dinner");
}

TEST_F(ComposeTest, ReplyInAnOpenedMessageAnswersThatMessage) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  inbox->Select({1});  // the explorer's selection plays no part
  ComPtr<OutlookItem> lunch = inbox->folder()->items()[0];
  ASSERT_EQ(host_.app().DisplayItem(lunch.Get()), S_OK);
  // The hooked Reply, clicked while the message window is the active one (as
  // Ctrl+R typed there presses it).
  ASSERT_EQ(inbox->Button(kReplyControlId)->Execute(), S_OK);
  ASSERT_EQ(OpenInspectors().size(), 2u);
  EXPECT_EQ(LastInspectorBody(), u"REPLY RE: Lunch to Ann Smith|" + std::u16string(kQuotedLunch));
}

TEST_F(ComposeTest, OtherItemsAndFormatsAreLeftToOutlook) {
  AddToRegistry(kMarkedTemplates);
  ComPtr<Explorer> inbox = OpenInbox({
      WithRtf(PlainMessage(u"Html", u"html text\r\n"), "{\\rtf1\\ansi\\fromhtml1 html text}"),
      WithRtf(PlainMessage(u"Rich", u"rich text\r\n"), "{\\rtf1\\ansi\\deff0 {\\b rich} text}"),
      WithClass(PlainMessage(u"Meeting", u"at noon\r\n"), u"IPM.Appointment"),
      WithClass(PlainMessage(u"Invitation", u"at noon\r\n"), u"IPM.Schedule.Meeting.Request"),
      WithClass(PlainMessage(u"Task", u"do it\r\n"), u"IPM.Task"),
  });
  LoadAddIn();
  for (std::size_t index = 0; index < inbox->folder()->items().size(); ++index) {
    inbox->Show();
    inbox->Select({index});
    const std::size_t before = OpenInspectors().size();
    inbox->Button(kReplyControlId)->Execute();
    // Outlook's own reply: its header block as it writes it, no template.
    ASSERT_EQ(OpenInspectors().size(), before + 1) << index;
    const std::u16string body = ItemText(OpenInspectors().back()->item(), DISPID_Item_Body);
    EXPECT_EQ(body.rfind(u"\r\n\r\n-----Original Message-----", 0), 0u)
        << index << " " << text::Utf16ToUtf8(body);
  }
  // Nothing selected: Outlook's own Reply, which has nothing to answer.
  inbox->Show();
  inbox->Select({});
  const std::size_t before = OpenInspectors().size();
  inbox->Button(kForwardControlId)->Execute();
  EXPECT_EQ(OpenInspectors().size(), before);
}

// Former fault: an item whose MAPI message could not be had (the sniff
// failing) aborted the run, so Outlook answered it; it counts as plain text.
TEST_F(ComposeTest, AnItemWithoutAMapiMessageCountsAsPlainText) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  inbox->Select({0});
  for (HRESULT denial : {S_OK, MAPI_E_NO_SUPPORT}) {
    inbox->folder()->items()[0]->DenyMapiObject(denial);
    inbox->Show();
    const std::size_t before = OpenInspectors().size();
    inbox->Button(kReplyControlId)->Execute();
    ASSERT_EQ(OpenInspectors().size(), before + 1);
    EXPECT_EQ(LastInspectorBody(), u"REPLY RE: Lunch to Ann Smith|" + std::u16string(kQuotedLunch))
        << std::hex << denial;
  }
}

// Former fault: declining wrote CancelDefault = 0, so a click that another
// add-in's sink (connected before the add-in's) had taken over went to
// Outlook as well.
TEST_F(ComposeTest, DecliningLeavesAnotherAddInsCancel) {
  AddToRegistry(kMarkedTemplates);
  ComPtr<Explorer> inbox = OpenInbox({
      WithRtf(PlainMessage(u"Html", u"html text\r\n"), "{\\rtf1\\ansi\\fromhtml1 html text}"),
      PlainMessage(u"Lunch", u"See you\r\n"),
  });
  std::vector<std::string> clicks;
  Listen(inbox->Button(kReplyControlId), DIID__CommandBarButtonEvents, "other", &clicks)->on_event =
      [](DISPID, DISPPARAMS* params) { *params->rgvarg[0].pboolVal = VARIANT_TRUE; };
  LoadAddIn();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  EXPECT_EQ(clicks, std::vector<std::string>{"other:1"});
  EXPECT_TRUE(OpenInspectors().empty());  // the other add-in's, which opened nothing
  // A plain-text message the add-in still composes.
  inbox->Select({1});
  inbox->Button(kReplyControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(LastInspectorBody().rfind(u"REPLY RE: Lunch", 0), 0u);
}

TEST_F(ComposeTest, NewComposesAMailFromTheNewTemplate) {
  ComPtr<Explorer> inbox = OpenInbox({});
  LoadAddIn();
  ASSERT_EQ(inbox->Button(kNewControlId)->Execute(), S_OK);
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(LastItemClass(), u"43");
  EXPECT_EQ(LastInspectorBody(), u"Hello,  \r\n \r\n--\r\nSincerely yours, YOUR NAME");
}

// Former fault: New always composed a mail item, so a click on New in
// Calendar, Contacts or Tasks made a message instead of Outlook's appointment,
// contact or task.
TEST_F(ComposeTest, NewOutsideAMailFolderIsOutlooksOwn) {
  ComPtr<Explorer> explorer = OpenInbox({});
  LoadAddIn();
  struct Case {
    OlItemType folder;
    const char16_t* item_class;
  };
  for (const Case& c : {Case{olAppointmentItem, u"26"}, Case{olContactItem, u"40"},
                        Case{olTaskItem, u"48"}, Case{olPostItem, u"43"}}) {
    explorer->SwitchFolder(host_.MakeFolder(u"Folder", c.folder, {}));
    explorer->Show();
    const std::size_t before = OpenInspectors().size();
    ASSERT_EQ(explorer->Button(kNewControlId)->Execute(), S_OK);
    ASSERT_EQ(OpenInspectors().size(), before + 1) << c.folder;
    EXPECT_EQ(LastItemClass(), c.item_class) << c.folder;
    // In a post folder the add-in composes its mail from the template;
    // elsewhere Outlook's new item is empty.
    EXPECT_EQ(LastInspectorBody().empty(), c.folder != olPostItem) << c.folder;
  }
}

TEST_F(ComposeTest, ATemplateThatFailsLeavesOutlooksOwnResponse) {
  AddToRegistry(
      "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n"
      "\"TemplateReply\"=sz:\"<%=NoSuchThing.Here%>\"\n");
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n")});
  LoadAddIn();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  // The half-made reply was never shown: Outlook's is the one window.
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(LastInspectorBody().rfind(u"\r\n\r\n-----Original Message-----", 0), 0u);
}

TEST_F(ComposeTest, OutlooksReplyPreferencesAreReadAtEveryClick) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  // "ReplyStyle" 2 (include the original, no prefix): the add-in puts none.
  AddToRegistry(
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
      "\"ReplyStyle\"=dword:00000002\n");
  inbox->Show();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 2u);
  EXPECT_EQ(LastInspectorBody().rfind(u"REPLY RE: Lunch to Ann Smith|\r\n\r\n-----Original", 0),
            0u)
      << text::Utf16ToUtf8(LastInspectorBody());
  // Forward keeps its own preference, the prefix "> ".
  inbox->Show();
  inbox->Select({0});
  inbox->Button(kForwardControlId)->Execute();
  EXPECT_EQ(LastInspectorBody(), u"FORWARD FW: Lunch|" + std::u16string(kQuotedLunch));
}

// Former fault: Outlook's object model prefixed the original as its own
// commands do, so with "Prefix each line" every quote came one level too
// deep (">> Hello"). The object model gives the original as it is; the
// add-in puts the style's prefix on once, for every style and action.
TEST_F(ComposeTest, EveryReplyStyleAddsOneLevelExactlyOnce) {
  struct Case {
    const char* style;      // ReplyStyle and ForwardStyle, a DWORD in hex
    std::u16string first;   // what "See you" becomes
    std::u16string second;  // what "> at noon" becomes
  };
  const Case cases[] = {
      {"000003e8", u"| See you\r", u"|> at noon\r"},  // 1000: PrefixText
      {"00000002", u"See you\r", u"> at noon\r"},     // no prefix
      {"00000003", u"  See you\r", u"> at noon\r"},   // two blanks
      {"00000004", u"> See you\r", u">> at noon\r"},  // any other: "> "
  };
  AddToRegistry(kMarkedTemplates);
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n> at noon\r\n")});
  LoadAddIn();
  for (const Case& c : cases) {
    AddToRegistry(
        std::string(
            "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n") +
        "\"ReplyStyle\"=dword:" + c.style + "\n\"ForwardStyle\"=dword:" + c.style +
        "\n\"PrefixText\"=sz:\"| \"\n");
    for (INT button : {kReplyControlId, kReplyAllControlId, kForwardControlId}) {
      inbox->Show();
      inbox->Select({0});
      const std::size_t before = OpenInspectors().size();
      inbox->Button(button)->Execute();
      ASSERT_EQ(OpenInspectors().size(), before + 1) << c.style << " " << button;
      const std::u16string body = LastInspectorBody();
      const std::u16string lines = c.first + u"\n" + c.second;
      EXPECT_NE(body.find(u"\n" + lines), std::u16string::npos) << c.style << " " << button << "\n"
                                                                << text::Utf16ToUtf8(body);
    }
  }
  // Styles 0 and 1 leave the quote out altogether.
  AddToRegistry(
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
      "\"ReplyStyle\"=dword:00000000\n\"ForwardStyle\"=dword:00000001\n");
  for (INT button : {kReplyControlId, kForwardControlId}) {
    inbox->Show();
    inbox->Select({0});
    inbox->Button(button)->Execute();
    EXPECT_TRUE(LastInspectorBody().ends_with(u"|"))
        << button << text::Utf16ToUtf8(LastInspectorBody());
  }
}

// Outlook's own Reply, when the add-in leaves it a message (HTML here),
// still quotes in the user's style.
TEST_F(ComposeTest, OutlooksOwnReplyKeepsTheStyle) {
  AddToRegistry(
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Outlook\\Preferences]\n"
      "\"ReplyStyle\"=dword:000003e8\n\"PrefixText\"=sz:\"| \"\n");
  ComPtr<Explorer> inbox = OpenInbox(
      {WithRtf(PlainMessage(u"Html", u"html text\r\n"), "{\\rtf1\\ansi\\fromhtml1 html text}")});
  LoadAddIn();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  const std::u16string body = ItemText(OpenInspectors().back()->item(), DISPID_Item_Body);
  EXPECT_EQ(body.rfind(u"\r\n\r\n| -----Original Message-----\r\n| From: Ann Smith", 0), 0u)
      << text::Utf16ToUtf8(body);
  EXPECT_NE(body.find(u"\r\n| html text\r\n"), std::u16string::npos);
}

// A draft that was never sent has no one to answer: the add-in leaves it to
// Outlook, whose Reply answers nothing there and whose Forward forwards it.
TEST_F(ComposeTest, ADraftThatWasNeverSentIsLeftToOutlook) {
  AddToRegistry(kMarkedTemplates);
  MailMessage draft = PlainMessage(u"Plan", u"Draft\r\n");
  draft.unsent = true;
  ComPtr<Explorer> inbox = OpenInbox({draft});
  LoadAddIn();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  inbox->Button(kReplyAllControlId)->Execute();
  EXPECT_TRUE(OpenInspectors().empty());
  inbox->Button(kForwardControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(LastInspectorBody().rfind(u"\r\n\r\n-----Original Message-----", 0), 0u);
  // Ctrl+R in a message window that the add-in composed: nothing answers it.
  const std::size_t open = OpenInspectors().size();
  inbox->Show();
  inbox->Button(kNewControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), open + 1);
  host_.Type({VK_CONTROL, 'R'});
  EXPECT_EQ(OpenInspectors().size(), open + 1);
}

class LegacyComposeTest : public ComposeTest {
 protected:
  LegacyComposeTest() : ComposeTest(HostOptions{.version = u"9.0.0.2711"}) {}
};

TEST_F(LegacyComposeTest, PlainTextIsExecutedAfterDisplay) {
  ComPtr<Explorer> inbox = LoadWithInbox();
  inbox->Select({0});
  inbox->Button(kReplyControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  // Outlook 2000 opened the reply in its rich-text editor; Plain Text turned
  // it into the plain-text one, keeping the composed text (but the rich-text
  // editor's final line break).
  EXPECT_EQ(OpenInspectors().back()->editor_type(), olEditorText);
  std::u16string quoted(kQuotedLunch);
  quoted.resize(quoted.size() - 2);
  EXPECT_EQ(LastInspectorBody(), u"REPLY RE: Lunch to Ann Smith|" + quoted);

  inbox->Show();
  inbox->Button(kNewControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 2u);
  EXPECT_EQ(OpenInspectors().back()->editor_type(), olEditorText);
  EXPECT_EQ(LastInspectorBody(), u"NEW ");
}

// Former fault: an error in the legacy step after Display left the click to
// Outlook too, so two compose windows opened for one New.
TEST_F(LegacyComposeTest, AFailingLegacyStepStillCancelsOutlooksAction) {
  AddToRegistry(kMarkedTemplates);
  ComPtr<Explorer> inbox = OpenInbox({});
  auto proxy = MakeComObject<testing::ApplicationProxy>(host_.application());
  proxy->items_without_inspector = true;  // GetInspector fails after Display
  host_.app().addins().LoadAll(proxy.Get());
  ASSERT_TRUE(AddIn()) << errors_.str();
  inbox->Button(kNewControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(LastInspectorBody(), u"NEW ");
}

}  // namespace
}  // namespace vantry::addin
