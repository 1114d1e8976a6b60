// inspector.cc: an inspector's windows, editor and events.
#include "platform/outlook/inspector.h"

#include <array>
#include <new>

#include "platform/com/named_dispatch.h"
#include "platform/outlook/application.h"
#include "platform/outlook/ribbon_host.h"
#include "platform/richedit/richedit.h"
#include "platform/text/string_convert.h"
#include "platform/window/focus.h"
#include "platform/window/window.h"
#include "platform/word/word_window.h"

namespace vantry::outlook {
namespace {

constexpr char kInspectorTitleSuffix[] = " - Message";
constexpr char kUntitled[] = "Untitled";
// Outlook 2000 is version 9; Plain Text exists on its message windows.
constexpr unsigned kFirstVersionWithoutPlainTextButton = 10;

// The members reached by name; the DISPIDs are the host's own.
enum : DISPID { kEditorTypeId = 1, kCurrentItemId, kIsWordMailId, kWordEditorId };
constexpr std::array kNamedMembers{
    NamedMember{u"EditorType", kEditorTypeId, kGet},
    NamedMember{u"CurrentItem", kCurrentItemId, kGet},
    NamedMember{u"IsWordMail", kIsWordMailId, kMethod},
    NamedMember{u"WordEditor", kWordEditorId, kGet},
};

std::u16string_view RibbonOf(const OutlookItem& item, unsigned major_version) {
  if (major_version < kFirstInspectorRibbonVersion) return {};
  const bool read = item.origin() == ItemOrigin::Received;
  switch (item.item_class()) {
    case olMail:
      return read ? kMailReadRibbon : kMailComposeRibbon;
    case olPost:
      return read ? kPostReadRibbon : kPostComposeRibbon;
    default:
      return {};
  }
}

}  // namespace

Inspector::Inspector(OutlookApplication* app, ComPtr<OutlookItem> item, OlEditorType editor_type)
    : OutlookWindowObject(app, olInspector, DIID_InspectorEvents),
      item_(std::move(item)),
      editor_type_(editor_type),
      bars_(MakeComObject<CommandBars>(app)) {
  item_->set_inspector(this);
  ribbon_id_ = RibbonOf(*item_, app->MajorVersion());
  if (!ribbon_id_.empty()) app->ribbons().Show(ribbon_id_);
  if (app->MajorVersion() < kFirstInspectorRibbonVersion &&
      item_->origin() == ItemOrigin::Received) {
    bars_->AddButton(kReplyControlId, u"&Reply", [app] { app->RunCommand(OutlookCommand::Reply); });
    bars_->AddButton(kReplyAllControlId, u"Reply to A&ll",
                     [app] { app->RunCommand(OutlookCommand::ReplyAll); });
    bars_->AddButton(kForwardControlId, u"For&ward",
                     [app] { app->RunCommand(OutlookCommand::Forward); });
  }
  if (app->MajorVersion() < kFirstVersionWithoutPlainTextButton) {
    bars_->AddButton(kPlainTextControlId, u"Plain &Text", [this] { ConvertToPlainText(); });
  }
  // A window made before a failure goes with the object that was not made.
  try {
    MakeWindows();
  } catch (...) {
    DestroyWindows();
    throw;
  }
}

Inspector::~Inspector() {
  DestroyWindows();
  if (item_->inspector() == this) item_->set_inspector(nullptr);
}

void Inspector::MakeWindows() {
  const std::u16string& subject = item_->message().subject;
  const std::string title =
      (subject.empty() ? std::string(kUntitled) : text::Utf16ToAnsi(subject)) +
      kInspectorTitleSuffix;
  frame_ = CreateHostWindow(kFrameClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            nullptr, 0, this);
  if (frame_ == nullptr) return;
  pane_ = CreateHostWindow(kPaneClass, "", WS_CHILD | WS_VISIBLE, frame_, 0, this);
  MakeEditor();
}

void Inspector::MakeEditor() {
  if (pane_ == nullptr) return;
  switch (editor_type_) {
    case olEditorText:
    case olEditorRTF: {
      DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN;
      if (item_->origin() == ItemOrigin::Received) style |= ES_READONLY;
      body_editor_ = CreateHostWindow(RICHEDIT_CLASSA, "", style, pane_, kBodyEditorId, nullptr);
      editor_window_ = body_editor_;
      ShowBody();
      break;
    }
    case olEditorHTML:
      editor_window_ = CreateHostWindow(kHtmlViewClass,
                                        text::Utf16ToAnsi(item_->message().body).c_str(),
                                        WS_CHILD | WS_VISIBLE, pane_, 0, this);
      break;
    case olEditorWord:
      MakeWordEditor();
      break;
  }
}

void Inspector::MakeWordEditor() {
  document_ = MakeComObject<word::WordDocument>(app()->word(), item_->message().body);
  if (item_->origin() == ItemOrigin::Received) {
    document_->story().set_protection(app()->options().read_protection);
  }
  editor_window_ = word::CreateWordWindow(pane_, document_.Get(), WS_CHILD | WS_VISIBLE);
}

void Inspector::DestroyWindows() {
  HWND frame = frame_;
  frame_ = pane_ = body_editor_ = editor_window_ = nullptr;
  if (frame != nullptr && IsWindow(frame)) DestroyWindow(frame);
}

std::optional<std::u16string> Inspector::EditorBody() const {
  if (document_) return document_->BodyText();
  if (body_editor_ == nullptr) return std::nullopt;
  return EditorText(body_editor_);
}

void Inspector::ShowBody() {
  if (document_) {
    document_->story().Load(item_->message().body);
    document_->story().set_saved(false);
  } else if (body_editor_ != nullptr) {
    if (editor_type_ == olEditorRTF) {
      SetEditorRtf(body_editor_, item_->RtfForText(item_->message().body));
    } else {
      SetEditorText(body_editor_, item_->message().body);
    }
  } else if (editor_window_ != nullptr) {
    SetWindowTextA(editor_window_, text::Utf16ToAnsi(item_->message().body).c_str());
  }
}

void Inspector::ConvertToPlainText() {
  if (editor_type_ != olEditorRTF || body_editor_ == nullptr) return;
  item_->StoreBody(EditorText(body_editor_));
  if (item_->origin() == ItemOrigin::Composed) item_->ConvertToPlainText();
  editor_type_ = olEditorText;
  ShowBody();
}

void Inspector::Show() {
  if (closed_ || frame_ == nullptr) return;
  ComPtr<Inspector> keep(this);
  shown_ = true;
  ShowWindow(frame_, SW_SHOW);
  app()->Activated(this);
  SetFocus(editor_window_ != nullptr ? editor_window_ : frame_);
}

bool Inspector::HandleWindowMessage(HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
  if (hwnd == frame_ && message == WM_CLOSE) {
    Close(olPromptForSave);
    *result = 0;
    return true;
  }
  return false;
}

HRESULT STDMETHODCALLTYPE Inspector::Close(OlInspectorClose) {
  if (closed_) return S_OK;
  ComPtr<Inspector> keep(this);
  closed_ = true;
  events_.InvokeEach(DISPID_InspectorEvents_Close, nullptr);
  // The item keeps what its editor held. Without memory for it the item
  // keeps its earlier body, and the window closes all the same.
  HRESULT hr = S_OK;
  try {
    if (std::optional<std::u16string> held = EditorBody()) item_->StoreBody(std::move(*held));
  } catch (const std::bad_alloc&) {
    hr = E_OUTOFMEMORY;
  }
  bars_->DropActions();
  DestroyWindows();
  events_.UnadviseAll();
  if (item_->inspector() == this) item_->set_inspector(nullptr);
  app()->Closed(this);
  return hr;
}

HRESULT Inspector::ClickRibbon(std::u16string_view id_mso) {
  if (ribbon_id_.empty() || closed_) return E_NOTIMPL;
  const std::optional<OutlookCommand> command = CommandOfControl(id_mso);
  if (!command) return E_INVALIDARG;
  ComPtr<Inspector> keep(this);
  Show();  // a click activates the window
  const ComPtr<IDispatch> context(static_cast<_Inspector*>(this));
  if (app()->ribbons().Click(ribbon_id_, id_mso, context.Get()) == RibbonClick::Outlook) {
    app()->RunCommand(*command);
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Inspector::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                                   DISPID* rgDispId) {
  return NamedIdsOfNames(kNamedMembers, rgszNames, cNames, rgDispId);
}

HRESULT STDMETHODCALLTYPE Inspector::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                            DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                            EXCEPINFO*, UINT*) {
  NamedCall call;
  const HRESULT hr = CheckNamedCall(kNamedMembers, dispIdMember, wFlags, pDispParams, &call);
  if (FAILED(hr)) return hr;
  if (pVarResult != nullptr) VariantInit(pVarResult);
  switch (dispIdMember) {
    case kEditorTypeId:
      ReturnLong(editor_type_, pVarResult);
      return S_OK;
    case kCurrentItemId:
      ReturnDispatch(ComPtr<IDispatch>(item_.Get()).Detach(), pVarResult);
      return S_OK;
    case kIsWordMailId:
      ReturnBool(editor_type_ == olEditorWord, pVarResult);
      return S_OK;
    default:
      // Outlook hands the document out once the window is up.
      ReturnDispatch(shown_ && document_ ? ComPtr<IDispatch>(document_.Get()).Detach() : nullptr,
                     pVarResult);
      return S_OK;
  }
}

HRESULT STDMETHODCALLTYPE Inspector::Display(VARIANT) {
  if (closed_) return E_FAIL;
  Show();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Inspector::get_CommandBars(_CommandBars** CommandBars) {
  return ReturnObject(bars_, CommandBars);
}

HRESULT STDMETHODCALLTYPE Inspector::get_CurrentItem(IDispatch** CurrentItem) {
  return ReturnObject(item_, CurrentItem);
}

HRESULT STDMETHODCALLTYPE Inspector::get_EditorType(OlEditorType* EditorType) {
  if (EditorType == nullptr) return E_POINTER;
  *EditorType = editor_type_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Inspector::get_ModifiedFormPages(IDispatch** ModifiedFormPages) {
  if (ModifiedFormPages != nullptr) *ModifiedFormPages = nullptr;
  return E_NOTIMPL;
}

}  // namespace vantry::outlook
