// addin_wine_test.cc: Vantry.dll as Outlook meets it on Windows, under Wine:
// registered with regsvr32, created through CoCreateInstance from its
// ProgID, connected to a minimal Outlook (minimal_outlook.h), its options
// page added to Tools > Options, and a Reply on a plain-text message, asked
// for with Ctrl+R through the add-in's keyboard hook, composed with Wine's
// own JScript engine. The reading-pane wrapper and the inspector hook attach
// to real windows; the Text Object Model calls Wine lacks (moving by
// paragraph) make their colouring fail, which must leave the text alone and
// crash nothing.
//
// In the Outlook of today (2007 on) the add-in answers IRibbonExtensibility:
// the markup its GetCustomUI gives is written to files of this build folder,
// which the tests custom_ui_schema_2007 and custom_ui_schema check against
// Office's schemas (src/platform/formats/customui), and a Reply repurposed
// by it is run as Office runs it, through the add-in's IDispatch by name.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "minimal_outlook.h"
#include "module_process.h"
#include "platform/outlook/msaddndr.h"
#include "platform/registry/temp_hive.h"

namespace vantry::wine_test {
namespace {

// Runs the thread's messages and timers for about `milliseconds`.
void PumpFor(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  for (;;) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    const LONG left = static_cast<LONG>(end - GetTickCount());
    if (left <= 0) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
  }
}

// Types the keys into `window` as a user would (each pressed in turn, then
// released in reverse order), and runs the messages they bring.
void Type(HWND window, std::initializer_list<WORD> keys) {
  SetForegroundWindow(GetAncestor(window, GA_ROOT));
  SetFocus(window);
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpFor(100);
}

std::u16string EditorText(HWND editor) {
  wchar_t text[4096] = L"";
  GetWindowTextW(editor, text, 4096);
  return reinterpret_cast<const char16_t*>(text);
}

// The page's Caption property, read through IDispatch as Outlook reads it
// to title the page's tab.
std::u16string CaptionOf(IDispatch* page) {
  LPOLESTR name = const_cast<LPOLESTR>(L"Caption");
  DISPID id = 0;
  if (FAILED(page->GetIDsOfNames(IID_NULL, &name, 1, 0x400, &id))) return u"<no Caption>";
  EXPECT_EQ(id, DISPID_CAPTION);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT caption;
  VariantInit(&caption);
  const HRESULT hr =
      page->Invoke(id, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none, &caption, nullptr, nullptr);
  std::u16string text = u"<no text>";
  if (SUCCEEDED(hr) && V_VT(&caption) == VT_BSTR && V_BSTR(&caption) != nullptr) {
    text = reinterpret_cast<const char16_t*>(V_BSTR(&caption));
  }
  VariantClear(&caption);
  return text;
}

class AddInUnderWine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunAndWait("regsvr32.exe /s \"" + ModulePath() + "\""), 0u);
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override {
    CoUninitialize();
    EXPECT_EQ(RunAndWait("regsvr32.exe /s /u \"" + ModulePath() + "\""), 0u);
  }

  // The add-in as Outlook creates it: from its ProgID, through the registry.
  static ComPtr<_IDTExtensibility2> CreateAddIn() {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(L"Vantry.Cadrelle.1", &clsid), S_OK);
    ComPtr<_IDTExtensibility2> addin;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, UuidOf<_IDTExtensibility2>(),
                               reinterpret_cast<void**>(addin.GetAddressOf())),
              S_OK);
    return addin;
  }

  TempHive registry_;  // the module's keys cleared before and after
};

TEST_F(AddInUnderWine, ConnectedItComposesAReplyWithWinesJScript) {
  ComPtr<_IDTExtensibility2> addin = CreateAddIn();
  ASSERT_TRUE(addin);
  ComPtr<MinimalOutlook> outlook = MakeComObject<MinimalOutlook>();
  const LONG_PTR frame_procedure = GetWindowLongPtrA(outlook->explorer()->frame(), GWLP_WNDPROC);
  SAFEARRAY* custom = nullptr;
  ASSERT_EQ(addin->OnConnection(static_cast<_Application*>(outlook.Get()), ext_cm_Startup,
                                nullptr, &custom),
            S_OK);
  // The application, explorers and inspectors sinks, and the Reply button's;
  // the explorer's frame subclassed by its reading-pane wrapper.
  EXPECT_EQ(outlook->ConnectedSinks(), 4u);
  EXPECT_NE(GetWindowLongPtrA(outlook->explorer()->frame(), GWLP_WNDPROC), frame_procedure);

  // Tools > Options: one page, untitled, so that its tab takes the Caption.
  {
    ComPtr<TestPropertyPages> options = outlook->OpenOptions();
    ASSERT_EQ(options->added.size(), 1u);
    EXPECT_TRUE(options->added[0].untitled);
    EXPECT_EQ(CaptionOf(options->added[0].page.Get()), u"Cadrelle");
  }

  // The reading pane: colouring 500 ms after the selection fails quietly.
  const std::u16string pane = EditorText(outlook->explorer()->reading_pane());
  outlook->explorer()->SelectionChanged();
  PumpFor(800);
  EXPECT_EQ(EditorText(outlook->explorer()->reading_pane()), pane);

  // Ctrl+R typed in the explorer: the keyboard hook presses Reply, the
  // add-in composes the reply, and Outlook's own Reply does not run.
  Type(outlook->explorer()->reading_pane(), {VK_CONTROL, 'R'});
  EXPECT_EQ(outlook->explorer()->reply_button()->own_actions, 0);
  ASSERT_EQ(outlook->inspectors().size(), 1u);
  const std::u16string body = outlook->inspectors()[0]->item()->body;
  // Each rewritten line ends with its carriage return alone.
  const std::u16string quoted =
      u" Ann Smith wrote:\r\n"
      u"> \r> -----Original Message-----\r> From: Ann Smith\r> To: Bob Jones\r"
      u"> Subject: Lunch\r> \r> See you at noon.\r>> Where?\r>>> At the corner.\r";
  ASSERT_GE(body.size(), quoted.size());
  EXPECT_EQ(body.rfind(u"On 12/21/2026 9:14:00", 0), 0u);  // the template's SentOn
  EXPECT_EQ(body.substr(body.size() - quoted.size()), quoted);

  // The reply's inspector hook (on its editor): its recolouring fails
  // quietly too.
  HWND editor = outlook->inspectors()[0]->editor();
  WNDCLASSEXW editor_class{};
  editor_class.cbSize = sizeof editor_class;
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"RichEdit20W", &editor_class));
  EXPECT_NE(GetWindowLongPtrW(editor, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(editor_class.lpfnWndProc));
  const std::u16string shown = EditorText(editor);
  PumpFor(200);
  EXPECT_EQ(EditorText(editor), shown);

  // Unloaded by the user: every sink leaves.
  ASSERT_EQ(addin->OnDisconnection(ext_dm_UserClosed, &custom), S_OK);
  EXPECT_EQ(outlook->ConnectedSinks(), 0u);
  outlook->explorer()->reply_button()->Execute();
  EXPECT_EQ(outlook->explorer()->reply_button()->own_actions, 1);
  Type(outlook->explorer()->reading_pane(), {VK_CONTROL, 'R'});  // no hook: nothing
  EXPECT_EQ(outlook->inspectors().size(), 1u);
  EXPECT_TRUE(outlook->OpenOptions()->added.empty());
  addin.Reset();
  outlook->CloseAll();
  PumpFor(50);
  CoFreeUnusedLibrariesEx(0, 0);
  EXPECT_EQ(GetModuleHandleA("Vantry.dll"), nullptr);
}

// A host may break COM's rules and answer success with no object. Each such
// method in turn: connecting fails with the step's HRESULT or succeeds
// without what is missing, and nothing the add-in does after (the options
// page, the reading pane, Ctrl+R, a click, unloading) crashes.
TEST_F(AddInUnderWine, AHostThatAnswersSuccessWithNothingCrashesNothing) {
  struct Case {
    const char* method;
    HRESULT connected;
  };
  const Case cases[] = {
      {"FindConnectionPoint", CONNECT_E_NOCONNECTION},
      {"get_Explorers", E_POINTER},
      {"ActiveExplorer", S_OK},  // the buttons wait for the first explorer
      {"get_CommandBars", S_OK},  // a window without bars has no buttons to take over
      {"FindControls", S_OK},    // no button to take over
      {"Item", S_OK},            // no window attached
      {"get_Selection", S_OK},
      {"ActiveWindow", S_OK},
      {"get_CurrentFolder", S_OK},
      {"Reply", S_OK},
  };
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(L"Vantry.Cadrelle.1", &clsid), S_OK);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    ComPtr<_IDTExtensibility2> addin;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, UuidOf<_IDTExtensibility2>(),
                               reinterpret_cast<void**>(addin.GetAddressOf())),
              S_OK);
    ComPtr<MinimalOutlook> outlook = MakeComObject<MinimalOutlook>();
    AnswerNothingFrom(c.method);
    SAFEARRAY* custom = nullptr;
    EXPECT_EQ(addin->OnConnection(static_cast<_Application*>(outlook.Get()), ext_cm_Startup,
                                  nullptr, &custom),
              c.connected);
    outlook->OpenOptions();
    outlook->explorer()->SelectionChanged();
    PumpFor(600);
    Type(outlook->explorer()->reading_pane(), {VK_CONTROL, 'R'});
    outlook->explorer()->reply_button()->Execute();
    addin->OnDisconnection(ext_dm_UserClosed, &custom);
    AnswerNothingFrom("");
    addin.Reset();
    outlook->CloseAll();
    PumpFor(50);
  }
}

// Writes the markup to the build folder's file `name`, for the schema tests.
void WriteCustomUi(const std::string& name, BSTR xml) {
  const std::string path = std::string("Z:" VANTRY_TEST_OUTPUT_DIR "/") + name;
  std::remove(path.c_str());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << path;
  for (const wchar_t* c = xml; c != nullptr && *c != 0; ++c) {
    ASSERT_LT(*c, 0x80);  // the markup is ASCII
    std::fputc(static_cast<char>(*c), file);
  }
  std::fclose(file);
}

// The customUI of one ribbon, as Outlook asks for it.
std::wstring CustomUi(IUnknown* addin, const wchar_t* ribbon_id) {
  ComPtr<IRibbonExtensibility> ribbon;
  EXPECT_EQ(addin->QueryInterface(UuidOf<IRibbonExtensibility>(),
                                  reinterpret_cast<void**>(ribbon.GetAddressOf())),
            S_OK);
  if (!ribbon) return L"";
  BSTR id = SysAllocString(ribbon_id);
  BSTR xml = nullptr;
  EXPECT_EQ(ribbon->GetCustomUI(id, &xml), S_OK);
  std::wstring text = xml != nullptr ? xml : L"";
  SysFreeString(id);
  SysFreeString(xml);
  return text;
}

// The onAction callback the markup gives a built-in command.
std::wstring CallbackOf(const std::wstring& xml, const std::wstring& id_mso) {
  const std::wstring command = L"idMso=\"" + id_mso + L"\" onAction=\"";
  const std::size_t at = xml.find(command);
  if (at == std::wstring::npos) return L"";
  const std::size_t start = at + command.size();
  return xml.substr(start, xml.find(L'"', start) - start);
}

TEST_F(AddInUnderWine, OnTheRibbonOfTodayItTakesOverReply) {
  ComPtr<_IDTExtensibility2> addin = CreateAddIn();
  ASSERT_TRUE(addin);
  SAFEARRAY* custom = nullptr;
  {
    // Outlook 2007: only its inspectors have a ribbon, in the 2006/01 schema.
    ComPtr<MinimalOutlook> outlook2007 = MakeComObject<MinimalOutlook>(u"12.0.6661.5003");
    ASSERT_EQ(addin->OnConnection(static_cast<_Application*>(outlook2007.Get()), ext_cm_Startup,
                                  nullptr, &custom),
              S_OK);
    const std::wstring read = CustomUi(addin.Get(), L"Microsoft.Outlook.Mail.Read");
    BSTR xml = SysAllocString(read.c_str());
    WriteCustomUi("custom_ui_2007_mail_read.xml", xml);
    SysFreeString(xml);
    ASSERT_EQ(addin->OnDisconnection(ext_dm_UserClosed, &custom), S_OK);
    outlook2007->CloseAll();
  }
  ComPtr<MinimalOutlook> outlook = MakeComObject<MinimalOutlook>(u"16.0.17928.20114");
  ASSERT_EQ(addin->OnConnection(static_cast<_Application*>(outlook.Get()), ext_cm_Startup,
                                nullptr, &custom),
            S_OK);
  const std::wstring explorer = CustomUi(addin.Get(), L"Microsoft.Outlook.Explorer");
  for (const auto& [ribbon, file] :
       {std::pair<const wchar_t*, const char*>{L"Microsoft.Outlook.Explorer",
                                               "custom_ui_explorer.xml"},
        std::pair<const wchar_t*, const char*>{L"Microsoft.Outlook.Mail.Read",
                                               "custom_ui_mail_read.xml"}}) {
    BSTR xml = SysAllocString(CustomUi(addin.Get(), ribbon).c_str());
    WriteCustomUi(file, xml);
    SysFreeString(xml);
  }
  EXPECT_EQ(CustomUi(addin.Get(), L"Microsoft.Outlook.Mail.Compose"), L"");

  // Reply clicked on the explorer's ribbon: the callback by name, then
  // Invoke with the control and cancelDefault, last to first.
  const std::wstring callback = CallbackOf(explorer, L"Reply");
  ASSERT_FALSE(callback.empty()) << std::string(explorer.begin(), explorer.end());
  ComPtr<IDispatch> callbacks;
  ASSERT_EQ(addin.As(&callbacks), S_OK);
  LPOLESTR names[] = {const_cast<LPOLESTR>(callback.c_str())};
  DISPID id = DISPID_UNKNOWN;
  ASSERT_EQ(callbacks->GetIDsOfNames(IID_NULL, names, 1, 0x400, &id), S_OK);
  const ComPtr<RibbonControl> control =
      MakeComObject<RibbonControl>(u"Reply", static_cast<_Explorer*>(outlook->explorer()));
  VARIANT_BOOL cancel_default = VARIANT_FALSE;
  VARIANT arguments[2];
  VariantInit(&arguments[0]);
  VariantInit(&arguments[1]);
  V_VT(&arguments[0]) = VT_BYREF | VT_BOOL;
  V_BOOLREF(&arguments[0]) = &cancel_default;
  V_VT(&arguments[1]) = VT_DISPATCH;
  V_DISPATCH(&arguments[1]) = static_cast<IRibbonControl*>(control.Get());
  DISPPARAMS params{arguments, nullptr, 2, 0};
  ASSERT_EQ(callbacks->Invoke(id, IID_NULL, 0x400, DISPATCH_METHOD, &params, nullptr, nullptr,
                              nullptr),
            S_OK);
  EXPECT_EQ(cancel_default, VARIANT_TRUE);
  ASSERT_EQ(outlook->inspectors().size(), 1u);
  EXPECT_EQ(outlook->inspectors()[0]->item()->body.rfind(u"On 12/21/2026 9:14:00", 0), 0u);
  EXPECT_EQ(outlook->explorer()->reply_button()->own_actions, 0);

  // No keyboard hook from Outlook 2007 on: Ctrl+R is Outlook's.
  Type(outlook->explorer()->reading_pane(), {VK_CONTROL, 'R'});
  EXPECT_EQ(outlook->inspectors().size(), 1u);

  ASSERT_EQ(addin->OnDisconnection(ext_dm_UserClosed, &custom), S_OK);
  outlook->CloseAll();
}

}  // namespace
}  // namespace vantry::wine_test
