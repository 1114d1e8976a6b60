// ribbon_test.cc: the ribbons of Outlook 2007 and later as add-ins customise
// them: when GetCustomUI is asked, which markup is refused, how a
// repurposed command's callback is called (by name, arguments last to
// first, cancelDefault by reference), what its Context is in each window,
// and which clicks and shortcuts reach it.
#include <gtest/gtest.h>

#include <map>

#include "outlook_test_support.h"
#include "platform/com/named_dispatch.h"
#include "platform/outlook/ribbon_host.h"

namespace vantry::outlook {
namespace {

using testing::HostTest;
using testing::PlainMessage;

constexpr char16_t kProgId[] = u"Test.Ribbon.1";

std::u16string Markup(std::u16string_view name_space, std::u16string_view commands) {
  return u"<customUI xmlns=\"http://schemas.microsoft.com/office/" + std::u16string(name_space) +
         u"/customui\"><commands>" + std::u16string(commands) + u"</commands></customUI>";
}

const std::u16string kRepurposeReply = Markup(u"2009/07",
                                              u"<command idMso=\"Reply\" onAction=\"OnReply\"/>"
                                              u"<command idMso=\"NewItem\" onAction=\"OnNew\"/>");

// What a callback was called with, as text: "OnReply Reply explorer cancel=0".
std::string Describe(const std::u16string& name, DISPPARAMS* params) {
  std::string text = text::Utf16ToUtf8(name);
  if (params == nullptr || params->cArgs != 2) return text + " bad arguments";
  const VARIANT& control = params->rgvarg[1];
  const VARIANT& cancel = params->rgvarg[0];
  if (control.vt != VT_DISPATCH || cancel.vt != (VT_BYREF | VT_BOOL)) return text + " bad types";
  ComPtr<IRibbonControl> ribbon_control;
  control.pdispVal->QueryInterface(IID_IRibbonControl,
                                   reinterpret_cast<void**>(ribbon_control.GetAddressOf()));
  BSTR id = nullptr;
  ribbon_control->get_Id(&id);
  text += " " + text::Utf16ToUtf8(id);
  SysFreeString(id);
  ComPtr<IDispatch> context;
  ribbon_control->get_Context(context.GetAddressOf());
  ComPtr<_Explorer> explorer;
  ComPtr<_Inspector> inspector;
  ComPtr<Selection> selection;
  if (!context) {
    text += " null";
  } else if (SUCCEEDED(context.As(&explorer))) {
    text += " explorer";
  } else if (SUCCEEDED(context.As(&inspector))) {
    text += " inspector";
  } else if (SUCCEEDED(context.As(&selection))) {
    LONG count = 0;
    selection->get_Count(&count);
    text += " selection of " + std::to_string(count);
  }
  return text + " cancel=" + std::to_string(*cancel.pboolVal);
}

// An add-in that customises the ribbons it is given markup for, logs each
// GetCustomUI and callback, and cancels the callbacks named in `cancel`.
class RibbonAddIn final : public ComObject<_IDTExtensibility2, IRibbonExtensibility> {
 public:
  std::map<std::u16string, std::u16string> markup;  // by RibbonID
  std::vector<std::string> log;
  std::vector<std::u16string> cancel;
  std::vector<std::u16string> callbacks{u"OnReply", u"OnNew"};

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
      if (count == 1 && callbacks[i] == names[0]) {
        ids[0] = static_cast<DISPID>(100 + i);
        return S_OK;
      }
    }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT*, EXCEPINFO*, UINT*) override {
    const std::u16string& name = callbacks.at(static_cast<std::size_t>(id - 100));
    log.push_back(Describe(name, params) + (flags == DISPATCH_METHOD ? "" : " not a method"));
    if (std::find(cancel.begin(), cancel.end(), name) != cancel.end()) {
      *params->rgvarg[0].pboolVal = VARIANT_TRUE;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnConnection(IDispatch*, ext_ConnectMode, IDispatch*,
                                         SAFEARRAY**) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnDisconnection(ext_DisconnectMode, SAFEARRAY**) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnAddInsUpdate(SAFEARRAY**) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnStartupComplete(SAFEARRAY**) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnBeginShutdown(SAFEARRAY**) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE GetCustomUI(BSTR RibbonID, BSTR* RibbonXml) override {
    log.push_back("GetCustomUI " + text::Utf16ToUtf8(RibbonID));
    const auto found = markup.find(RibbonID);
    const std::u16string xml = found == markup.end() ? u"" : found->second;
    *RibbonXml = SysAllocStringLen(xml.data(), static_cast<UINT>(xml.size()));
    return S_OK;
  }
};

HostOptions Version(const char16_t* version, bool shortcuts_reach_ribbon = true) {
  HostOptions options;
  options.version = version;
  options.shortcuts_run_ribbon_commands = shortcuts_reach_ribbon;
  return options;
}

class RibbonTest : public HostTest {
 protected:
  explicit RibbonTest(HostOptions options = Version(u"16.0.17928.20114"))
      : HostTest(std::move(options)) {}

  // An inbox with two messages, the first selected, and the add-in
  // connected with `markup` for the explorer and mail inspectors.
  ComPtr<Explorer> Start(const std::u16string& markup = kRepurposeReply) {
    ComPtr<Explorer> inbox = host_.OpenFolder(
        u"Inbox", olMailItem, {PlainMessage(u"Lunch", u"See you\r\n"), PlainMessage(u"B", u"b")});
    addin_->markup = {{kExplorerRibbon, markup}, {kMailReadRibbon, markup}};
    EXPECT_TRUE(host_.app().addins().Connect(
        kProgId, static_cast<_IDTExtensibility2*>(addin_.Get()), host_.application()));
    inbox->Select({0});
    addin_->log.clear();
    return inbox;
  }
  // Responses shown, inline or in an inspector.
  std::size_t Responses(Explorer* explorer) const {
    return host_.app().inspectors()->windows().size() + (explorer->inline_response() ? 1 : 0);
  }

  ComPtr<RibbonAddIn> addin_ = MakeComObject<RibbonAddIn>();
};

TEST_F(RibbonTest, ARepurposedCommandIsCalledByNameThenOutlookActsUnlessCancelled) {
  ComPtr<Explorer> inbox = Start();
  ASSERT_EQ(inbox->ClickRibbon(kReplyCommand), S_OK);
  EXPECT_EQ(addin_->log, std::vector<std::string>{"OnReply Reply explorer cancel=0"});
  EXPECT_EQ(Responses(inbox.Get()), 1u);  // Outlook's own Reply, inline
  inbox->DiscardInlineResponse();

  addin_->cancel = {u"OnReply"};
  ASSERT_EQ(inbox->ClickRibbon(kReplyCommand), S_OK);
  EXPECT_EQ(Responses(inbox.Get()), 0u);

  // A command no add-in repurposes is Outlook's alone.
  addin_->log.clear();
  ASSERT_EQ(inbox->ClickRibbon(kForwardCommand), S_OK);
  EXPECT_TRUE(addin_->log.empty());
  EXPECT_EQ(Responses(inbox.Get()), 1u);
  EXPECT_EQ(inbox->ClickRibbon(u"Print"), E_INVALIDARG);
}

TEST_F(RibbonTest, EachWindowGivesItsContext) {
  ComPtr<Explorer> inbox = Start();
  addin_->cancel = {u"OnReply", u"OnNew"};
  inbox->Select({0, 1});
  ASSERT_EQ(inbox->ClickContextMenu(kReplyCommand), S_OK);
  ASSERT_EQ(inbox->ClickRibbon(kNewItemCommand), S_OK);
  ASSERT_EQ(host_.app().DisplayItem(inbox->folder()->items()[0].Get()), S_OK);
  Inspector* read = inbox->folder()->items()[0]->inspector();
  ASSERT_EQ(read->ribbon_id(), kMailReadRibbon);
  ASSERT_EQ(read->ClickRibbon(kReplyCommand), S_OK);
  EXPECT_EQ(addin_->log,
            (std::vector<std::string>{
                "OnReply Reply selection of 2 cancel=0", "OnNew NewItem explorer cancel=0",
                "GetCustomUI Microsoft.Outlook.Mail.Read", "OnReply Reply inspector cancel=0"}));
  // The reading pane's own buttons are on no ribbon: Outlook answers them.
  addin_->log.clear();
  ASSERT_EQ(inbox->ClickReadingPaneButton(ResponseAction::Reply), S_OK);
  EXPECT_TRUE(addin_->log.empty());
  EXPECT_TRUE(inbox->inline_response());
}

TEST_F(RibbonTest, MarkupThatBreaksTheSchemaIsIgnoredAndReported) {
  ComPtr<Explorer> inbox =
      Start(Markup(u"2009/07", u"<command idMso=\"Reply\" onAction=\"OnReply\" onClick=\"x\"/>"));
  EXPECT_EQ(host_.app().ribbons().Repurposed(kExplorerRibbon), std::vector<std::u16string>{});
  EXPECT_NE(errors_.str().find("vantry: add-in \"Test.Ribbon.1\" customUI for "
                               "Microsoft.Outlook.Explorer ignored: line 1: "),
            std::string::npos)
      << errors_.str();
  EXPECT_NE(errors_.str().find("'onClick' is not allowed"), std::string::npos);
  inbox->ClickRibbon(kReplyCommand);
  EXPECT_TRUE(addin_->log.empty());
  EXPECT_EQ(Responses(inbox.Get()), 1u);
}

TEST_F(RibbonTest, CallbacksThatCannotRunAreSkippedAndDisabledCommandsDoNothing) {
  ComPtr<Explorer> inbox = Start(Markup(u"2009/07",
                                        u"<command idMso=\"Reply\" onAction=\"Missing\"/>"
                                        u"<command idMso=\"Forward\" enabled=\"false\"/>"));
  ASSERT_EQ(inbox->ClickRibbon(kReplyCommand), S_OK);
  EXPECT_NE(errors_.str().find("callback Missing for Reply failed (0x80020006)"), std::string::npos)
      << errors_.str();
  EXPECT_EQ(Responses(inbox.Get()), 1u);
  inbox->DiscardInlineResponse();
  ASSERT_EQ(inbox->ClickRibbon(kForwardCommand), S_OK);
  EXPECT_EQ(Responses(inbox.Get()), 0u);
}

TEST_F(RibbonTest, UnloadingAnAddInTakesItsCustomisationAway) {
  ComPtr<Explorer> inbox = Start();
  ASSERT_TRUE(host_.app().addins().Unload(kProgId));
  inbox->ClickRibbon(kReplyCommand);
  EXPECT_TRUE(addin_->log.empty());
}

// Which ribbons each version has, and when GetCustomUI is asked.
TEST(RibbonVersions, ExplorerRibbonFrom2010InspectorRibbonsFrom2007) {
  const struct {
    const char16_t* version;
    const char16_t* markup_namespace;
    std::vector<std::string> at_connection;
    std::vector<std::string> at_first_inspector;
    bool accepted;
  } cases[] = {
      {u"11.0.6568", u"2006/01", {}, {}, false},
      {u"12.0.6661.5003", u"2006/01", {}, {"GetCustomUI Microsoft.Outlook.Mail.Read"}, true},
      // Outlook 2007 knows only the 2006/01 schema.
      {u"12.0.6661.5003", u"2009/07", {}, {"GetCustomUI Microsoft.Outlook.Mail.Read"}, false},
      {u"14.0.7268.5000",
       u"2006/01",
       {"GetCustomUI Microsoft.Outlook.Explorer"},
       {"GetCustomUI Microsoft.Outlook.Mail.Read"},
       true},
      {u"16.0.17928.20114",
       u"2009/07",
       {"GetCustomUI Microsoft.Outlook.Explorer"},
       {"GetCustomUI Microsoft.Outlook.Mail.Read"},
       true},
  };
  for (const auto& c : cases) {
    TempHive hive;
    std::ostringstream errors;
    HostOptions options = Version(c.version);
    options.errors = &errors;
    OutlookHost host(options);
    ComPtr<RibbonAddIn> addin = MakeComObject<RibbonAddIn>();
    const std::u16string markup =
        Markup(c.markup_namespace, u"<command idMso=\"Reply\" onAction=\"OnReply\"/>");
    addin->markup = {{kExplorerRibbon, markup}, {kMailReadRibbon, markup}};
    ComPtr<Explorer> inbox = host.OpenFolder(u"Inbox", olMailItem, {PlainMessage(u"A", u"a")});
    ASSERT_TRUE(host.app().addins().Connect(kProgId, static_cast<_IDTExtensibility2*>(addin.Get()),
                                            host.application()));
    EXPECT_EQ(addin->log, c.at_connection) << text::Utf16ToUtf8(c.version);
    addin->log.clear();
    for (int i = 0; i < 2; ++i) host.app().DisplayItem(inbox->folder()->items()[0].Get());
    host.app().DisplayItem(
        host.app().MakeItem(PlainMessage(u"B", u"b"), ItemOrigin::Received).Get());
    EXPECT_EQ(addin->log, c.at_first_inspector) << text::Utf16ToUtf8(c.version);
    EXPECT_EQ(host.app().ribbons().Repurposed(kMailReadRibbon).size(), c.accepted ? 1u : 0u)
        << text::Utf16ToUtf8(c.version);
    host.Quit();
    window::ResetThreadWindowState();
  }
}

// No source says whether Ctrl+R reaches a repurposed Reply: either answer.
class RibbonShortcutTest : public RibbonTest, public ::testing::WithParamInterface<bool> {
 protected:
  RibbonShortcutTest() : RibbonTest(Version(u"16.0.17928.20114", GetParam())) {}
};

TEST_P(RibbonShortcutTest, ShortcutsReachTheRepurposedCommandOrOutlooksOwn) {
  ComPtr<Explorer> inbox = Start();
  std::vector<std::string> events;
  Listen(inbox->folder()->items()[0].Get(), DIID_ItemEvents, "item", &events);
  host_.Type({VK_CONTROL, 'R'});
  EXPECT_EQ(addin_->log.size(), GetParam() ? 1u : 0u);
  // However it came, Outlook's Reply raised the item's event.
  EXPECT_EQ(events, std::vector<std::string>{"item:F466"});
  EXPECT_EQ(Responses(inbox.Get()), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothAnswers, RibbonShortcutTest, ::testing::Bool());

}  // namespace
}  // namespace vantry::outlook
