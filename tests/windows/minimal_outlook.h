// minimal_outlook.h: the least of Outlook that the add-in needs to be
// connected and to compose a reply, for its test under Wine, where the
// platform layer's Outlook host is not built.
//
// MinimalOutlook is the application: version 11.0 (or the one given), one
// explorer (the active window) showing a mail folder with one selected
// plain-text message, whose command bars hold Reply (354) only; no
// inspector at first. RibbonControl is what a ribbon's callback receives:
// an IRibbonControl whose Context is the window it was clicked in. OpenOptions
// raises OptionsPagesAdd as the Options dialog does. The explorer's
// frame is a real window with a "RichEdit20A" reading pane of ID 8224, and
// each displayed item gets an inspector with a real frame and body editor,
// so the add-in's reading-pane wrapper and inspector hook attach as in
// Outlook. Items are reached through IDispatch by DISPID or name: Class,
// Subject, Body (get and put), SenderName, SentOn, To; the methods Reply and
// Display. MAPIOBJECT cannot be read (Wine's MAPI cannot decompress RTF
// anyway), which the add-in takes for a plain-text message.
//
//   ComPtr<MinimalOutlook> outlook = MakeComObject<MinimalOutlook>();
//   addin->OnConnection(outlook.Get(), ext_cm_Startup, nullptr, &custom);
//   outlook->reply_button()->Execute();          // Click: the add-in composes
//   outlook->displayed();                        // the reply, shown once
#pragma once

#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/ole_window.h"
#include "platform/outlook/office_ribbon.h"
#include "support/outlook_stubs.h"

namespace vantry::wine_test {

// Breaks COM's rules in one method of the minimal Outlook, as a host may:
// from then on `method` ("FindConnectionPoint", "get_Explorers", "Item", ...,
// "Reply") answers S_OK and hands out no object. "" keeps every rule.
void AnswerNothingFrom(const char* method);
// FindConnectionPoint of an event source of the minimal Outlook.
HRESULT FindPoint(ConnectionPoint* point, REFIID riid, IConnectionPoint** ppCP);

class MinimalOutlook;
class TestExplorers;
class TestInspectors;

class TestItem final : public ComObject<IDispatch> {
 public:
  TestItem(MinimalOutlook* outlook, std::u16string subject, std::u16string body);

  std::u16string subject;
  std::u16string body;
  std::u16string sender = u"Ann Smith";
  std::u16string to = u"Bob Jones";
  DATE sent_on = 46377.0 + (9 * 60 + 14) / 1440.0;  // 21 December 2026, 9:14

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 private:
  MinimalOutlook* outlook_;  // lives longer than its items
};

class TestButton final
    : public testing::TypedObject<testing::StubCommandBarButton, IConnectionPointContainer> {
 public:
  // Raises Click; unless a sink cancelled it, counts one action of
  // Outlook's own.
  HRESULT STDMETHODCALLTYPE Execute() override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return FindPoint(&events_, riid, ppCP);
  }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }

  int own_actions = 0;
  [[nodiscard]] std::size_t sinks() const { return events_.ConnectionCount(); }

 private:
  ConnectionPoint events_{this, UuidOf<_CommandBarButtonEvents>()};
};

// The page collection of an Options dialog: what the add-in adds to it.
class TestPropertyPages final : public testing::TypedObject<testing::StubPropertyPages> {
 public:
  struct Added {
    ComPtr<IDispatch> page;
    bool untitled;  // a null or empty title: the tab takes the page's Caption
  };
  std::vector<Added> added;

  HRESULT STDMETHODCALLTYPE Add(VARIANT Page, BSTR Title) override;
};

// A window of the test: a frame with a pane holding a rich edit control of
// ID 8224 (plain text, CR LF lines).
struct TestWindows {
  HWND frame = nullptr;
  HWND editor = nullptr;
  void Make(const std::u16string& text, bool read_only);
  void Destroy();
};

// An explorer or inspector: its frame and body editor, IOleWindow answering
// the frame, and its events.
template <typename Stub>
class TestWindowObject : public testing::TypedObject<Stub, IOleWindow, IConnectionPointContainer> {
 public:
  // Raises Close and destroys the windows.
  void CloseWindow() {
    ComPtr<TestWindowObject> keep(this);
    events_.InvokeEach(0xF008, nullptr);  // Close
    events_.UnadviseAll();
    windows_.Destroy();
  }

  HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override {
    *phwnd = windows_.frame;
    return windows_.frame != nullptr ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return FindPoint(&events_, riid, ppCP);
  }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }

 protected:
  explicit TestWindowObject(REFIID events) : events_(this, events) {}
  ~TestWindowObject() override { windows_.Destroy(); }

  TestWindows windows_;  // made by the derived object, once it has its text
  ConnectionPoint events_;
};

class TestInspector final : public TestWindowObject<testing::StubInspector> {
 public:
  TestInspector(MinimalOutlook* outlook, ComPtr<TestItem> item);

  [[nodiscard]] HWND editor() const { return windows_.editor; }
  [[nodiscard]] TestItem* item() const { return item_.Get(); }

  HRESULT STDMETHODCALLTYPE get_CurrentItem(IDispatch** CurrentItem) override;
  HRESULT STDMETHODCALLTYPE get_EditorType(OlEditorType* EditorType) override;
  HRESULT STDMETHODCALLTYPE get_CommandBars(_CommandBars** CommandBars) override;

 private:
  ComPtr<TestItem> item_;
};

class TestExplorer final : public TestWindowObject<testing::StubExplorer> {
 public:
  explicit TestExplorer(MinimalOutlook* outlook);

  [[nodiscard]] HWND frame() const { return windows_.frame; }
  [[nodiscard]] HWND reading_pane() const { return windows_.editor; }
  [[nodiscard]] TestButton* reply_button() const { return reply_.Get(); }
  // Raises SelectionChange.
  void SelectionChanged();

  HRESULT STDMETHODCALLTYPE get_CommandBars(_CommandBars** CommandBars) override;
  HRESULT STDMETHODCALLTYPE get_CurrentFolder(MAPIFolder** CurrentFolder) override;
  HRESULT STDMETHODCALLTYPE get_Selection(Selection** Selection) override;

  ComPtr<TestItem> message;  // the selected item

 private:
  MinimalOutlook* outlook_;
  ComPtr<TestButton> reply_;
};

class RibbonControl final : public testing::TypedObject<IRibbonControl> {
 public:
  RibbonControl(std::u16string id, IDispatch* context) : id_(std::move(id)), context_(context) {}
  HRESULT STDMETHODCALLTYPE get_Id(BSTR* Id) override;
  HRESULT STDMETHODCALLTYPE get_Context(IDispatch** Context) override;
  HRESULT STDMETHODCALLTYPE get_Tag(BSTR* Tag) override;

 private:
  std::u16string id_;
  ComPtr<IDispatch> context_;
};

class MinimalOutlook final
    : public testing::TypedObject<testing::StubApplication, IConnectionPointContainer> {
 public:
  explicit MinimalOutlook(std::u16string version = u"11.0.6568");
  ~MinimalOutlook() override;

  [[nodiscard]] TestExplorer* explorer() const { return explorer_.Get(); }
  [[nodiscard]] const std::vector<ComPtr<TestInspector>>& inspectors() const {
    return inspectors_;
  }
  // How many sinks each event source of the application holds.
  [[nodiscard]] std::size_t ConnectedSinks() const;

  // Display of an item: its inspector (NewInspector raised), shown.
  void Display(TestItem* item);
  // Closes every window, the inspectors first.
  void CloseAll();
  // Tools > Options: OptionsPagesAdd raised with a new page collection.
  ComPtr<TestPropertyPages> OpenOptions();

  HRESULT STDMETHODCALLTYPE get_Version(BSTR* Version) override;
  HRESULT STDMETHODCALLTYPE ActiveExplorer(_Explorer** ActiveExplorer) override;
  HRESULT STDMETHODCALLTYPE get_Explorers(_Explorers** Explorers) override;
  HRESULT STDMETHODCALLTYPE get_Inspectors(_Inspectors** Inspectors) override;
  HRESULT STDMETHODCALLTYPE ActiveWindow(IDispatch** ActiveWindow) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return FindPoint(&events_, riid, ppCP);
  }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }

 private:
  ConnectionPoint events_{this, UuidOf<ApplicationEvents>()};
  ComPtr<TestExplorer> explorer_;
  std::vector<ComPtr<TestInspector>> inspectors_;
  ComPtr<TestExplorers> explorers_;
  ComPtr<TestInspectors> inspectors_collection_;
  std::u16string version_;
};

}  // namespace vantry::wine_test
