#include "addin/item_response_watch.h"

#include <algorithm>
#include <optional>

#include "module/late_bound.h"
#include "module/outlook_event_sink.h"
#include "platform/com/hresult_error.h"
#include "platform/outlook/msoutl.h"

namespace vantry::addin {

using module::LongArgument;

namespace {

std::optional<quote::ReplyAction> ActionOf(DISPID id) {
  switch (id) {
    case DISPID_ItemEvents_Reply:
      return quote::ReplyAction::Reply;
    case DISPID_ItemEvents_ReplyAll:
      return quote::ReplyAction::ReplyAll;
    case DISPID_ItemEvents_Forward:
      return quote::ReplyAction::Forward;
    default:
      return std::nullopt;
  }
}

}  // namespace

class ItemResponseWatch::Window {
 public:
  explicit Window(ItemResponseWatch* owner)
      : owner_(owner),
        explorer_events_([this](DISPID id, DISPPARAMS*) { OnWindowEvent(id); }),
        inspector_events_([this](DISPID id, DISPPARAMS*) { OnWindowEvent(id); }),
        item_events_([this](DISPID id, DISPPARAMS* params) { OnItemEvent(id, params); }) {}
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { Release(); }

  HRESULT Connect(IUnknown* window) {
    identity_ = IdentityOf(window);
    window->QueryInterface(UuidOf<_Explorer>(), reinterpret_cast<void**>(explorer_.GetAddressOf()));
    if (!explorer_) {
      window->QueryInterface(UuidOf<_Inspector>(),
                             reinterpret_cast<void**>(inspector_.GetAddressOf()));
    }
    if (!explorer_ && !inspector_) return E_NOINTERFACE;
    const HRESULT hr = explorer_ ? explorer_events_.Connect(explorer_.Get())
                                 : inspector_events_.Connect(inspector_.Get());
    if (FAILED(hr)) return hr;
    WatchCurrentItem();
    return S_OK;
  }

  void Release() {
    WatchItem(nullptr);
    if (explorer_) explorer_events_.Disconnect(explorer_.Get());
    if (inspector_) inspector_events_.Disconnect(inspector_.Get());
    explorer_.Reset();
    inspector_.Reset();
    closed_ = true;
  }

  [[nodiscard]] bool Shows(IUnknown* window) const {
    return !closed_ && identity_ && IdentityOf(window) == identity_;
  }
  [[nodiscard]] bool closed() const { return closed_; }
  [[nodiscard]] bool watching() const { return item_events_.connected(); }

 private:
  // The window's item now: an explorer's first selected, an inspector's.
  void WatchCurrentItem() {
    SilentBoundary([&] {
      ComPtr<IDispatch> item;
      if (explorer_) {
        ComPtr<Selection> selection;
        ThrowIfFailed(explorer_->get_Selection(selection.GetAddressOf()));
        LONG count = 0;
        if (selection) ThrowIfFailed(selection->get_Count(&count));
        if (count >= 1) ThrowIfFailed(selection->Item(LongArgument(1), item.GetAddressOf()));
      } else if (inspector_) {
        ThrowIfFailed(inspector_->get_CurrentItem(item.GetAddressOf()));
      }
      WatchItem(item.Get());
    });
  }

  void WatchItem(IDispatch* item) {
    const ComPtr<IUnknown> identity = IdentityOf(item);
    if (identity && identity == item_identity_ && item_events_.connected()) return;
    if (item_) item_events_.Disconnect(item_.Get());
    item_.Reset();
    item_identity_.Reset();
    // An item that is no source of ItemEvents is left to Outlook.
    if (item != nullptr && SUCCEEDED(item_events_.Connect(item))) {
      item_ = ComPtr<IDispatch>(item);
      item_identity_ = identity;
    }
  }

  void OnWindowEvent(DISPID id) {
    if (id == DISPID_ExplorerEvents_SelectionChange || id == DISPID_ExplorerEvents_FolderSwitch) {
      if (explorer_) WatchCurrentItem();
    } else if (id == DISPID_ExplorerEvents_Close) {
      Release();
    }
  }

  void OnItemEvent(DISPID id, DISPPARAMS* params) {
    const std::optional<quote::ReplyAction> action = ActionOf(id);
    if (!action || !item_ || params == nullptr || params->cArgs != 2 || params->rgvarg == nullptr) {
      return;
    }
    // Last to first: Cancel, then the response.
    VARIANT& cancel = params->rgvarg[0];
    if (cancel.vt != (VT_BYREF | VT_BOOL) || cancel.pboolVal == nullptr) return;
    const ComPtr<IDispatch> item = item_;
    ++owner_->handling_;
    owner_->handler_(item.Get(), *action, cancel.pboolVal);
    --owner_->handling_;
  }

  ItemResponseWatch* owner_;
  module::OutlookEventSink<ExplorerEvents> explorer_events_;
  module::OutlookEventSink<InspectorEvents> inspector_events_;
  module::OutlookEventSink<ItemEvents> item_events_;
  ComPtr<IUnknown> identity_;
  ComPtr<_Explorer> explorer_;
  ComPtr<_Inspector> inspector_;
  ComPtr<IDispatch> item_;
  ComPtr<IUnknown> item_identity_;
  bool closed_ = false;
};

ItemResponseWatch::ItemResponseWatch(Handler handler) : handler_(std::move(handler)) {}

ItemResponseWatch::~ItemResponseWatch() { Clear(); }

HRESULT ItemResponseWatch::Add(IUnknown* window) {
  if (window == nullptr) return E_POINTER;
  if (handling_ == 0) {
    std::erase_if(windows_, [](const std::unique_ptr<Window>& w) { return w->closed(); });
  }
  for (const std::unique_ptr<Window>& watched : windows_) {
    if (watched->Shows(window)) return S_FALSE;
  }
  auto added = std::make_unique<Window>(this);
  const HRESULT hr = added->Connect(window);
  if (FAILED(hr)) return hr;
  windows_.push_back(std::move(added));
  return S_OK;
}

void ItemResponseWatch::Clear() {
  for (const std::unique_ptr<Window>& window : windows_) window->Release();
  if (handling_ == 0) windows_.clear();
}

std::size_t ItemResponseWatch::WatchedItems() const {
  return static_cast<std::size_t>(
      std::count_if(windows_.begin(), windows_.end(),
                    [](const std::unique_ptr<Window>& w) { return w->watching(); }));
}

}  // namespace vantry::addin
