// application.cc: the application's windows, items, commands and events.
#include "platform/outlook/application.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/outlook/item_class.h"
#include "platform/window/focus.h"

namespace vantry::outlook {
namespace {

// What every EntryID of this host starts with, before the item's number.
constexpr std::u16string_view kEntryIdStart =
    u"00000000"
    u"56414E545259484F53540000";
constexpr std::u16string_view kApplicationName = u"Outlook";

OlBodyFormat FormatOf(OlEditorType editor) {
  switch (editor) {
    case olEditorHTML:
    case olEditorWord:
      return olFormatHTML;
    case olEditorRTF:
      return olFormatRichText;
    case olEditorText:
      break;
  }
  return olFormatPlain;
}

// Closes the oldest window of the list until none is left, each Close
// taking its window out: no copy of the list, so a shutdown with no memory
// left still closes every window. A window still first after its Close
// (closed before, by a Close that failed half way) ends the walk.
template <typename Window, typename CloseOne>
void CloseEach(const std::vector<ComPtr<Window>>& windows, CloseOne close_one) {
  while (!windows.empty()) {
    const ComPtr<Window> window = windows.front();
    close_one(window.Get());
    if (!windows.empty() && windows.front() == window) return;
  }
}

}  // namespace

_Application* AsApplication(OutlookApplication* app) { return app; }

std::optional<OutlookCommand> CommandOfControl(std::u16string_view id_mso) {
  if (id_mso == kReplyCommand) return OutlookCommand::Reply;
  if (id_mso == kReplyAllCommand) return OutlookCommand::ReplyAll;
  if (id_mso == kForwardCommand) return OutlookCommand::Forward;
  if (id_mso == kNewItemCommand) return OutlookCommand::New;
  if (id_mso == kNewMailMessageCommand) return OutlookCommand::NewMail;
  return std::nullopt;
}

OutlookApplication::OutlookApplication(ApplicationOptions options)
    : WithEvents(DIID_ApplicationEvents),
      options_(std::move(options)),
      explorers_(MakeComObject<ExplorerCollection>(this)),
      inspectors_(MakeComObject<InspectorCollection>(this)),
      addins_(options_.errors),
      ribbons_(std::make_unique<RibbonHost>(options_.errors, MajorVersion())) {
  addins_.set_listener(this);
}

OutlookApplication::~OutlookApplication() { addins_.set_listener(nullptr); }

void OutlookApplication::set_version(std::u16string version) {
  options_.version = std::move(version);
  ribbons_ = std::make_unique<RibbonHost>(options_.errors, MajorVersion());
  word_.Reset();
}

word::WordApplication* OutlookApplication::word() {
  if (!word_) {
    word_ = MakeComObject<word::WordApplication>(std::u16string(options_.version, 0,
                                                                options_.version.find(u'.')) +
                                                 u".0");
  }
  return word_.Get();
}

void OutlookApplication::AddInConnected(std::u16string_view prog_id, IUnknown* object) {
  if (MajorVersion() >= kFirstInspectorRibbonVersion) {
    ribbons_->Connected(std::u16string(prog_id), object);
  }
}

void OutlookApplication::AddInDisconnected(std::u16string_view prog_id) {
  ribbons_->Disconnected(prog_id);
}

unsigned OutlookApplication::MajorVersion() const {
  unsigned major = 0;
  for (char16_t c : options_.version) {
    if (c < u'0' || c > u'9' || major > 100000) break;
    major = major * 10 + (c - u'0');
  }
  return major;
}

std::u16string OutlookApplication::NextEntryId() {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llX", next_entry_id_++);
  std::u16string id(kEntryIdStart);
  for (const char* d = digits; *d != '\0'; ++d) id += static_cast<char16_t>(*d);
  return id;
}

ComPtr<OutlookItem> OutlookApplication::MakeItem(MailMessage message, ItemOrigin origin,
                                                 OlBodyFormat format) {
  std::u16string entry_id = origin == ItemOrigin::Received ? NextEntryId() : std::u16string();
  return MakeComObject<OutlookItem>(this, std::move(message), origin, format, std::move(entry_id));
}

ComPtr<Folder> OutlookApplication::MakeFolder(std::u16string name, OlItemType default_item_type,
                                              std::vector<MailMessage> messages) {
  ComPtr<Folder> folder =
      MakeComObject<Folder>(this, std::move(name), default_item_type, NextEntryId());
  folder->Reserve(messages.size());
  for (MailMessage& message : messages) {
    folder->Add(MakeItem(std::move(message), ItemOrigin::Received));
  }
  return folder;
}

ComPtr<Explorer> OutlookApplication::OpenExplorer(ComPtr<Folder> folder,
                                                  const ExplorerOptions& options) {
  ComPtr<Explorer> explorer = MakeComObject<Explorer>(this, std::move(folder), options);
  explorers_->Opened(explorer);
  explorer->Show();
  return explorer;
}

HRESULT OutlookApplication::InspectorFor(OutlookItem* item, ComPtr<Inspector>* inspector) {
  if (item == nullptr || inspector == nullptr) return E_POINTER;
  if (Inspector* shown = item->inspector()) {
    *inspector = shown;
    return S_OK;
  }
  try {
    OlEditorType editor = olEditorText;
    switch (item->body_format()) {
      case olFormatHTML:
        editor = olEditorHTML;
        break;
      case olFormatRichText:
        editor = olEditorRTF;
        break;
      default:
        break;
    }
    if (MajorVersion() >= kFirstInspectorRibbonVersion) {
      editor = olEditorWord;  // Outlook 2007 and later edit every item in Word
    } else if (item->origin() == ItemOrigin::Composed) {
      if (MajorVersion() < 10 && editor == olEditorText) {
        editor = olEditorRTF;
      } else if (options_.compose_editor == olEditorWord) {
        editor = olEditorWord;  // Word edits messages of every format
      } else if (editor == olEditorText) {
        editor = options_.compose_editor;
      }
    }
    *inspector = MakeComObject<Inspector>(this, ComPtr<OutlookItem>(item), editor);
    if ((*inspector)->frame() == nullptr) return E_FAIL;
    inspectors_->Opened(*inspector);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT OutlookApplication::DisplayItem(OutlookItem* item) {
  if (item != nullptr && item->inline_explorer() != nullptr) {
    return item->inline_explorer()->PopOutInlineResponse();
  }
  ComPtr<Inspector> inspector;
  HRESULT hr = InspectorFor(item, &inspector);
  if (FAILED(hr)) return hr;
  inspector->Show();
  return S_OK;
}

void OutlookApplication::Activated(Window window) {
  Forget(window.explorer ? static_cast<const void*>(window.explorer.Get())
                         : static_cast<const void*>(window.inspector.Get()));
  activation_order_.push_back(std::move(window));
}

void OutlookApplication::Activated(Explorer* explorer) {
  Activated(Window{ComPtr<Explorer>(explorer), nullptr});
}

void OutlookApplication::Activated(Inspector* inspector) {
  Activated(Window{nullptr, ComPtr<Inspector>(inspector)});
}

void OutlookApplication::Forget(const void* window) {
  activation_order_.erase(std::remove_if(activation_order_.begin(), activation_order_.end(),
                                         [window](const Window& w) {
                                           return w.explorer.Get() == window ||
                                                  w.inspector.Get() == window;
                                         }),
                          activation_order_.end());
}

void OutlookApplication::FocusActiveWindow() const {
  if (activation_order_.empty()) return;
  const Window& active = activation_order_.back();
  if (active.explorer) {
    SetFocus(active.explorer->message_list());
  } else {
    SetFocus(active.inspector->editor_window() != nullptr ? active.inspector->editor_window()
                                                          : active.inspector->frame());
  }
}

void OutlookApplication::Closed(Explorer* explorer) {
  ComPtr<Explorer> keep(explorer);
  explorers_->Closed(explorer);
  Forget(explorer);
  FocusActiveWindow();
}

void OutlookApplication::Closed(Inspector* inspector) {
  ComPtr<Inspector> keep(inspector);
  inspectors_->Closed(inspector);
  Forget(inspector);
  FocusActiveWindow();
}

ComPtr<IDispatch> OutlookApplication::ActiveWindowObject() const {
  if (activation_order_.empty()) return nullptr;
  const Window& active = activation_order_.back();
  if (active.explorer) return ComPtr<IDispatch>(static_cast<_Explorer*>(active.explorer.Get()));
  return ComPtr<IDispatch>(static_cast<_Inspector*>(active.inspector.Get()));
}

ComPtr<Explorer> OutlookApplication::ActiveExplorerObject() const {
  for (auto it = activation_order_.rbegin(); it != activation_order_.rend(); ++it) {
    if (it->explorer) return it->explorer;
  }
  return nullptr;
}

void OutlookApplication::CloseAllWindows() {
  CloseEach(inspectors_->windows(), [](Inspector* inspector) { inspector->Close(olDiscard); });
  CloseEach(explorers_->windows(), [](Explorer* explorer) { explorer->Close(); });
}

ComPtr<OutlookItem> OutlookApplication::ActiveItem() const {
  if (activation_order_.empty()) return nullptr;
  const Window& active = activation_order_.back();
  if (active.inspector) return ComPtr<OutlookItem>(active.inspector->item());
  const std::vector<ComPtr<OutlookItem>>& selected = active.explorer->selected();
  return selected.empty() ? nullptr : selected.front();
}

void OutlookApplication::Respond(ResponseAction action) {
  const ComPtr<OutlookItem> original = ActiveItem();
  if (!original || original->origin() != ItemOrigin::Received) return;
  // A draft that was never sent answers nobody; it can still be forwarded.
  if (!original->sent() && action != ResponseAction::Forward) return;
  // The window is taken before the event: a sink may open another.
  const ComPtr<Explorer> inline_in =
      MajorVersion() >= kFirstInlineResponseVersion && options_.inline_responses && !activation_order_.empty()
          ? activation_order_.back().explorer
          : nullptr;
  ComPtr<OutlookItem> response;
  if (original->Respond(action, ResponseQuoting::Styled, &response) != S_OK) return;
  response->set_made_by_outlook();
  if (inline_in && !inline_in->closed()) {
    inline_in->ShowInlineResponse(std::move(response));
  } else {
    DisplayItem(response.Get());
  }
}

void OutlookApplication::NewItem(OlItemType type) {
  MailMessage message;
  message.message_class = std::u16string(MessageClassOf(type));
  ComPtr<OutlookItem> item =
      MakeItem(std::move(message), ItemOrigin::Composed, FormatOf(options_.compose_editor));
  item->set_made_by_outlook();
  DisplayItem(item.Get());
}

void OutlookApplication::RunCommand(OutlookCommand command) {
  try {
    switch (command) {
      case OutlookCommand::New: {
        OlItemType type = olMailItem;
        if (!activation_order_.empty() && activation_order_.back().explorer) {
          if (Folder* folder = activation_order_.back().explorer->folder()) {
            type = folder->default_item_type();
          }
        }
        NewItem(type);
        break;
      }
      case OutlookCommand::NewMail:
        NewItem(olMailItem);
        break;
      case OutlookCommand::Reply:
        Respond(ResponseAction::Reply);
        break;
      case OutlookCommand::ReplyAll:
        Respond(ResponseAction::ReplyAll);
        break;
      case OutlookCommand::Forward:
        Respond(ResponseAction::Forward);
        break;
    }
  } catch (const std::bad_alloc&) {
    // A command that cannot be carried out does nothing, as Outlook would.
  }
}

OptionsDialog OutlookApplication::OpenOptionsDialog() {
  ComPtr<OutlookApplication> keep(this);
  ComPtr<PropertyPageCollection> pages = MakeComObject<PropertyPageCollection>(this);
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_DISPATCH;
  V_DISPATCH(&argument) = static_cast<PropertyPages*>(pages.Get());
  DISPPARAMS params{&argument, nullptr, 1, 0};
  events_.InvokeEach(DISPID_ApplicationEvents_OptionsPagesAdd, &params);
  std::vector<OptionsDialog::Tab> tabs;
  for (const PropertyPageCollection::Page& page : pages->pages()) {
    tabs.push_back({page.title, page.page, MakeComObject<OptionsPageSite>(this, page.page)});
  }
  return OptionsDialog(std::move(tabs));
}

void OutlookApplication::Shutdown() {
  if (shut_down_) return;
  ComPtr<OutlookApplication> keep(this);
  shut_down_ = true;
  CloseAllWindows();
  events_.InvokeEach(DISPID_ApplicationEvents_Quit, nullptr);
  addins_.Shutdown();
  events_.UnadviseAll();
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Application(_Application** Application) {
  return ReturnObject(ComPtr<_Application>(this), Application);
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Class(OlObjectClass* Class) {
  if (Class == nullptr) return E_POINTER;
  *Class = olApplication;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Session(_NameSpace** Session) {
  if (Session != nullptr) *Session = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Parent(IDispatch** Parent) {
  if (Parent == nullptr) return E_POINTER;
  *Parent = nullptr;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Assistant(Assistant** Assistant) {
  if (Assistant != nullptr) *Assistant = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Name(BSTR* Name) {
  return ReturnBstr(kApplicationName, Name);
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Version(BSTR* Version) {
  return ReturnBstr(options_.version, Version);
}

HRESULT STDMETHODCALLTYPE OutlookApplication::ActiveExplorer(_Explorer** ActiveExplorer) {
  return ReturnObject(ActiveExplorerObject(), ActiveExplorer);
}

HRESULT STDMETHODCALLTYPE OutlookApplication::ActiveInspector(_Inspector** ActiveInspector) {
  if (ActiveInspector == nullptr) return E_POINTER;
  *ActiveInspector = nullptr;
  for (auto it = activation_order_.rbegin(); it != activation_order_.rend(); ++it) {
    if (it->inspector) return ReturnObject(it->inspector, ActiveInspector);
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::CreateItem(OlItemType ItemType, IDispatch** Item) {
  if (Item == nullptr) return E_POINTER;
  *Item = nullptr;
  if (ItemType < olMailItem || ItemType > olDistributionListItem) return E_INVALIDARG;
  try {
    MailMessage message;
    message.message_class = std::u16string(MessageClassOf(ItemType));
    *Item = MakeItem(std::move(message), ItemOrigin::Composed, FormatOf(options_.compose_editor))
                .Detach();
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE OutlookApplication::CreateItemFromTemplate(BSTR, VARIANT,
                                                                     IDispatch** Item) {
  if (Item != nullptr) *Item = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::CreateObject(BSTR, IDispatch** Object) {
  if (Object != nullptr) *Object = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::GetNamespace(BSTR, _NameSpace** NameSpace) {
  if (NameSpace != nullptr) *NameSpace = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::Quit() {
  Shutdown();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_COMAddIns(COMAddIns** COMAddIns) {
  if (COMAddIns != nullptr) *COMAddIns = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Explorers(_Explorers** Explorers) {
  return ReturnObject(explorers_, Explorers);
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_Inspectors(_Inspectors** Inspectors) {
  return ReturnObject(inspectors_, Inspectors);
}

HRESULT STDMETHODCALLTYPE
OutlookApplication::get_LanguageSettings(LanguageSettings** LanguageSettings) {
  if (LanguageSettings != nullptr) *LanguageSettings = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_ProductCode(BSTR* ProductCode) {
  if (ProductCode != nullptr) *ProductCode = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::get_AnswerWizard(AnswerWizard** AnswerWizard) {
  if (AnswerWizard != nullptr) *AnswerWizard = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE
OutlookApplication::get_FeatureInstall(MsoFeatureInstall* FeatureInstall) {
  if (FeatureInstall == nullptr) return E_POINTER;
  *FeatureInstall = msoFeatureInstallNone;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::put_FeatureInstall(MsoFeatureInstall) {
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookApplication::ActiveWindow(IDispatch** ActiveWindow) {
  return ReturnObject(ActiveWindowObject(), ActiveWindow);
}

}  // namespace vantry::outlook
