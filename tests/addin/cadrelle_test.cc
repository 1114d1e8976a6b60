// cadrelle_test.cc: the add-in object's life in the host: created through
// the registry and connected, its interfaces, the options page it adds,
// disconnection by the user and at Outlook's shutdown, the final release,
// and when the module may be unloaded.
#include <gtest/gtest.h>

#include "addin/icadrelle.h"
#include "addin_host_support.h"
#include "application_proxy.h"
#include "platform/com/com_base.h"
#include "platform/com/inproc_server.h"
#include "platform/com/error_info.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/window/focus.h"
#include "platform/outlook/mso.h"
#include "resources/type_library.h"
#include "settings_ui/icadrelle_page.h"

namespace vantry::addin {
namespace {

using outlook::CommandBarButton;
using outlook::Explorer;
using outlook::Inspector;
using outlook::kReplyControlId;
using outlook::MailMessage;
using outlook::OutlookItem;
using outlook::OptionsDialog;
using outlook::testing::ItemText;
using testing::AddInHostTest;
using testing::ModuleLoaded;
using testing::PlainMessage;

constexpr char kMarkedReply[] =
    "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n"
    "\"TemplateReply\"=sz:\"REPLY <%=My.Subject%>\"\n";

// The module's own DllCanUnloadNow, while it is loaded.
HRESULT ModuleCanUnloadNow() {
  void* module = dlopen(VANTRY_MODULE, RTLD_NOW | RTLD_NOLOAD);
  if (module == nullptr) return E_UNEXPECTED;
  using Export = HRESULT (*)();
  const HRESULT hr = reinterpret_cast<Export>(dlsym(module, "DllCanUnloadNow"))();
  dlclose(module);
  return hr;
}

class CadrelleTest : public AddInHostTest {
 protected:
  ComPtr<Explorer> OpenLunch() {
    AddToRegistry(kMarkedReply);
    ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n")});
    inbox->Select({0});
    return inbox;
  }
  // Who answered Ctrl+R: "add-in", "Outlook", or "nobody".
  std::string CtrlR(Explorer* explorer) {
    explorer->Show();
    const std::size_t before = OpenInspectors().size();
    host_.Type({VK_CONTROL, 'R'});
    return AnsweredBy(before);
  }
  std::string ReplyButton(Explorer* explorer) {
    explorer->Show();
    const std::size_t before = OpenInspectors().size();
    explorer->Button(kReplyControlId)->Execute();
    return AnsweredBy(before);
  }
  std::string AnsweredBy(std::size_t before) const {
    if (OpenInspectors().size() == before) return "nobody";
    const std::u16string body = ItemText(OpenInspectors().back()->item(), DISPID_Item_Body);
    return body == u"REPLY RE: Lunch" ? "add-in" : "Outlook";
  }
  ComPtr<IUnknown> CreateAddInObject() {
    ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(resources::kClsidCadrelle, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IUnknown, reinterpret_cast<void**>(object.GetAddressOf())),
              S_OK);
    return object;
  }
};

TEST_F(CadrelleTest, LoadedThroughTheRegistryItAnswersItsInterfaces) {
  ComPtr<Explorer> inbox = OpenLunch();
  LoadAddIn();
  EXPECT_TRUE(ModuleLoaded());
  ComPtr<_IDTExtensibility2> addin = AddIn();
  ComPtr<ICadrelle> cadrelle;
  ASSERT_EQ(addin.As(&cadrelle), S_OK);
  ComPtr<IDispatch> dispatch;
  ASSERT_EQ(addin.As(&dispatch), S_OK);
  EXPECT_EQ(dispatch.Get(), static_cast<IDispatch*>(cadrelle.Get()));  // the dual interface's
  ComPtr<ISupportErrorInfo> error_info;
  ASSERT_EQ(addin.As(&error_info), S_OK);
  EXPECT_EQ(error_info->InterfaceSupportsErrorInfo(UuidOf<ICadrelle>()), S_OK);
  EXPECT_EQ(error_info->InterfaceSupportsErrorInfo(UuidOf<_IDTExtensibility2>()), S_FALSE);
  // ICadrelle has no members of its own.
  LPOLESTR name = const_cast<LPOLESTR>(u"Caption");
  DISPID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0x400, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
  SAFEARRAY* custom = nullptr;
  EXPECT_EQ(addin->OnAddInsUpdate(&custom), S_OK);
  EXPECT_EQ(CtrlR(inbox.Get()), "add-in");
}

TEST_F(CadrelleTest, AnObjectThatIsNotOutlookConnectsNothing) {
  ComPtr<Explorer> inbox = OpenLunch();
  ComPtr<_IDTExtensibility2> addin;
  ASSERT_EQ(CreateAddInObject().As(&addin), S_OK);
  SAFEARRAY* custom = nullptr;
  EXPECT_EQ(addin->OnConnection(static_cast<_Explorer*>(inbox.Get()), ext_cm_Startup, nullptr,
                                &custom),
            E_FAIL);
  EXPECT_EQ(addin->OnConnection(nullptr, ext_cm_Startup, nullptr, &custom), E_FAIL);
  EXPECT_EQ(CtrlR(inbox.Get()), "Outlook");
  EXPECT_EQ(ReplyButton(inbox.Get()), "Outlook");
  EXPECT_TRUE(host_.OpenOptions().tabs().empty());
}

TEST_F(CadrelleTest, WithNoExplorerAtConnectionTheFirstOneGetsTheButtons) {
  AddToRegistry(kMarkedReply);
  LoadAddIn();
  ComPtr<Explorer> inbox = OpenInbox({PlainMessage(u"Lunch", u"See you\r\n")});
  inbox->Select({0});
  EXPECT_EQ(ReplyButton(inbox.Get()), "add-in");
  EXPECT_EQ(CtrlR(inbox.Get()), "add-in");
}

// Former fault: only the first explorer's buttons were hooked, so Reply in a
// second main window was Outlook's; and once the first one closed, Ctrl+R
// pressed its dead button, which on an HTML message did nothing at all.
TEST_F(CadrelleTest, EveryExplorerHasItsButtonsHookedUntilItCloses) {
  ComPtr<Explorer> inbox = OpenLunch();  // open at connection
  LoadAddIn();
  MailMessage html = PlainMessage(u"News", u"html text\r\n");
  html.rtf_compressed = mapi::CompressRtf("{\\rtf1\\ansi\\fromhtml1 html text}");
  ComPtr<Explorer> second =  // opened later
      host_.OpenFolder(u"Inbox", olMailItem, {PlainMessage(u"Lunch", u"See you\r\n"), html});
  second->Select({0});
  EXPECT_EQ(ReplyButton(second.Get()), "add-in");
  EXPECT_EQ(CtrlR(second.Get()), "add-in");
  EXPECT_EQ(ReplyButton(inbox.Get()), "add-in");

  CommandBarButton* closed_reply = inbox->Button(kReplyControlId);
  const ComPtr<CommandBarButton> keep(closed_reply);
  const std::size_t sinks = closed_reply->EventConnectionCount();
  inbox->Close();
  EXPECT_EQ(closed_reply->EventConnectionCount(), sinks - 1);  // the add-in's sink left
  second->Select({1});
  EXPECT_EQ(CtrlR(second.Get()), "Outlook");
  second->Select({0});
  EXPECT_EQ(CtrlR(second.Get()), "add-in");
}

// The shortcuts press the buttons of the window that has the keyboard; where
// it has none (a message being written has no Reply), or no Outlook window
// has the keyboard, the keystroke is Outlook's.
TEST_F(CadrelleTest, ShortcutsPressTheButtonsOfTheWindowWithTheKeyboard) {
  ComPtr<Explorer> inbox = OpenLunch();
  LoadAddIn();
  ComPtr<OutlookItem> tea =
      host_.app().MakeItem(PlainMessage(u"Lunch", u"Tea?\r\n"), outlook::ItemOrigin::Received);
  ASSERT_EQ(host_.app().DisplayItem(tea.Get()), S_OK);
  const ComPtr<Inspector> message(tea->inspector());
  // The message window's own Reply is hooked, for the mouse and Ctrl+R.
  const std::size_t before = OpenInspectors().size();
  ASSERT_EQ(message->Button(kReplyControlId)->Execute(), S_OK);
  EXPECT_EQ(AnsweredBy(before), "add-in");
  message->Show();
  const std::size_t typed = OpenInspectors().size();
  host_.Type({VK_CONTROL, 'R'});
  EXPECT_EQ(AnsweredBy(typed), "add-in");
  // Ctrl+R while writing a reply: Outlook's, which answers no unsent message.
  ASSERT_EQ(GetFocus(), OpenInspectors().back()->body_editor());
  const std::size_t writing = OpenInspectors().size();
  host_.Type({VK_CONTROL, 'R'});
  EXPECT_EQ(AnsweredBy(writing), "nobody");
  // No window with the keyboard: Outlook replies to the active window's item.
  inbox->Show();
  SetFocus(nullptr);
  const std::size_t unfocused = OpenInspectors().size();
  host_.Type({VK_CONTROL, 'R'});
  EXPECT_EQ(AnsweredBy(unfocused), "Outlook");
}

TEST_F(CadrelleTest, EachOptionsDialogGetsOnePageTitledByItsCaption) {
  LoadAddIn();
  for (int opened = 0; opened < 2; ++opened) {
    OptionsDialog dialog = host_.OpenOptions();
    ASSERT_EQ(dialog.tabs().size(), 1u);
    EXPECT_EQ(dialog.tabs()[0].title, u"Cadrelle");
    EXPECT_FALSE(dialog.apply_enabled());
    EXPECT_EQ(dialog.Apply(), S_OK);
  }
}

// The options page through the registered module, as Outlook makes a page it
// is given by ProgID (the page's own behaviour is the settings' tests').
TEST_F(CadrelleTest, ThePageClassIsServedThroughTheRegistry) {
  ComPtr<IDispatch> page;
  ASSERT_EQ(CoCreateInstance(resources::kClsidCadrellePage, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IDispatch, reinterpret_cast<void**>(page.GetAddressOf())),
            S_OK);
  EXPECT_TRUE(IsEqualIID(UuidOf<ICadrellePage>(), resources::kIidICadrellePage));
  LPOLESTR name = const_cast<LPOLESTR>(u"Caption");
  DISPID id = 0;
  ASSERT_EQ(page->GetIDsOfNames(IID_NULL, &name, 1, 0x400, &id), S_OK);
  EXPECT_EQ(id, resources::kDispidCaption);
  EXPECT_EQ(ItemText(page.Get(), DISPID_CAPTION), u"Cadrelle");
  ComPtr<PropertyPage> property_page;
  EXPECT_EQ(page.As(&property_page), S_OK);
  EXPECT_EQ(ModuleCanUnloadNow(), S_FALSE);  // the page
  page.Reset();
  property_page.Reset();
  EXPECT_EQ(ModuleCanUnloadNow(), S_OK);
}

TEST_F(CadrelleTest, UnloadingRemovesTheHookAndTheSinksQuittingDoesNot) {
  ComPtr<Explorer> inbox = OpenLunch();
  LoadAddIn();
  // Outlook's own shutdown leaves everything connected.
  SAFEARRAY* custom = nullptr;
  ASSERT_EQ(AddIn()->OnDisconnection(ext_dm_HostShutdown, &custom), S_OK);
  EXPECT_EQ(CtrlR(inbox.Get()), "add-in");
  EXPECT_EQ(ReplyButton(inbox.Get()), "add-in");
  EXPECT_EQ(host_.OpenOptions().tabs().size(), 1u);

  // Unloading from the COM add-in list removes all of it.
  ASSERT_TRUE(host_.UnloadAddIn(testing::kProgId));
  EXPECT_EQ(CtrlR(inbox.Get()), "Outlook");
  EXPECT_EQ(ReplyButton(inbox.Get()), "Outlook");
  EXPECT_TRUE(host_.OpenOptions().tabs().empty());
}

TEST_F(CadrelleTest, TheModuleStaysLoadedWhileAWindowIsAttached) {
  ComPtr<Explorer> inbox = OpenLunch();
  LoadAddIn();
  inbox->Button(kReplyControlId)->Execute();
  ASSERT_EQ(OpenInspectors().size(), 1u);
  ASSERT_TRUE(host_.UnloadAddIn(testing::kProgId));
  // The explorer's wrapper and the reply's hook still colour their windows.
  ASSERT_TRUE(ModuleLoaded());
  EXPECT_EQ(ModuleCanUnloadNow(), S_FALSE);
  ComPtr<outlook::Inspector> reply = OpenInspectors().back();
  reply->Close(olDiscard);
  host_.RunMessageLoop();
  EXPECT_EQ(ModuleCanUnloadNow(), S_FALSE);  // the explorer's
  inbox->Close();
  host_.RunMessageLoop();
  EXPECT_EQ(ModuleCanUnloadNow(), S_OK);
  CoFreeUnusedLibraries();
  EXPECT_FALSE(ModuleLoaded());
}

TEST_F(CadrelleTest, TheModuleStaysLoadedWhileAnObjectOrALockLives) {
  LoadAddIn();
  EXPECT_EQ(ModuleCanUnloadNow(), S_FALSE);  // the add-in
  OptionsDialog dialog = host_.OpenOptions();
  ASSERT_TRUE(host_.UnloadAddIn(testing::kProgId));
  ASSERT_TRUE(ModuleLoaded());               // the page Outlook still holds
  EXPECT_EQ(ModuleCanUnloadNow(), S_FALSE);
  dialog = OptionsDialog();
  EXPECT_EQ(ModuleCanUnloadNow(), S_OK);

  ComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(resources::kClsidCadrelle, CLSCTX_INPROC_SERVER, nullptr,
                             IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  EXPECT_EQ(ModuleCanUnloadNow(), S_FALSE);
  ComPtr<IUnknown> object;
  EXPECT_EQ(factory->CreateInstance(factory.Get(), IID_IUnknown,
                                    reinterpret_cast<void**>(object.GetAddressOf())),
            CLASS_E_NOAGGREGATION);
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(ModuleCanUnloadNow(), S_OK);
  EXPECT_EQ(CoGetClassObject(GUID{}, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(factory.ReleaseAndGetAddressOf())),
            REGDB_E_CLASSNOTREG);
}

// Former fault: when OnConnection failed half-way, the sinks it had connected
// stayed connected (and, once the object was released, reached freed memory).
TEST_F(CadrelleTest, AFailedConnectionLeavesNothingConnected) {
  ComPtr<Explorer> inbox = OpenLunch();
  auto proxy = MakeComObject<testing::ApplicationProxy>(host_.application());
  proxy->inspectors_fail = true;  // after the application and explorer sinks
  ComPtr<_IDTExtensibility2> addin;
  ASSERT_EQ(CreateAddInObject().As(&addin), S_OK);
  SAFEARRAY* custom = nullptr;
  EXPECT_EQ(addin->OnConnection(proxy.Get(), ext_cm_Startup, nullptr, &custom), E_FAIL);
  EXPECT_TRUE(host_.OpenOptions().tabs().empty());                     // ApplicationEvents
  ComPtr<Explorer> other = host_.OpenFolder(u"Other", olMailItem, {});  // ExplorersEvents
  EXPECT_EQ(CtrlR(inbox.Get()), "Outlook");
  EXPECT_EQ(ReplyButton(inbox.Get()), "Outlook");

  // Loaded from the registry, the failed add-in is reported and released.
  host_.app().addins().LoadAll(proxy.Get());
  EXPECT_FALSE(AddIn());
  EXPECT_NE(errors_.str().find("OnConnection failed with 0x80004005 (unspecified failure)"), std::string::npos)
      << errors_.str();
  EXPECT_TRUE(host_.OpenOptions().tabs().empty());
}

// Former fault: neither Outlook's shutdown nor the final release removed the
// keyboard hook or disconnected the sinks, so a keystroke or an event after
// the add-in was released called freed memory (or an unloaded module).
TEST_F(CadrelleTest, TheFinalReleaseRemovesTheHookAndDisconnectsEverything) {
  ComPtr<Explorer> inbox = OpenLunch();
  LoadAddIn();
  host_.app().addins().Shutdown();  // OnDisconnection(ext_dm_HostShutdown), then released
  EXPECT_EQ(CtrlR(inbox.Get()), "Outlook");
  EXPECT_EQ(ReplyButton(inbox.Get()), "Outlook");
  EXPECT_TRUE(host_.OpenOptions().tabs().empty());
  ComPtr<Explorer> other = host_.OpenFolder(u"Other", olMailItem, {});
  // Once the windows the module colours are gone, so is the module, and the
  // shortcuts stay Outlook's.
  other->Close();
  inbox->Close();
  host_.RunMessageLoop();
  CoFreeUnusedLibraries();
  ASSERT_FALSE(ModuleLoaded());
  ComPtr<Explorer> again = OpenLunch();
  EXPECT_EQ(CtrlR(again.Get()), "Outlook");
}

}  // namespace
}  // namespace vantry::addin
