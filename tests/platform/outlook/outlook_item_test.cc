// outlook_item_test.cc: items reached through IDispatch by name and DISPID,
// their Class, and the MAPI object whose PR_RTF_COMPRESSED the add-in sniffs.
#include "platform/outlook/outlook_item.h"

#include <gtest/gtest.h>

#include "outlook_test_support.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/mapi/mapi_prop.h"
#include "platform/mapi/wrap_compressed_rtf_stream.h"
#include "platform/outlook/item_class.h"
#include "support/stream_test_support.h"

namespace vantry::outlook {
namespace {

using testing::HostTest;
using testing::ItemText;
using testing::PlainMessage;
using testing::PutItemText;

class OutlookItemTest : public HostTest {
 protected:
  ComPtr<OutlookItem> Received(MailMessage message) {
    return host_.app().MakeItem(std::move(message), ItemOrigin::Received);
  }
};

DISPID IdOf(IDispatch* item, const char16_t* name, HRESULT* hr = nullptr) {
  DISPID id = 12345;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  const HRESULT status = item->GetIDsOfNames(IID_NULL, names, 1, 0x400, &id);
  if (hr != nullptr) *hr = status;
  return id;
}

// The item's PR_RTF_COMPRESSED as the add-in reads it: MAPIOBJECT, IMAPIProp,
// OpenProperty, WrapCompressedRTFStream.
std::string RtfOf(IDispatch* item) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ComVariant object;
  EXPECT_EQ(item->Invoke(DISPID_Item_MAPIOBJECT, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none,
                         object.Get(), nullptr, nullptr),
            S_OK);
  EXPECT_EQ(object.vt(), VT_UNKNOWN);
  ComPtr<IMAPIProp> prop;
  if (object.vt() != VT_UNKNOWN ||
      FAILED(V_UNKNOWN(object.Get())->QueryInterface(IID_PPV_ARGS(prop.GetAddressOf())))) {
    return "<no IMAPIProp>";
  }
  ComPtr<IStream> compressed, rtf;
  if (FAILED(prop->OpenProperty(PR_RTF_COMPRESSED, &IID_IStream, 0, 0,
                                reinterpret_cast<LPUNKNOWN*>(compressed.GetAddressOf()))) ||
      FAILED(WrapCompressedRTFStream(compressed.Get(), 0, rtf.GetAddressOf()))) {
    return "<no RTF>";
  }
  return test_support::ReadToEnd(rtf.Get());
}

TEST_F(OutlookItemTest, NamesAndDispidsOfTheProperties) {
  ComPtr<OutlookItem> item = Received(PlainMessage(u"Lunch", u"See you at noon.\r\n"));
  struct Case {
    const char16_t* name;
    DISPID id;
    std::u16string value;
  };
  const Case cases[] = {
      {u"Class", DISPID_Item_Class, u"43"},
      {u"class", DISPID_Item_Class, u"43"},  // names compare without regard to case
      {u"MessageClass", DISPID_Item_MessageClass, u"IPM.Note"},
      {u"Subject", DISPID_Item_Subject, u"Lunch"},
      {u"Body", DISPID_Item_Body, u"See you at noon.\r\n"},
      {u"SenderName", DISPID_Item_SenderName, u"Ann Smith"},
      {u"SenderEmailAddress", DISPID_Item_SenderEmailAddress, u"ann@example.com"},
      {u"To", DISPID_Item_To, u"Bob Jones"},
      {u"CC", DISPID_Item_CC, u""},
      {u"Sent", DISPID_Item_Sent, u"-1"},  // VARIANT_TRUE
      {u"SentOn", DISPID_Item_SentOn, u"12/21/2026 9:14:00 AM"},
      {u"BodyFormat", DISPID_Item_BodyFormat, u"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::Utf16ToUtf8(c.name));
    EXPECT_EQ(IdOf(item.Get(), c.name), c.id);
    EXPECT_EQ(ItemText(item.Get(), c.id), c.value);
  }
  EXPECT_EQ(IdOf(item.Get(), u"Reply"), DISPID_Item_Reply);
  EXPECT_EQ(IdOf(item.Get(), u"Display"), DISPID_Item_Display);
  EXPECT_EQ(IdOf(item.Get(), u"MAPIOBJECT"), DISPID_Item_MAPIOBJECT);
  EXPECT_EQ(IdOf(item.Get(), u"GetInspector"), DISPID_Item_GetInspector);
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_EntryID).size(), 48u);
}

TEST_F(OutlookItemTest, FailuresOfTheDispatchInterface) {
  ComPtr<OutlookItem> item = Received(PlainMessage(u"Lunch", u""));
  HRESULT hr = S_OK;
  EXPECT_EQ(IdOf(item.Get(), u"NoSuchMember", &hr), DISPID_UNKNOWN);
  EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ItemText(item.Get(), 0x7777), u"<error>");
  // Read-only properties refuse a put; a property refuses arguments.
  EXPECT_EQ(PutItemText(item.Get(), DISPID_Item_Class, u"45"), DISP_E_MEMBERNOTFOUND);
  ComVariant extra;
  DISPPARAMS one{extra.Get(), nullptr, 1, 0};
  ComVariant result;
  EXPECT_EQ(item->Invoke(DISPID_Item_Subject, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &one,
                         result.Get(), nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);
  // A method is not a property.
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_Reply), u"<error>");
}

TEST_F(OutlookItemTest, PutsChangeTheWritableProperties) {
  ComPtr<OutlookItem> item = host_.app().MakeItem(MailMessage{}, ItemOrigin::Composed);
  EXPECT_EQ(PutItemText(item.Get(), DISPID_Item_Body, u"Hello\r\n"), S_OK);
  EXPECT_EQ(PutItemText(item.Get(), DISPID_Item_Subject, u"Hi"), S_OK);
  EXPECT_EQ(PutItemText(item.Get(), DISPID_Item_To, u"Carol"), S_OK);
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_Body), u"Hello\r\n");
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_Subject), u"Hi");
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_To), u"Carol");
  // A composed item was never sent or saved; nor was a draft read from a
  // file.
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_Sent), u"0");
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_SentOn), u"1/1/4501");
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_EntryID), u"");
  MailMessage draft = PlainMessage(u"Plan", u"");
  draft.unsent = true;
  EXPECT_EQ(ItemText(Received(draft).Get(), DISPID_Item_Sent), u"0");
  EXPECT_EQ(ItemText(Received(draft).Get(), DISPID_Item_SentOn), u"1/1/4501");
}

// A To put keeps the addresses of the recipients it names (two of one name
// each their own), takes an address as one, and leaves other names without.
TEST_F(OutlookItemTest, ToAndCcPutsResolveTheirNames) {
  MailMessage message;
  message.to_recipients = {{u"Smith; Ann", u"ann@example.org"},
                           {u"Dan", u"dan@one.example"},
                           {u"Dan", u"dan@two.example"}};
  message.to = DisplayNames(message.to_recipients);
  ComPtr<OutlookItem> item = host_.app().MakeItem(message, ItemOrigin::Composed);
  EXPECT_EQ(PutItemText(item.Get(), DISPID_Item_To, u"Smith; Ann; Dan; Dan"), S_OK);
  EXPECT_EQ(item->message().to_recipients, message.to_recipients);
  EXPECT_EQ(PutItemText(item.Get(), DISPID_Item_To, u"Dan; carol@example.org; Dan; Erin"), S_OK);
  EXPECT_EQ(item->message().to_recipients,
            (std::vector<MailRecipient>{{u"Dan", u"dan@one.example"},
                                        {u"carol@example.org", u"carol@example.org"},
                                        {u"Dan", u"dan@two.example"},
                                        {u"Erin", u""}}));
  EXPECT_EQ(PutItemText(item.Get(), DISPID_Item_CC, u"bob@example.org"), S_OK);
  EXPECT_EQ(item->message().cc_recipients,
            (std::vector<MailRecipient>{{u"bob@example.org", u"bob@example.org"}}));
}

TEST(ItemClass, FromTheMessageClass) {
  const std::pair<const char16_t*, OlObjectClass> cases[] = {
      {u"IPM.Note", olMail},
      {u"ipm.note", olMail},
      {u"IPM.Note.SMIME", olMail},
      {u"IPM.Post", olPost},
      {u"IPM.Appointment", olAppointment},
      {u"IPM.Contact", olContact},
      {u"IPM.Task", olTask},
      {u"IPM.Schedule.Meeting.Request", olMeetingRequest},
      {u"IPM.Schedule.Meeting.Resp.Pos", olMeetingResponsePositive},
      {u"IPM.Schedule.Meeting", olMail},  // no kind of its own
      {u"IPM.Postal", olMail},            // segments, not prefixes
      {u"REPORT.IPM.Note.NDR", olReport},
      {u"", olMail},
  };
  for (const auto& [message_class, expected] : cases) {
    EXPECT_EQ(ItemClassOf(message_class), expected) << text::Utf16ToUtf8(message_class);
  }
  EXPECT_EQ(MessageClassOf(olPostItem), u"IPM.Post");
  EXPECT_EQ(ItemClassOf(MessageClassOf(olAppointmentItem)), olAppointment);
}

TEST_F(OutlookItemTest, MapiObjectHoldsTheRtfBody) {
  // A plain message without an RTF body gets RTF encapsulating its text, as
  // Outlook keeps one for every message.
  ComPtr<OutlookItem> plain = Received(PlainMessage(u"Lunch", u"See you {at} noon.\r\n"));
  const std::string encapsulated = RtfOf(plain.Get());
  EXPECT_NE(encapsulated.find("\\fromtext"), std::string::npos);
  EXPECT_NE(encapsulated.find("See you \\{at\\} noon.\\par"), std::string::npos);

  // The item keeps the RTF it made (each look reads the same one) until its
  // Body changes; then the RTF follows the new Body.
  EXPECT_EQ(RtfOf(plain.Get()), encapsulated);
  PutItemText(plain.Get(), DISPID_Item_Body, u"Changed plans.\r\n");
  const std::string changed = RtfOf(plain.Get());
  EXPECT_NE(changed.find("Changed plans.\\par"), std::string::npos) << changed;
  EXPECT_EQ(changed.find("noon"), std::string::npos);
  plain->StoreBody(u"Stored at close.\r\n");
  EXPECT_NE(RtfOf(plain.Get()).find("Stored at close."), std::string::npos);

  // A message that came with RTF keeps it, byte for byte, and its format.
  MailMessage html = PlainMessage(u"News", u"Text alternative");
  const std::string html_rtf = "{\\rtf1\\ansi\\fromhtml1 {\\*\\htmltag <b>}bold}";
  html.rtf_compressed = mapi::CompressRtf(html_rtf);
  ComPtr<OutlookItem> html_item = Received(html);
  EXPECT_EQ(RtfOf(html_item.Get()), html_rtf);
  EXPECT_EQ(html_item->body_format(), olFormatHTML);
  EXPECT_EQ(ItemText(html_item.Get(), DISPID_Item_BodyFormat), u"2");

  // A composed item's RTF follows its Body.
  ComPtr<OutlookItem> composed = host_.app().MakeItem(MailMessage{}, ItemOrigin::Composed);
  PutItemText(composed.Get(), DISPID_Item_Body, u"first");
  PutItemText(composed.Get(), DISPID_Item_Body, u"second");
  const std::string composed_rtf = RtfOf(composed.Get());
  EXPECT_NE(composed_rtf.find("second"), std::string::npos);
  EXPECT_EQ(composed_rtf.find("first"), std::string::npos);

  // An item whose MAPI message is denied.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  for (HRESULT denial : {MAPI_E_NO_SUPPORT, S_OK}) {
    plain->DenyMapiObject(denial);
    ComVariant object;
    EXPECT_EQ(plain->Invoke(DISPID_Item_MAPIOBJECT, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none,
                            object.Get(), nullptr, nullptr),
              denial);
    EXPECT_EQ(object.vt(), VT_EMPTY);
  }
}

}  // namespace
}  // namespace vantry::outlook

namespace vantry::outlook {
namespace {

// Reply, ReplyAll and Forward raise their event on the original, however the
// action started, and a sink's Cancel drops the response.
TEST_F(OutlookItemTest, ResponsesRaiseTheOriginalsEventWhichMayCancelThem) {
  ComPtr<Explorer> inbox = host_.OpenFolder(u"Inbox", olMailItem, {PlainMessage(u"A", u"a")});
  ComPtr<OutlookItem> original = inbox->folder()->items()[0];
  std::vector<std::string> events;
  bool cancel = false;
  std::string response_class;
  ComPtr<testing::RecordingSink> old_events = Listen(original.Get(), DIID_ItemEvents, "item", &events);
  Listen(original.Get(), DIID_ItemEvents_10, "item10", &events);
  old_events->on_event = [&](DISPID, DISPPARAMS* params) {
    ASSERT_EQ(params->cArgs, 2u);
    ASSERT_EQ(params->rgvarg[1].vt, VT_DISPATCH);
    ASSERT_EQ(params->rgvarg[0].vt, VT_BYREF | VT_BOOL);
    response_class = text::Utf16ToUtf8(ItemText(params->rgvarg[1].pdispVal, DISPID_Item_Subject));
    if (cancel) *params->rgvarg[0].pboolVal = VARIANT_TRUE;
  };

  const struct {
    DISPID method;
    const char* event;
  } cases[] = {{DISPID_Item_Reply, "F466"}, {DISPID_Item_ReplyAll, "F467"},
               {DISPID_Item_Forward, "F468"}};
  for (const auto& c : cases) {
    events.clear();
    HRESULT hr = E_FAIL;
    EXPECT_TRUE(testing::CallItem(original.Get(), c.method, &hr));
    EXPECT_EQ(events, (std::vector<std::string>{std::string("item:") + c.event,
                                                std::string("item10:") + c.event}));
  }
  EXPECT_EQ(response_class, "FW: A");

  cancel = true;
  events.clear();
  HRESULT hr = S_OK;
  EXPECT_FALSE(testing::CallItem(original.Get(), DISPID_Item_Reply, &hr));
  EXPECT_EQ(hr, E_ABORT);
  // A cancelled event goes no further.
  EXPECT_EQ(events, std::vector<std::string>{"item:F466"});
  // Outlook's own Reply: the event, then nothing shown.
  inbox->Select({0});
  host_.app().RunCommand(OutlookCommand::Reply);
  EXPECT_TRUE(host_.app().inspectors()->windows().empty());
  cancel = false;
  host_.app().RunCommand(OutlookCommand::Reply);
  EXPECT_EQ(host_.app().inspectors()->windows().size(), 1u);
}

}  // namespace
}  // namespace vantry::outlook
