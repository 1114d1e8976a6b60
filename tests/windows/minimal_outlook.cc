#include "minimal_outlook.h"

#include <cwchar>
#include <string>

#include "platform/base/wide_text.h"
#include "platform/com/com_bstr.h"

namespace vantry::wine_test {
namespace {

constexpr int kBodyEditorId = 8224;
constexpr char kFrameClass[] = "VantryTestFrame";
constexpr INT kReplyControlId = 354;

HRESULT SetObject(IDispatch* object, VARIANT* result) {
  if (result == nullptr) return S_OK;
  VariantInit(result);
  V_VT(result) = VT_DISPATCH;
  V_DISPATCH(result) = object;
  if (object != nullptr) object->AddRef();
  return S_OK;
}

HRESULT SetText(std::u16string_view text, VARIANT* result) {
  if (result == nullptr) return S_OK;
  VariantInit(result);
  V_VT(result) = VT_BSTR;
  V_BSTR(result) = SysAllocStringLen(AsWide(text.data()), static_cast<UINT>(text.size()));
  return V_BSTR(result) != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The method that answers nothing (AnswerNothingFrom).
std::string& EmptyAnswer() {
  static std::string method;
  return method;
}

// Whether `method` answers nothing; if so, *out is null.
template <typename I>
bool AnswersNothing(const char* method, I** out) {
  if (EmptyAnswer() != method) return false;
  *out = nullptr;
  return true;
}

HRESULT SetText(std::u16string_view text, BSTR* result) {
  if (result == nullptr) return E_POINTER;
  *result = SysAllocStringLen(AsWide(text.data()), static_cast<UINT>(text.size()));
  return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

template <typename I, typename T>
HRESULT Hand(T* object, I** out, const char* method) {
  if (out == nullptr) return E_POINTER;
  if (AnswersNothing(method, out)) return S_OK;
  *out = object;
  if (object != nullptr) object->AddRef();
  return S_OK;
}

// The item members, by name and DISPID, as Outlook numbers them.
struct Member {
  const char16_t* name;
  DISPID id;
};
constexpr Member kMembers[] = {
    {u"Class", 0xF00A},  {u"Subject", 0x0037}, {u"Body", 0x9100},   {u"SenderName", 0x0C1A},
    {u"SentOn", 0x0039}, {u"To", 0x0E04},      {u"Reply", 0xF810},  {u"Display", 0xF0A6},
    {u"MAPIOBJECT", 0xF100},
};

bool SameName(const char16_t* a, const WCHAR* b) {
  for (; *a != 0 && *b != 0; ++a, ++b) {
    if (towlower(static_cast<wchar_t>(*a)) != towlower(static_cast<wchar_t>(*b))) return false;
  }
  return *a == 0 && *b == 0;
}

LRESULT CALLBACK FrameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

void AnswerNothingFrom(const char* method) { EmptyAnswer() = method; }

HRESULT FindPoint(ConnectionPoint* point, REFIID riid, IConnectionPoint** ppCP) {
  if (ppCP != nullptr && AnswersNothing("FindConnectionPoint", ppCP)) return S_OK;
  return FindConnectionPointIn({point}, riid, ppCP);
}

// The collections of windows, with their NewExplorer / NewInspector events.
class TestExplorers final
    : public testing::TypedObject<testing::StubExplorers, IConnectionPointContainer> {
 public:
  explicit TestExplorers(TestExplorer* explorer) : explorer_(explorer) {}
  void Forget() { explorer_ = nullptr; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) override {
    *Count = explorer_ != nullptr ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT Index, _Explorer** Item) override {
    if (V_VT(&Index) != VT_I4 || V_I4(&Index) != 1 || explorer_ == nullptr) return E_INVALIDARG;
    return Hand(static_cast<_Explorer*>(explorer_), Item, "Item");
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return FindPoint(&events, riid, ppCP);
  }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }
  ConnectionPoint events{this, UuidOf<ExplorersEvents>()};

 private:
  TestExplorer* explorer_;
};

class TestInspectors final
    : public testing::TypedObject<testing::StubInspectors, IConnectionPointContainer> {
 public:
  explicit TestInspectors(const std::vector<ComPtr<TestInspector>>* inspectors)
      : inspectors_(inspectors) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) override {
    *Count = static_cast<LONG>(inspectors_->size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT Index, _Inspector** Item) override {
    if (V_VT(&Index) != VT_I4 || V_I4(&Index) < 1 ||
        static_cast<std::size_t>(V_I4(&Index)) > inspectors_->size()) {
      return E_INVALIDARG;
    }
    return Hand(static_cast<_Inspector*>((*inspectors_)[V_I4(&Index) - 1].Get()), Item, "Item");
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return FindPoint(&events, riid, ppCP);
  }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override {
    return E_NOTIMPL;
  }
  ConnectionPoint events{this, UuidOf<InspectorsEvents>()};

 private:
  const std::vector<ComPtr<TestInspector>>* inspectors_;
};

namespace {

class TestSelection final : public testing::TypedObject<testing::StubSelection> {
 public:
  explicit TestSelection(ComPtr<TestItem> item) : item_(std::move(item)) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) override {
    *Count = item_ ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT Index, IDispatch** Item) override {
    if (V_VT(&Index) != VT_I4 || V_I4(&Index) != 1 || !item_) return E_INVALIDARG;
    return Hand(static_cast<IDispatch*>(item_.Get()), Item, "Item");
  }

 private:
  ComPtr<TestItem> item_;
};

class TestFolder final : public testing::TypedObject<testing::StubMAPIFolder> {
 public:
  HRESULT STDMETHODCALLTYPE get_DefaultItemType(OlItemType* DefaultItemType) override {
    *DefaultItemType = olMailItem;
    return S_OK;
  }
};

class TestControls final : public testing::TypedObject<testing::StubCommandBarControls> {
 public:
  explicit TestControls(TestButton* button) : button_(button) {}
  HRESULT STDMETHODCALLTYPE get_Count(INT* count) override {
    *count = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT Index, CommandBarControl** control) override {
    if (V_VT(&Index) != VT_I4 || V_I4(&Index) != 1) return E_INVALIDARG;
    return Hand(static_cast<CommandBarControl*>(button_.Get()), control, "get_Item");
  }

 private:
  ComPtr<TestButton> button_;
};

// Bars with one button; any other control is not there (no collection, as
// Office answers).
class TestBars final : public testing::TypedObject<testing::StubCommandBars> {
 public:
  explicit TestBars(TestButton* button) : button_(button) {}
  HRESULT STDMETHODCALLTYPE FindControls(VARIANT, VARIANT Id, VARIANT, VARIANT,
                                         CommandBarControls** found) override {
    *found = nullptr;
    if (AnswersNothing("FindControls", found)) return S_OK;
    if (button_ && V_VT(&Id) == VT_I4 && V_I4(&Id) == kReplyControlId) {
      *found = MakeComObject<TestControls>(button_.Get()).Detach();
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE FindControl(VARIANT, VARIANT, VARIANT, VARIANT,
                                        CommandBarControl** found) override {
    *found = nullptr;
    return S_OK;
  }

 private:
  ComPtr<TestButton> button_;
};

}  // namespace

TestItem::TestItem(MinimalOutlook* outlook, std::u16string subject_text, std::u16string body_text)
    : subject(std::move(subject_text)),
      body(std::move(body_text)),
      outlook_(outlook) {}

HRESULT STDMETHODCALLTYPE TestItem::GetTypeInfoCount(UINT* pctinfo) {
  *pctinfo = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE TestItem::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE TestItem::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                                  DISPID* rgDispId) {
  HRESULT hr = S_OK;
  for (UINT i = 0; i < cNames; ++i) {
    rgDispId[i] = DISPID_UNKNOWN;
    for (const Member& member : kMembers) {
      if (i == 0 && SameName(member.name, rgszNames[i])) rgDispId[i] = member.id;
    }
    if (rgDispId[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT STDMETHODCALLTYPE TestItem::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                           DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                           EXCEPINFO*, UINT*) {
  if ((wFlags & DISPATCH_PROPERTYPUT) != 0) {
    if (dispIdMember != 0x9100 || pDispParams->cArgs != 1) return DISP_E_MEMBERNOTFOUND;
    VARIANT text;
    VariantInit(&text);
    if (FAILED(VariantChangeType(&text, &pDispParams->rgvarg[0], 0, VT_BSTR))) {
      return DISP_E_TYPEMISMATCH;
    }
    body.assign(AsUtf16(V_BSTR(&text)), SysStringLen(V_BSTR(&text)));
    VariantClear(&text);
    return S_OK;
  }
  switch (dispIdMember) {
    case 0xF00A:
      VariantInit(pVarResult);
      V_VT(pVarResult) = VT_I4;
      V_I4(pVarResult) = olMail;
      return S_OK;
    case 0x0037:
      return SetText(subject, pVarResult);
    case 0x9100:
      return SetText(body, pVarResult);
    case 0x0C1A:
      return SetText(sender, pVarResult);
    case 0x0E04:
      return SetText(to, pVarResult);
    case 0x0039:
      VariantInit(pVarResult);
      V_VT(pVarResult) = VT_DATE;
      V_DATE(pVarResult) = sent_on;
      return S_OK;
    case 0xF810: {
      // Outlook's reply: its header block, then the original.
      auto reply = MakeComObject<TestItem>(
          outlook_, u"RE: " + subject,
          u"\r\n-----Original Message-----\r\nFrom: " + sender + u"\r\nTo: " + to +
              u"\r\nSubject: " + subject + u"\r\n\r\n" + body);
      reply->to = sender;
      IDispatch* none = nullptr;
      if (AnswersNothing("Reply", &none)) return SetObject(none, pVarResult);
      return SetObject(reply.Get(), pVarResult);
    }
    case 0xF0A6:
      outlook_->Display(this);
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;  // MAPIOBJECT included
  }
}

HRESULT STDMETHODCALLTYPE TestButton::Execute() {
  ComPtr<TestButton> keep(this);
  VARIANT_BOOL cancel = VARIANT_FALSE;
  VARIANT arguments[2];
  VariantInit(&arguments[0]);
  V_VT(&arguments[0]) = VT_BYREF | VT_BOOL;
  arguments[0].pboolVal = &cancel;
  VariantInit(&arguments[1]);
  V_VT(&arguments[1]) = VT_DISPATCH;
  V_DISPATCH(&arguments[1]) = static_cast<_CommandBarButton*>(this);
  DISPPARAMS params{arguments, nullptr, 2, 0};
  events_.InvokeEach(1, &params);  // Click
  if (cancel == VARIANT_FALSE) ++own_actions;
  return S_OK;
}

void TestWindows::Make(const std::u16string& text, bool read_only) {
  WNDCLASSEXA frame_class{};
  frame_class.cbSize = sizeof frame_class;
  frame_class.lpfnWndProc = &FrameProcedure;
  frame_class.hInstance = GetModuleHandleA(nullptr);
  frame_class.lpszClassName = kFrameClass;
  RegisterClassExA(&frame_class);  // once; again it fails, harmlessly
  LoadLibraryA("riched20.dll");
  frame = CreateWindowExA(0, kFrameClass, "Vantry test", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400,
                          nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  HWND pane = CreateWindowExA(0, kFrameClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 400, frame,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN;
  if (read_only) style |= ES_READONLY;
  editor = CreateWindowExW(0, L"RichEdit20W", L"", style, 0, 0, 600, 400, pane,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBodyEditorId)),
                           GetModuleHandleA(nullptr), nullptr);
  SetWindowTextW(editor, reinterpret_cast<const wchar_t*>(text.c_str()));
  ShowWindow(frame, SW_SHOW);
  SetFocus(editor);
}

void TestWindows::Destroy() {
  if (frame != nullptr) DestroyWindow(frame);
  frame = editor = nullptr;
}

TestInspector::TestInspector(MinimalOutlook*, ComPtr<TestItem> item)
    : TestWindowObject(UuidOf<InspectorEvents>()), item_(std::move(item)) {
  windows_.Make(item_->body, false);
}

HRESULT STDMETHODCALLTYPE TestInspector::get_CurrentItem(IDispatch** CurrentItem) {
  return Hand(static_cast<IDispatch*>(item_.Get()), CurrentItem, "get_CurrentItem");
}

HRESULT STDMETHODCALLTYPE TestInspector::get_EditorType(OlEditorType* EditorType) {
  *EditorType = olEditorText;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE TestInspector::get_CommandBars(_CommandBars** CommandBars) {
  if (AnswersNothing("get_CommandBars", CommandBars)) return S_OK;
  *CommandBars = MakeComObject<TestBars>(nullptr).Detach();
  return S_OK;
}

TestExplorer::TestExplorer(MinimalOutlook* outlook)
    : TestWindowObject(UuidOf<ExplorerEvents>()),
      message(MakeComObject<TestItem>(outlook, u"Lunch",
                                      u"See you at noon.\r\n> Where?\r\n>> At the corner.\r\n")),
      outlook_(outlook),
      reply_(MakeComObject<TestButton>()) {
  windows_.Make(message->body, true);
}

void TestExplorer::SelectionChanged() { events_.InvokeEach(0xF007, nullptr); }

HRESULT STDMETHODCALLTYPE TestExplorer::get_CommandBars(_CommandBars** CommandBars) {
  if (AnswersNothing("get_CommandBars", CommandBars)) return S_OK;
  *CommandBars = MakeComObject<TestBars>(reply_.Get()).Detach();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE TestExplorer::get_CurrentFolder(MAPIFolder** CurrentFolder) {
  if (AnswersNothing("get_CurrentFolder", CurrentFolder)) return S_OK;
  *CurrentFolder = MakeComObject<TestFolder>().Detach();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE TestExplorer::get_Selection(::Selection** selection) {
  if (AnswersNothing("get_Selection", selection)) return S_OK;
  *selection = MakeComObject<TestSelection>(message).Detach();
  return S_OK;
}

MinimalOutlook::MinimalOutlook(std::u16string version)
    : explorer_(MakeComObject<TestExplorer>(this)),
      explorers_(MakeComObject<TestExplorers>(explorer_.Get())),
      inspectors_collection_(MakeComObject<TestInspectors>(&inspectors_)),
      version_(std::move(version)) {}

MinimalOutlook::~MinimalOutlook() = default;

std::size_t MinimalOutlook::ConnectedSinks() const {
  return events_.ConnectionCount() + explorers_->events.ConnectionCount() +
         inspectors_collection_->events.ConnectionCount() + explorer_->reply_button()->sinks();
}

void MinimalOutlook::Display(TestItem* item) {
  auto inspector = MakeComObject<TestInspector>(this, ComPtr<TestItem>(item));
  inspectors_.push_back(inspector);
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_DISPATCH;
  V_DISPATCH(&argument) = static_cast<_Inspector*>(inspector.Get());
  DISPPARAMS params{&argument, nullptr, 1, 0};
  inspectors_collection_->events.InvokeEach(0xF001, &params);  // NewInspector
}

HRESULT STDMETHODCALLTYPE TestPropertyPages::Add(VARIANT Page, BSTR Title) {
  if (V_VT(&Page) != VT_DISPATCH || V_DISPATCH(&Page) == nullptr) return E_INVALIDARG;
  added.push_back({ComPtr<IDispatch>(V_DISPATCH(&Page)), Title == nullptr || *Title == 0});
  return S_OK;
}

ComPtr<TestPropertyPages> MinimalOutlook::OpenOptions() {
  auto pages = MakeComObject<TestPropertyPages>();
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_DISPATCH;
  V_DISPATCH(&argument) = static_cast<PropertyPages*>(pages.Get());
  DISPPARAMS params{&argument, nullptr, 1, 0};
  events_.InvokeEach(DISPID_ApplicationEvents_OptionsPagesAdd, &params);
  return pages;
}

void MinimalOutlook::CloseAll() {
  for (const ComPtr<TestInspector>& inspector : inspectors_) inspector->CloseWindow();
  inspectors_.clear();
  if (explorer_) explorer_->CloseWindow();
  explorers_->Forget();
}

HRESULT STDMETHODCALLTYPE MinimalOutlook::get_Version(BSTR* Version) {
  return SetText(version_, Version);
}

HRESULT STDMETHODCALLTYPE RibbonControl::get_Id(BSTR* Id) { return SetText(id_, Id); }

HRESULT STDMETHODCALLTYPE RibbonControl::get_Context(IDispatch** Context) {
  return Hand(context_.Get(), Context, "get_Context");
}

HRESULT STDMETHODCALLTYPE RibbonControl::get_Tag(BSTR* Tag) { return SetText(u"", Tag); }

HRESULT STDMETHODCALLTYPE MinimalOutlook::ActiveExplorer(_Explorer** active) {
  return Hand(static_cast<_Explorer*>(explorer_.Get()), active, "ActiveExplorer");
}

HRESULT STDMETHODCALLTYPE MinimalOutlook::get_Explorers(_Explorers** Explorers) {
  return Hand(static_cast<_Explorers*>(explorers_.Get()), Explorers, "get_Explorers");
}

HRESULT STDMETHODCALLTYPE MinimalOutlook::get_Inspectors(_Inspectors** Inspectors) {
  return Hand(static_cast<_Inspectors*>(inspectors_collection_.Get()), Inspectors, "get_Inspectors");
}

HRESULT STDMETHODCALLTYPE MinimalOutlook::ActiveWindow(IDispatch** active) {
  return Hand(static_cast<IDispatch*>(static_cast<_Explorer*>(explorer_.Get())), active, "ActiveWindow");
}

}  // namespace vantry::wine_test
