// inspector_test.cc: Display and NewInspector, the editor of each body
// format, the Body while an editor shows it, Plain Text before version 10,
// and Close.
#include "platform/outlook/inspector.h"

#include <gtest/gtest.h>

#include "outlook_test_support.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/window/focus.h"
#include "platform/window/window.h"

namespace vantry::outlook {
namespace {

using testing::ClassOf;
using testing::HostTest;
using testing::ItemText;
using testing::PlainMessage;
using testing::PutItemText;
using testing::RecordingSink;

class InspectorTest : public HostTest {
 protected:
  explicit InspectorTest(HostOptions options = {}) : HostTest(std::move(options)) {}

  ComPtr<OutlookItem> Received(MailMessage message) {
    return host_.app().MakeItem(std::move(message), ItemOrigin::Received);
  }
  ComPtr<OutlookItem> Composed(std::u16string body, OlBodyFormat format = olFormatPlain) {
    MailMessage message;
    message.body = std::move(body);
    return host_.app().MakeItem(std::move(message), ItemOrigin::Composed, format);
  }
  Inspector* Display(OutlookItem* item) {
    HRESULT hr = E_FAIL;
    testing::CallItem(item, DISPID_Item_Display, &hr);
    EXPECT_EQ(hr, S_OK);
    return item->inspector();
  }
};

TEST_F(InspectorTest, DisplayRaisesNewInspectorThenShowsIt) {
  std::vector<std::string> log;
  ComPtr<_Inspectors> inspectors;
  ASSERT_EQ(host_.app().get_Inspectors(inspectors.GetAddressOf()), S_OK);
  ComPtr<RecordingSink> sink = Listen(inspectors.Get(), DIID_InspectorsEvents, "inspectors", &log);
  ComPtr<OutlookItem> item = Received(PlainMessage(u"Lunch", u"See you\r\n"));
  std::u16string text_at_event;
  bool visible_at_event = true;
  sink->on_event = [&](DISPID, DISPPARAMS* params) {
    ComPtr<_Inspector> inspector;
    ASSERT_EQ(params->rgvarg[0].pdispVal->QueryInterface(IID_PPV_ARGS(inspector.GetAddressOf())),
              S_OK);
    ComPtr<IDispatch> current;
    inspector->get_CurrentItem(current.GetAddressOf());
    EXPECT_EQ(current.Get(), static_cast<IDispatch*>(item.Get()));
    auto* ours = static_cast<Inspector*>(inspector.Get());
    text_at_event = EditorText(ours->body_editor());
    visible_at_event = IsWindowVisible(ours->body_editor());
  };
  Inspector* inspector = Display(item.Get());
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"inspectors:F001"});
  EXPECT_EQ(text_at_event, u"See you\r\n");  // loaded, and not yet visible
  EXPECT_FALSE(visible_at_event);
  EXPECT_TRUE(IsWindowVisible(inspector->body_editor()));
  EXPECT_EQ(GetFocus(), inspector->body_editor());

  ComPtr<IDispatch> active;
  ASSERT_EQ(host_.app().ActiveWindow(active.GetAddressOf()), S_OK);
  ComPtr<_Inspector> active_inspector;
  EXPECT_EQ(active.As(&active_inspector), S_OK);
  EXPECT_EQ(active_inspector.Get(), static_cast<_Inspector*>(inspector));

  // Displaying again, or GetInspector, gives the same inspector.
  EXPECT_EQ(Display(item.Get()), inspector);
  EXPECT_EQ(log.size(), 1u);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ComVariant got;
  ASSERT_EQ(item->Invoke(DISPID_Item_GetInspector, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none,
                         got.Get(), nullptr, nullptr),
            S_OK);
  EXPECT_EQ(V_DISPATCH(got.Get()), static_cast<IDispatch*>(static_cast<_Inspector*>(inspector)));
}

TEST_F(InspectorTest, GetInspectorMakesOneWithoutShowingIt) {
  ComPtr<OutlookItem> item = Received(PlainMessage(u"Lunch", u"x"));
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ComVariant got;
  ASSERT_EQ(item->Invoke(DISPID_Item_GetInspector, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none,
                         got.Get(), nullptr, nullptr),
            S_OK);
  ASSERT_NE(item->inspector(), nullptr);
  EXPECT_FALSE(item->inspector()->shown());
  EXPECT_FALSE(IsWindowVisible(item->inspector()->frame()));
}

TEST_F(InspectorTest, EditorOfEachBodyFormat) {
  MailMessage html = PlainMessage(u"News", u"html text");
  html.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 x}");
  MailMessage rich = PlainMessage(u"Rich", u"");
  rich.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\pard rich words\\par}");
  struct Case {
    ComPtr<OutlookItem> item;
    OlEditorType type;
    const char* editor_class;
    bool read_only;
  };
  const Case cases[] = {
      {Received(PlainMessage(u"Plain", u"plain")), olEditorText, "RichEdit20A", true},
      {Composed(u"new"), olEditorText, "RichEdit20A", false},
      {Received(html), olEditorHTML, "Internet Explorer_Server", false},
      {Received(rich), olEditorRTF, "RichEdit20A", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editor_class);
    Inspector* inspector = Display(c.item.Get());
    ASSERT_NE(inspector, nullptr);
    OlEditorType type = olEditorWord;
    inspector->get_EditorType(&type);
    EXPECT_EQ(type, c.type);
    HWND editor = inspector->editor_window();
    EXPECT_EQ(ClassOf(editor), c.editor_class);
    EXPECT_NE(GetParent(editor), inspector->frame());
    EXPECT_TRUE(IsChild(inspector->frame(), editor));
    const bool rich_edit = std::string(c.editor_class) == "RichEdit20A";
    EXPECT_EQ(inspector->body_editor(), rich_edit ? editor : nullptr);
    if (rich_edit) {
      EXPECT_EQ(GetDlgCtrlID(editor), 8224);
      EXPECT_EQ((GetWindowLongA(editor, GWL_STYLE) & ES_READONLY) != 0, c.read_only);
    }
  }
  EXPECT_EQ(EditorText(cases[3].item->inspector()->body_editor()), u"rich words");
}

TEST_F(InspectorTest, TheBodyIsTheEditorsTextWhileShown) {
  ComPtr<OutlookItem> item = Composed(u"Dear Ann,\r\n");
  Inspector* inspector = Display(item.Get());
  ASSERT_NE(inspector, nullptr);
  CHARRANGE start{0, 0};
  SendMessageA(inspector->body_editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
  ASSERT_TRUE(host_.TypeText("Hi\n"));
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_Body), u"Hi\r\nDear Ann,\r\n");
  // A put replaces the editor's text.
  ASSERT_EQ(PutItemText(item.Get(), DISPID_Item_Body, u"Replaced"), S_OK);
  EXPECT_EQ(EditorText(inspector->body_editor()), u"Replaced");
  // Closing keeps what the editor held.
  CHARRANGE end{8, 8};
  SendMessageA(inspector->body_editor(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
  ASSERT_TRUE(host_.TypeText("y"));
  ASSERT_EQ(inspector->Close(olDiscard), S_OK);
  EXPECT_EQ(item->inspector(), nullptr);
  EXPECT_EQ(ItemText(item.Get(), DISPID_Item_Body), u"Replacedy");
}

TEST_F(InspectorTest, CloseRaisesCloseAndLeavesTheCollection) {
  ComPtr<OutlookItem> item = Received(PlainMessage(u"Lunch", u"x"));
  Inspector* inspector = Display(item.Get());
  ASSERT_NE(inspector, nullptr);
  ComPtr<Inspector> keep(inspector);
  std::vector<std::string> log;
  ComPtr<RecordingSink> sink = Listen(inspector, DIID_InspectorEvents, "i", &log);
  HWND frame = inspector->frame();
  bool alive_at_close = false;
  sink->on_event = [&](DISPID, DISPPARAMS*) { alive_at_close = IsWindow(frame); };
  // Closing the frame window closes the inspector.
  SendMessageA(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(log, std::vector<std::string>{"i:F008"});
  EXPECT_TRUE(alive_at_close);
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_TRUE(keep->closed());
  LONG count = 9;
  host_.app().inspectors()->get_Count(&count);
  EXPECT_EQ(count, 0);
  ComPtr<IDispatch> active;
  host_.app().ActiveWindow(active.GetAddressOf());
  EXPECT_FALSE(active);
}

class WordInspectorTest : public InspectorTest {
 protected:
  static HostOptions WordEditor() {
    HostOptions options;
    options.compose_editor = olEditorWord;
    return options;
  }
  WordInspectorTest() : InspectorTest(WordEditor()) {}
};

TEST_F(WordInspectorTest, NewMailInWordHasNoBodyEditor) {
  host_.app().RunCommand(OutlookCommand::NewMail);
  ComPtr<_Inspector> inspector;
  ASSERT_EQ(host_.app().ActiveInspector(inspector.GetAddressOf()), S_OK);
  ASSERT_TRUE(inspector);
  OlEditorType type = olEditorText;
  inspector->get_EditorType(&type);
  EXPECT_EQ(type, olEditorWord);
  auto* ours = static_cast<Inspector*>(inspector.Get());
  EXPECT_EQ(ours->body_editor(), nullptr);
  EXPECT_EQ(ClassOf(ours->editor_window()), "_WwG");
}

class LegacyInspectorTest : public InspectorTest {
 protected:
  static HostOptions Version9() {
    HostOptions options;
    options.version = u"9.0.0.2711";
    return options;
  }
  LegacyInspectorTest() : InspectorTest(Version9()) {}
};

TEST_F(LegacyInspectorTest, PlainTextTurnsTheRichEditorIntoThePlainOne) {
  ComPtr<OutlookItem> item = Composed(u"quoted\r\n");
  Inspector* inspector = Display(item.Get());
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(inspector->editor_type(), olEditorRTF);
  CommandBarButton* plain_text = inspector->Button(kPlainTextControlId);
  ASSERT_NE(plain_text, nullptr);
  HWND editor = inspector->body_editor();
  ASSERT_EQ(plain_text->Execute(), S_OK);
  EXPECT_EQ(inspector->editor_type(), olEditorText);
  EXPECT_EQ(inspector->body_editor(), editor);
  // The rich editor took the body's last line break as its final paragraph.
  EXPECT_EQ(EditorText(editor), u"quoted");
  EXPECT_EQ(item->body_format(), olFormatPlain);
}

TEST_F(InspectorTest, NoPlainTextButtonFromVersion10) {
  ComPtr<OutlookItem> item = Composed(u"x");
  Inspector* inspector = Display(item.Get());
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(inspector->Button(kPlainTextControlId), nullptr);
  EXPECT_EQ(inspector->Button(kReplyControlId), nullptr);  // a composed item has no Reply
  Inspector* received = Display(Received(PlainMessage(u"a", u"b")).Get());
  EXPECT_NE(received->Button(kReplyControlId), nullptr);
}

}  // namespace
}  // namespace vantry::outlook

namespace vantry::outlook {
namespace {

// Outlook 2007 and later: every item in Word, the document reached through
// the inspector's WordEditor once the window is up.
class ModernInspectorTest : public InspectorTest {
 protected:
  static HostOptions Version16(word::WdProtectionType read_protection) {
    HostOptions options;
    options.version = u"16.0.17928.20114";
    options.read_protection = read_protection;
    return options;
  }
  explicit ModernInspectorTest(word::WdProtectionType read = word::wdAllowOnlyReading)
      : InspectorTest(Version16(read)) {}

  // The inspector's member by name, as an add-in reads it.
  static ComPtr<IDispatch> WordEditor(Inspector* inspector) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"WordEditor")};
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(inspector->GetIDsOfNames(IID_NULL, names, 1, 0x400, &id), S_OK);
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ComVariant result;
    EXPECT_EQ(inspector->Invoke(id, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none, result.Get(),
                                nullptr, nullptr),
              S_OK);
    return result.vt() == VT_DISPATCH ? ComPtr<IDispatch>(V_DISPATCH(result.Get())) : nullptr;
  }
};

TEST_F(ModernInspectorTest, EveryItemIsEditedInWord) {
  ComPtr<OutlookItem> composed = Composed(u"> quoted\r\nmine");
  ComPtr<Inspector> unshown;
  ASSERT_EQ(host_.app().InspectorFor(composed.Get(), &unshown), S_OK);
  Inspector* inspector = unshown.Get();
  EXPECT_EQ(inspector->editor_type(), olEditorWord);
  EXPECT_EQ(inspector->body_editor(), nullptr);
  EXPECT_EQ(WordEditor(inspector), nullptr);  // not before the window is up
  inspector->Show();
  const ComPtr<IDispatch> document = WordEditor(inspector);
  ASSERT_TRUE(document);
  EXPECT_EQ(document.Get(), static_cast<IDispatch*>(inspector->word_document()));
  EXPECT_EQ(ClassOf(inspector->editor_window()), "_WwG");

  // The Body is the document's text both ways; typing goes into it.
  word::WordStory& story = inspector->word_document()->story();
  EXPECT_EQ(story.text(), u"> quoted\rmine\r");
  EXPECT_TRUE(story.saved());
  story.Select(story.length() - 1, story.length() - 1);
  ASSERT_TRUE(host_.TypeText("!"));
  EXPECT_EQ(ItemText(composed.Get(), DISPID_Item_Body), u"> quoted\r\nmine!");
  ASSERT_EQ(PutItemText(composed.Get(), DISPID_Item_Body, u"new\r\ntext"), S_OK);
  EXPECT_EQ(story.text(), u"new\rtext\r");
  EXPECT_EQ(inspector->Close(olDiscard), S_OK);
  EXPECT_EQ(composed->message().body, u"new\r\ntext");
}

// No source says whether a read message's document is protected: both.
class ReadDocumentTest : public ModernInspectorTest,
                         public ::testing::WithParamInterface<word::WdProtectionType> {
 protected:
  ReadDocumentTest() : ModernInspectorTest(GetParam()) {}
};

TEST_P(ReadDocumentTest, AReceivedMessagesDocumentIsProtectedAsOutlookIs) {
  Inspector* inspector = Display(Received(PlainMessage(u"Lunch", u"See you\r\n")).Get());
  ASSERT_NE(inspector, nullptr);
  EXPECT_EQ(inspector->ribbon_id(), kMailReadRibbon);
  EXPECT_EQ(inspector->Button(kReplyControlId), nullptr);  // the ribbon has it
  word::WordStory& story = inspector->word_document()->story();
  EXPECT_EQ(story.protection(), GetParam());
  ASSERT_TRUE(host_.TypeText("x"));
  EXPECT_EQ(story.text(), GetParam() == word::wdNoProtection ? u"xSee you\r\r" : u"See you\r\r");
}

INSTANTIATE_TEST_SUITE_P(Both, ReadDocumentTest,
                         ::testing::Values(word::wdAllowOnlyReading, word::wdNoProtection));

}  // namespace
}  // namespace vantry::outlook
