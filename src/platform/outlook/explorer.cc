// explorer.cc: an explorer's windows, selection, reading pane and events.
#include "platform/outlook/explorer.h"

#include <array>

#include "platform/com/named_dispatch.h"
#include "platform/outlook/application.h"
#include "platform/outlook/item_selection.h"
#include "platform/outlook/ribbon_host.h"
#include "platform/richedit/richedit.h"
#include "platform/text/string_convert.h"
#include "platform/window/focus.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/word/word_window.h"

namespace vantry::outlook {
namespace {

// Posted to the reading pane: load the first selected item.
constexpr UINT kLoadReadingPaneMessage = WM_APP + 1;

constexpr char kExplorerTitleSuffix[] = " - Microsoft Outlook";

// The members reached by name; the DISPIDs are the host's own.
enum : DISPID {
  kActiveInlineResponseId = 1,
  kActiveInlineResponseWordEditorId,
  kCurrentFolderId,
  kSelectionId,
};
constexpr std::array kNamedMembers{
    NamedMember{u"ActiveInlineResponse", kActiveInlineResponseId, kGet},
    NamedMember{u"ActiveInlineResponseWordEditor", kActiveInlineResponseWordEditorId, kGet},
    NamedMember{u"CurrentFolder", kCurrentFolderId, kGet},
    NamedMember{u"Selection", kSelectionId, kGet},
};
constexpr std::span<const NamedMember> kNamedMembersBefore15{kNamedMembers.data() + 2, 2};

std::vector<INT> ButtonsOf(unsigned major_version) {
  if (major_version >= kFirstExplorerRibbonVersion) return {};
  return {kNewControlId, kReplyControlId, kReplyAllControlId, kForwardControlId};
}

std::u16string_view CaptionOf(INT id) {
  switch (id) {
    case kNewControlId:
      return u"&New";
    case kReplyControlId:
      return u"&Reply";
    case kReplyAllControlId:
      return u"Reply to A&ll";
    case kForwardControlId:
      return u"For&ward";
    default:
      return u"";
  }
}

}  // namespace

Explorer::Explorer(OutlookApplication* app, ComPtr<Folder> folder, const ExplorerOptions& options)
    : OutlookWindowObject(app, olExplorer, DIID_ExplorerEvents),
      folder_(std::move(folder)),
      bars_(MakeComObject<CommandBars>(app)) {
  AddButtons(options.buttons.value_or(ButtonsOf(app->MajorVersion())));
  // A window made before a failure goes with the object that was not made.
  try {
    MakeWindows();
  } catch (...) {
    DestroyWindows();
    throw;
  }
}

Explorer::~Explorer() { DestroyWindows(); }

void Explorer::AddButtons(const std::vector<INT>& ids) {
  OutlookApplication* application = app();
  for (INT id : ids) {
    CommandBarButton::Action action;
    switch (id) {
      case kNewControlId:
        action = [application] { application->RunCommand(OutlookCommand::New); };
        break;
      case kReplyControlId:
        action = [application] { application->RunCommand(OutlookCommand::Reply); };
        break;
      case kReplyAllControlId:
        action = [application] { application->RunCommand(OutlookCommand::ReplyAll); };
        break;
      case kForwardControlId:
        action = [application] { application->RunCommand(OutlookCommand::Forward); };
        break;
      default:
        break;  // a button without an action of its own
    }
    bars_->AddButton(id, std::u16string(CaptionOf(id)), std::move(action));
  }
}

void Explorer::MakeWindows() {
  const std::string title =
      text::Utf16ToAnsi(folder_ ? folder_->name() : u"") + kExplorerTitleSuffix;
  frame_ = CreateHostWindow(kFrameClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            nullptr, 0, this);
  if (frame_ == nullptr) return;
  HWND list_pane = CreateHostWindow(kPaneClass, "", WS_CHILD | WS_VISIBLE, frame_, 0, this);
  list_ = CreateHostWindow(kMessageListClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, list_pane, 0,
                           this);
  pane_ = CreateHostWindow(kPaneClass, "", WS_CHILD | WS_VISIBLE, frame_, 0, this);
  if (app()->MajorVersion() >= kFirstInspectorRibbonVersion) {
    // Word shows the message, read-only.
    pane_document_ = MakeComObject<word::WordDocument>(app()->word(), u"");
    pane_document_->story().set_protection(word::wdAllowOnlyReading);
    pane_word_ = word::CreateWordWindow(pane_, pane_document_.Get(), WS_CHILD | WS_VISIBLE);
    return;
  }
  editor_ = CreateHostWindow(RICHEDIT_CLASSA, "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, pane_,
                             kBodyEditorId, nullptr);
  html_view_ = CreateHostWindow(kHtmlViewClass, "", WS_CHILD, pane_, 0, this);
}

void Explorer::DestroyWindows() {
  HWND frame = frame_;
  frame_ = list_ = pane_ = editor_ = html_view_ = pane_word_ = inline_window_ = nullptr;
  if (frame != nullptr && IsWindow(frame)) DestroyWindow(frame);
}

void Explorer::Raise(DISPID id, DISPPARAMS* params) {
  events_.InvokeEach(id, params);
  events10_.InvokeEach(id, params);
}

bool Explorer::HandleWindowMessage(HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
  if (hwnd == pane_ && message == kLoadReadingPaneMessage) {
    LoadReadingPane();
    *result = 0;
    return true;
  }
  if (hwnd == frame_ && message == WM_CLOSE) {
    Close();
    *result = 0;
    return true;
  }
  return false;
}

void Explorer::Select(std::initializer_list<std::size_t> indexes) {
  std::vector<ComPtr<OutlookItem>> items;
  if (folder_) {
    for (std::size_t index : indexes) {
      if (index < folder_->items().size()) items.push_back(folder_->items()[index]);
    }
  }
  SelectItems(std::move(items));
}

void Explorer::SelectItems(std::vector<ComPtr<OutlookItem>> items) {
  if (closed_) return;
  ComPtr<Explorer> keep(this);
  // The pane keeps showing an item that stays first in the selection.
  const bool same_first =
      !selection_.empty() && !items.empty() && selection_.front() == items.front();
  selection_ = std::move(items);
  // Outlook asks to discard an inline response when the selection moves;
  // here it is discarded.
  if (!same_first) DiscardInlineResponse();
  Raise(DISPID_ExplorerEvents_SelectionChange, nullptr);
  if (!same_first) PostReadingPaneLoad();
}

void Explorer::SwitchFolder(ComPtr<Folder> folder) {
  if (closed_) return;
  ComPtr<Explorer> keep(this);
  DiscardInlineResponse();
  folder_ = std::move(folder);
  const bool had_selection = !selection_.empty();
  selection_.clear();
  if (frame_ != nullptr) {
    const std::string title =
        text::Utf16ToAnsi(folder_ ? folder_->name() : u"") + kExplorerTitleSuffix;
    SetWindowTextA(frame_, title.c_str());
  }
  Raise(DISPID_ExplorerEvents_FolderSwitch, nullptr);
  if (had_selection) Raise(DISPID_ExplorerEvents_SelectionChange, nullptr);
  PostReadingPaneLoad();
}

void Explorer::PostReadingPaneLoad() {
  if (load_posted_ || pane_ == nullptr) return;
  load_posted_ = PostMessageA(pane_, kLoadReadingPaneMessage, 0, 0) != FALSE;
}

void Explorer::LoadReadingPane() {
  load_posted_ = false;
  const ComPtr<OutlookItem> item = selection_.empty() ? nullptr : selection_.front();
  if (pane_document_) {
    if (inline_response_) return;  // the pane shows the response
    pane_document_->story().Load(item ? item->Body() : u"");
    return;
  }
  if (editor_ == nullptr || html_view_ == nullptr) return;
  const OlBodyFormat format = item ? item->body_format() : olFormatPlain;
  if (format == olFormatHTML) {
    SetEditorText(editor_, u"");
    ShowWindow(editor_, SW_HIDE);
    SetWindowTextA(html_view_, text::Utf16ToAnsi(item->Body()).c_str());
    ShowWindow(html_view_, SW_SHOW);
    return;
  }
  SetWindowTextA(html_view_, "");
  ShowWindow(html_view_, SW_HIDE);
  if (!item) {
    SetEditorText(editor_, u"");
  } else if (format == olFormatRichText) {
    SetEditorRtf(editor_, item->RtfForText(item->Body()));
  } else {
    SetEditorText(editor_, item->Body());
  }
  ShowWindow(editor_, SW_SHOW);
}

void Explorer::Show() {
  if (closed_ || frame_ == nullptr) return;
  ShowWindow(frame_, SW_SHOW);
  app()->Activated(this);
  if (list_ != nullptr) SetFocus(list_);
}

HRESULT STDMETHODCALLTYPE Explorer::Close() {
  if (closed_) return S_OK;
  ComPtr<Explorer> keep(this);
  DiscardInlineResponse();
  closed_ = true;
  Raise(DISPID_ExplorerEvents_Close, nullptr);
  bars_->DropActions();
  DestroyWindows();
  events_.UnadviseAll();
  events10_.UnadviseAll();
  selection_.clear();
  app()->Closed(this);
  return S_OK;
}

HRESULT Explorer::Click(std::u16string_view id_mso, IDispatch* context) {
  if (app()->MajorVersion() < kFirstExplorerRibbonVersion || closed_) return E_NOTIMPL;
  const std::optional<OutlookCommand> command = CommandOfControl(id_mso);
  if (!command) return E_INVALIDARG;
  ComPtr<Explorer> keep(this);
  Show();  // a click activates the window
  if (app()->ribbons().Click(kExplorerRibbon, id_mso, context) == RibbonClick::Outlook) {
    app()->RunCommand(*command);
  }
  return S_OK;
}

HRESULT Explorer::ClickRibbon(std::u16string_view id_mso) {
  return Click(id_mso, static_cast<_Explorer*>(this));
}

HRESULT Explorer::ClickContextMenu(std::u16string_view id_mso) {
  try {
    const ComPtr<ItemSelection> selection = MakeComObject<ItemSelection>(app(), selection_);
    return Click(id_mso, static_cast<::Selection*>(selection.Get()));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT Explorer::ClickReadingPaneButton(ResponseAction action) {
  if (app()->MajorVersion() < kFirstExplorerRibbonVersion || closed_) return E_NOTIMPL;
  ComPtr<Explorer> keep(this);
  Show();
  app()->RunCommand(action == ResponseAction::Reply      ? OutlookCommand::Reply
                    : action == ResponseAction::ReplyAll ? OutlookCommand::ReplyAll
                                                         : OutlookCommand::Forward);
  return S_OK;
}

void Explorer::ShowInlineResponse(ComPtr<OutlookItem> response) {
  if (closed_ || !response || pane_ == nullptr) return;
  ComPtr<Explorer> keep(this);
  DiscardInlineResponse();
  inline_response_ = std::move(response);
  inline_response_->set_inline_explorer(this);
  inline_document_ =
      MakeComObject<word::WordDocument>(app()->word(), inline_response_->message().body);
  if (pane_word_ != nullptr) ShowWindow(pane_word_, SW_HIDE);
  inline_window_ = word::CreateWordWindow(pane_, inline_document_.Get(), WS_CHILD | WS_VISIBLE);
  if (inline_window_ != nullptr) SetFocus(inline_window_);
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_DISPATCH;
  V_DISPATCH(&argument) = inline_response_.Get();
  DISPPARAMS params{&argument, nullptr, 1, 0};
  events10_.InvokeEach(DISPID_ExplorerEvents_InlineResponse, &params);
}

std::optional<std::u16string> Explorer::InlineResponseBody() const {
  if (!inline_document_) return std::nullopt;
  return inline_document_->BodyText();
}

void Explorer::ShowInlineResponseBody() {
  if (!inline_document_ || !inline_response_) return;
  inline_document_->story().Load(inline_response_->message().body);
  inline_document_->story().set_saved(false);
}

void Explorer::CloseInlineResponse() {
  ComPtr<OutlookItem> item = std::move(inline_response_);
  if (inline_document_) item->StoreBody(inline_document_->BodyText());
  item->set_inline_explorer(nullptr);
  inline_document_.Reset();
  if (inline_window_ != nullptr && IsWindow(inline_window_)) DestroyWindow(inline_window_);
  inline_window_ = nullptr;
  if (pane_word_ != nullptr) ShowWindow(pane_word_, SW_SHOW);
  events10_.InvokeEach(DISPID_ExplorerEvents_InlineResponseClose, nullptr);
}

void Explorer::DiscardInlineResponse() {
  if (inline_response_) CloseInlineResponse();
}

HRESULT Explorer::PopOutInlineResponse() {
  if (!inline_response_) return S_FALSE;
  ComPtr<OutlookItem> item = inline_response_;
  CloseInlineResponse();
  return app()->DisplayItem(item.Get());
}

HRESULT STDMETHODCALLTYPE Explorer::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  return FindConnectionPointIn({&events_, &events10_}, riid, ppCP);
}

HRESULT STDMETHODCALLTYPE Explorer::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                                  DISPID* rgDispId) {
  return NamedIdsOfNames(app()->MajorVersion() >= kFirstInlineResponseVersion
                             ? std::span<const NamedMember>(kNamedMembers)
                             : kNamedMembersBefore15,
                         rgszNames, cNames, rgDispId);
}

HRESULT STDMETHODCALLTYPE Explorer::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                           DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                           EXCEPINFO*, UINT*) {
  NamedCall call;
  HRESULT hr = CheckNamedCall(app()->MajorVersion() >= kFirstInlineResponseVersion
                                  ? std::span<const NamedMember>(kNamedMembers)
                                  : kNamedMembersBefore15,
                              dispIdMember, wFlags, pDispParams, &call);
  if (FAILED(hr)) return hr;
  if (pVarResult != nullptr) VariantInit(pVarResult);
  switch (dispIdMember) {
    case kActiveInlineResponseId:
      ReturnDispatch(ComPtr<IDispatch>(inline_response_.Get()).Detach(), pVarResult);
      return S_OK;
    case kActiveInlineResponseWordEditorId:
      ReturnDispatch(ComPtr<IDispatch>(inline_document_.Get()).Detach(), pVarResult);
      return S_OK;
    case kCurrentFolderId: {
      ComPtr<MAPIFolder> folder;
      hr = get_CurrentFolder(folder.GetAddressOf());
      if (SUCCEEDED(hr)) ReturnDispatch(folder.Detach(), pVarResult);
      return hr;
    }
    default: {
      ComPtr<::Selection> selection;
      hr = get_Selection(selection.GetAddressOf());
      if (SUCCEEDED(hr)) ReturnDispatch(selection.Detach(), pVarResult);
      return hr;
    }
  }
}

HRESULT STDMETHODCALLTYPE Explorer::Display() {
  if (closed_) return E_FAIL;
  Show();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Explorer::get_CommandBars(_CommandBars** CommandBars) {
  return ReturnObject(bars_, CommandBars);
}

HRESULT STDMETHODCALLTYPE Explorer::get_CurrentFolder(MAPIFolder** CurrentFolder) {
  return ReturnObject(folder_, CurrentFolder);
}

HRESULT STDMETHODCALLTYPE Explorer::putref_CurrentFolder(MAPIFolder* CurrentFolder) {
  auto* folder = dynamic_cast<Folder*>(CurrentFolder);
  if (folder == nullptr) return E_INVALIDARG;
  SwitchFolder(ComPtr<Folder>(folder));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE Explorer::get_Caption(BSTR* Caption) {
  if (Caption == nullptr) return E_POINTER;
  char title[256] = "";
  if (frame_ != nullptr) GetWindowTextA(frame_, title, sizeof title);
  return ReturnBstr(text::AnsiToUtf16(title), Caption);
}

HRESULT STDMETHODCALLTYPE Explorer::get_Selection(Selection** Selection) {
  if (Selection == nullptr) return E_POINTER;
  *Selection = nullptr;
  try {
    *Selection = MakeComObject<ItemSelection>(app(), selection_).Detach();
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE Explorer::get_CurrentView(VARIANT* CurrentView) {
  if (CurrentView != nullptr) VariantInit(CurrentView);
  return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE Explorer::put_CurrentView(VARIANT) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE Explorer::get_Height(LONG*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE Explorer::put_Height(LONG) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE Explorer::get_Left(LONG*) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE Explorer::put_Left(LONG) { return E_NOTIMPL; }
HRESULT STDMETHODCALLTYPE Explorer::get_Panes(Panes** Panes) {
  if (Panes != nullptr) *Panes = nullptr;
  return E_NOTIMPL;
}

}  // namespace vantry::outlook
