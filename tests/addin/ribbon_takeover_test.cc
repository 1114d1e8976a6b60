// ribbon_takeover_test.cc: the add-in in the Outlook of today (2007 to
// Microsoft 365, classic): its customUI for each ribbon and version, the
// repurposed commands' callbacks, the items' own Reply events that catch
// every other way of replying, each action taken over exactly once, and
// what is left to Outlook.
#include <gtest/gtest.h>

#include "addin_host_support.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/outlook/ribbon_host.h"

namespace vantry::addin {
namespace {

using outlook::Explorer;
using outlook::HostOptions;
using outlook::Inspector;
using outlook::MailMessage;
using outlook::OutlookItem;
using outlook::ResponseAction;
using outlook::testing::ItemText;
using testing::AddInHostTest;
using testing::PlainMessage;

constexpr char16_t kOutlook2007[] = u"12.0.6661.5003";
constexpr char16_t kOutlook2010[] = u"14.0.7268.5000";
constexpr char16_t kOutlook365[] = u"16.0.17928.20114";

constexpr char kMarkedTemplates[] =
    "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n"
    "\"TemplateNew\"=sz:\"NEW\"\n"
    "\"TemplateReply\"=sz:\"REPLY <%=My.Subject%>|<%=My.Body%>\"\n"
    "\"TemplateForward\"=sz:\"FORWARD <%=My.Subject%>|<%=My.Body%>\"\n";

MailMessage Html(MailMessage message) {
  message.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 html text}");
  return message;
}

HostOptions Outlook(const char16_t* version, bool shortcuts_reach_ribbon = true) {
  HostOptions options;
  options.version = version;
  options.shortcuts_run_ribbon_commands = shortcuts_reach_ribbon;
  return options;
}

class TakeOverTest : public AddInHostTest {
 protected:
  explicit TakeOverTest(HostOptions options = Outlook(kOutlook365))
      : AddInHostTest(std::move(options)) {}

  // An Inbox of a plain-text message and an HTML one, the first selected,
  // with the add-in loaded after it opened.
  ComPtr<Explorer> Start() {
    AddToRegistry(kMarkedTemplates);
    ComPtr<Explorer> inbox = OpenInbox(
        {PlainMessage(u"Lunch", u"See you\r\n"), Html(PlainMessage(u"Web", u"html text\r\n"))});
    LoadAddIn();
    inbox->Select({0});
    return inbox;
  }
  // What the last action opened: the responses shown, the subject and body
  // of the add-in's (an inspector's) or Outlook's own (inline).
  struct Opened {
    std::size_t windows = 0;
    bool inline_response = false;
    std::u16string body;
  };
  Opened WhatOpened(Explorer* inbox) {
    Opened opened;
    opened.windows = OpenInspectors().size();
    opened.inline_response = inbox->inline_response() != nullptr;
    if (opened.inline_response) {
      opened.body = ItemText(inbox->inline_response(), DISPID_Item_Body);
    } else if (!OpenInspectors().empty()) {
      opened.body = LastInspectorBody();
    }
    return opened;
  }
  void CloseAll(Explorer* inbox) {
    inbox->DiscardInlineResponse();
    while (!OpenInspectors().empty()) OpenInspectors().back()->Close(olDiscard);
    inbox->Show();
  }
};

TEST_F(TakeOverTest, TheCustomUiRepurposesTheCommandsOfEachRibbon) {
  const struct {
    const char16_t* version;
    const char16_t* ribbon;
    std::vector<std::u16string> repurposed;
  } cases[] = {
      {kOutlook365,
       outlook::kExplorerRibbon,
       {u"Reply", u"ReplyAll", u"Forward", u"NewItem", u"NewMailMessage"}},
      {kOutlook365, outlook::kMailReadRibbon, {u"Reply", u"ReplyAll", u"Forward"}},
      {kOutlook365, outlook::kPostReadRibbon, {u"Reply", u"ReplyAll", u"Forward"}},
      {kOutlook365, outlook::kMailComposeRibbon, {}},
      {kOutlook2010,
       outlook::kExplorerRibbon,
       {u"Reply", u"ReplyAll", u"Forward", u"NewItem", u"NewMailMessage"}},
      {kOutlook2007, outlook::kMailReadRibbon, {u"Reply", u"ReplyAll", u"Forward"}},
  };
  for (const auto& c : cases) {
    host_.app().set_version(c.version);
    LoadAddIn();
    host_.app().ribbons().Show(c.ribbon);
    // The host read the markup against the schema of the version's
    // namespace: no report.
    EXPECT_EQ(errors_.str(), "");
    EXPECT_EQ(host_.app().ribbons().Repurposed(c.ribbon), c.repurposed)
        << text::Utf16ToUtf8(c.version) << " " << text::Utf16ToUtf8(c.ribbon);
    ASSERT_TRUE(host_.UnloadAddIn(testing::kProgId));
  }
}

TEST_F(TakeOverTest, EveryWayOfReplyingIsTakenOverOnce) {
  ComPtr<Explorer> inbox = Start();
  ASSERT_EQ(host_.app().DisplayItem(inbox->folder()->items()[0].Get()), S_OK);
  Inspector* read = inbox->folder()->items()[0]->inspector();
  const struct {
    const char* way;
    std::function<void()> act;
    const char16_t* starts;
  } ways[] = {
      {"ribbon", [&] { inbox->ClickRibbon(outlook::kReplyCommand); }, u"REPLY RE: Lunch|"},
      {"context menu", [&] { inbox->ClickContextMenu(outlook::kReplyAllCommand); },
       u"REPLY RE: Lunch|"},
      {"reading pane", [&] { inbox->ClickReadingPaneButton(ResponseAction::Forward); },
       u"FORWARD FW: Lunch|"},
      {"Ctrl+R",
       [&] {
         host_.Type({VK_CONTROL, 'R'});
       },
       u"REPLY RE: Lunch|"},
      {"message window", [&] { read->ClickRibbon(outlook::kReplyCommand); }, u"REPLY RE: Lunch|"},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    CloseAll(inbox.Get());
    if (std::string_view(way.way) == "message window") {
      ASSERT_EQ(host_.app().DisplayItem(inbox->folder()->items()[0].Get()), S_OK);
      read = inbox->folder()->items()[0]->inspector();
      read->ClickRibbon(outlook::kReplyCommand);
      EXPECT_EQ(OpenInspectors().size(), 2u);  // the message and the reply
      EXPECT_EQ(LastInspectorBody().rfind(way.starts, 0), 0u);
      continue;
    }
    way.act();
    const Opened opened = WhatOpened(inbox.Get());
    EXPECT_EQ(opened.windows, 1u);
    EXPECT_FALSE(opened.inline_response);
    EXPECT_EQ(opened.body.rfind(way.starts, 0), 0u) << text::Utf16ToUtf8(opened.body);
  }
}

TEST_F(TakeOverTest, WhatTheAddInDeclinesOrFailsStaysOutlooks) {
  ComPtr<Explorer> inbox = Start();
  // An HTML message: Outlook's own reply, inline in the reading pane.
  inbox->Select({1});
  inbox->ClickRibbon(outlook::kReplyCommand);
  Opened opened = WhatOpened(inbox.Get());
  EXPECT_EQ(opened.windows, 0u);
  EXPECT_TRUE(opened.inline_response);
  CloseAll(inbox.Get());
  // A template that fails: one response, Outlook's.
  AddToRegistry(
      "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n"
      "\"TemplateReply\"=sz:\"<%=NoSuchThing.Here%>\"\n");
  ASSERT_TRUE(host_.UnloadAddIn(testing::kProgId));
  LoadAddIn();
  inbox->Select({0});
  inbox->ClickRibbon(outlook::kReplyCommand);
  opened = WhatOpened(inbox.Get());
  EXPECT_EQ(opened.windows, 0u);
  EXPECT_TRUE(opened.inline_response);
  EXPECT_EQ(opened.body.rfind(u"\r\n\r\n-----Original Message-----", 0), 0u);
}

TEST_F(TakeOverTest, AnotherAddInsCancelOfAnItemsEventIsLeftAlone) {
  AddToRegistry(kMarkedTemplates);
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n")});
  std::vector<std::string> events;
  Listen(inbox->folder()->items()[0].Get(), DIID_ItemEvents, "other", &events)->on_event =
      [](DISPID, DISPPARAMS* params) { *params->rgvarg[0].pboolVal = VARIANT_TRUE; };
  LoadAddIn();
  inbox->Select({0});
  inbox->ClickReadingPaneButton(ResponseAction::Reply);
  EXPECT_EQ(events, std::vector<std::string>{"other:F466"});
  EXPECT_EQ(WhatOpened(inbox.Get()).windows, 0u);
  EXPECT_FALSE(inbox->inline_response());
}

// The callback as Office calls it: by name, OnAction(control, cancelDefault).
TEST_F(TakeOverTest, ACallbackComposesForItsContextOnly) {
  ComPtr<Explorer> inbox = Start();
  ComPtr<IDispatch> addin;
  ASSERT_EQ(AddIn().As(&addin), S_OK);
  LPOLESTR names[] = {const_cast<LPOLESTR>(u"onreply")};
  DISPID id = DISPID_UNKNOWN;
  ASSERT_EQ(addin->GetIDsOfNames(IID_NULL, names, 1, 0x400, &id), S_OK);
  const auto call = [&](IDispatch* context, VARIANT_BOOL* cancel, UINT count = 2) {
    const ComPtr<outlook::RibbonControl> control =
        MakeComObject<outlook::RibbonControl>(u"Reply", ComPtr<IDispatch>(context));
    VARIANT arguments[2];
    VariantInit(&arguments[0]);
    VariantInit(&arguments[1]);
    V_VT(&arguments[0]) = VT_BYREF | VT_BOOL;
    arguments[0].pboolVal = cancel;
    V_VT(&arguments[1]) = VT_DISPATCH;
    V_DISPATCH(&arguments[1]) = static_cast<IRibbonControl*>(control.Get());
    DISPPARAMS params{arguments, nullptr, count, 0};
    return addin->Invoke(id, IID_NULL, 0x400, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  };
  VARIANT_BOOL cancel = VARIANT_FALSE;
  EXPECT_EQ(call(nullptr, &cancel), S_OK);  // a null Context declines
  EXPECT_EQ(cancel, VARIANT_FALSE);
  EXPECT_EQ(call(nullptr, &cancel, 1), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(WhatOpened(inbox.Get()).windows, 0u);
  EXPECT_EQ(call(static_cast<_Explorer*>(inbox.Get()), &cancel), S_OK);
  EXPECT_EQ(cancel, VARIANT_TRUE);
  EXPECT_EQ(WhatOpened(inbox.Get()).windows, 1u);
  // Declining leaves cancelDefault as it came.
  inbox->Select({1});
  cancel = VARIANT_TRUE;
  EXPECT_EQ(call(static_cast<_Explorer*>(inbox.Get()), &cancel), S_OK);
  EXPECT_EQ(cancel, VARIANT_TRUE);
  EXPECT_EQ(WhatOpened(inbox.Get()).windows, 1u);
}

TEST_F(TakeOverTest, NewEmailInAMailFolderOnly) {
  ComPtr<Explorer> inbox = Start();
  inbox->ClickRibbon(outlook::kNewItemCommand);
  ASSERT_EQ(OpenInspectors().size(), 1u);
  EXPECT_EQ(LastInspectorBody(), u"NEW");
  inbox->SwitchFolder(host_.MakeFolder(u"Calendar", olAppointmentItem, {}));
  inbox->ClickRibbon(outlook::kNewItemCommand);
  ASSERT_EQ(OpenInspectors().size(), 2u);
  EXPECT_EQ(ItemText(OpenInspectors().back()->item(), DISPID_Item_Class), u"26");
}

// No source says whether a shortcut reaches a repurposed command: either
// way Ctrl+R, Ctrl+Shift+R and Ctrl+F are taken over once.
class ShortcutTakeOverTest : public TakeOverTest, public ::testing::WithParamInterface<bool> {
 protected:
  ShortcutTakeOverTest() : TakeOverTest(Outlook(kOutlook365, GetParam())) {}
};

TEST_P(ShortcutTakeOverTest, ShortcutsAreTakenOverOnceEitherWay) {
  ComPtr<Explorer> inbox = Start();
  const struct {
    std::initializer_list<BYTE> keys;
    const char16_t* starts;
  } cases[] = {{{VK_CONTROL, 'R'}, u"REPLY RE: Lunch|"},
               {{VK_CONTROL, VK_SHIFT, 'R'}, u"REPLY RE: Lunch|"},
               {{VK_CONTROL, 'F'}, u"FORWARD FW: Lunch|"}};
  for (const auto& c : cases) {
    CloseAll(inbox.Get());
    host_.Type(c.keys);
    const Opened opened = WhatOpened(inbox.Get());
    EXPECT_EQ(opened.windows, 1u);
    EXPECT_FALSE(opened.inline_response);
    EXPECT_EQ(opened.body.rfind(c.starts, 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, ShortcutTakeOverTest, ::testing::Bool());

// Outlook 2007: the explorer's buttons (hooked as before) and the items'
// events; no keyboard hook, the shortcuts are Outlook's, which the items'
// events take over.
class Outlook2007Test : public TakeOverTest {
 protected:
  Outlook2007Test() : TakeOverTest(Outlook(kOutlook2007)) {}
};

TEST_F(Outlook2007Test, ButtonsAndShortcutsAreTakenOverOnce) {
  ComPtr<Explorer> inbox = Start();
  inbox->Button(outlook::kReplyControlId)->Execute();
  EXPECT_EQ(WhatOpened(inbox.Get()).windows, 1u);
  EXPECT_EQ(LastInspectorBody().rfind(u"REPLY RE: Lunch|", 0), 0u);
  CloseAll(inbox.Get());
  host_.Type({VK_CONTROL, 'F'});
  EXPECT_EQ(WhatOpened(inbox.Get()).windows, 1u);
  EXPECT_EQ(LastInspectorBody().rfind(u"FORWARD FW: Lunch|", 0), 0u);
}

}  // namespace
}  // namespace vantry::addin
