#include "editor/explorer_wrapper.h"

#include <utility>

#include "editor/body_format.h"
#include "editor/find_body_editor.h"
#include "editor/sniff_body_format.h"
#include "module/late_bound.h"
#include "platform/com/com_variant.h"
#include "platform/com/hresult_error.h"
#include "platform/com/lcid.h"
#include "platform/com/var_number.h"
#include "platform/window/timer.h"

namespace vantry::editor {

using module::ItemLong;
using module::ItemText;

HRESULT AttachExplorer(_Explorer* explorer, std::shared_ptr<settings::QuoteSettings> settings) {
  return module::AttachNew<ExplorerWrapper>(explorer, std::move(settings));
}

// The explorer and the settings kept, the last entry ID empty; Attach does
// the rest.
ExplorerWrapper::ExplorerWrapper(_Explorer* explorer,
                                 std::shared_ptr<settings::QuoteSettings> settings)
    : explorer_(explorer), settings_(std::move(settings)) {}

ExplorerWrapper::~ExplorerWrapper() = default;

HRESULT ExplorerWrapper::Attach() {
  // The frame window first: without it there is nothing to time.
  HWND frame = nullptr;
  HRESULT hr = module::FrameWindowOf(explorer_.Get(), &frame);
  if (FAILED(hr)) {
    explorer_.Reset();
    return hr;
  }
  // Subclassed for WM_TIMER; the handle stays empty when that fails.
  frame_.Attach(frame);
  // Then the explorer's events.
  hr = Connect(explorer_.Get());
  if (FAILED(hr)) {
    frame_.Detach();
    explorer_.Reset();
    return hr;
  }
  Own(explorer_.Get());
  return S_OK;
}

void ExplorerWrapper::OnEvent(DISPID id) {
  switch (id) {
    case DISPID_ExplorerEvents_FolderSwitch:
    case DISPID_ExplorerEvents_SelectionChange:
      OnSelectionChange();
      break;
    case DISPID_ExplorerEvents_Close:
      Detach();
      break;
    default:
      break;
  }
}

ComBstr ExplorerWrapper::SelectedPlainEntryId() {
  // The selection, and nothing when it is empty.
  ComPtr<Selection> selection;
  ThrowIfFailed(explorer_->get_Selection(selection.GetAddressOf()));
  if (!selection) throw HResultError(E_POINTER);
  LONG count = 0;
  ThrowIfFailed(selection->get_Count(&count));
  if (count < 1) return {};
  // Its first item (the collection counts from 1).
  ComVariant first;
  V_VT(first.Get()) = VT_I4;
  V_I4(first.Get()) = 1;
  ComPtr<IDispatch> item;
  ThrowIfFailed(selection->Item(*first.Get(), item.GetAddressOf()));
  if (!item) throw HResultError(E_POINTER);
  // The item's body format, Plain unless the sniffer says otherwise.
  ComVariant format;
  V_VT(format.Get()) = VT_I4;
  V_I4(format.Get()) = static_cast<LONG>(BodyFormat::Plain);
  SniffBodyFormat(item.Get(), format.Get());
  const LONG item_class = ItemLong(item.Get(), DISPID_Item_Class);
  // Only a plain-text mail or post item gives its EntryID.
  const bool plain =
      format.vt() == VT_I4 && V_I4(format.Get()) == static_cast<LONG>(BodyFormat::Plain);
  if (plain && (item_class == olMail || item_class == olPost)) {
    return ItemText(item.Get(), DISPID_Item_EntryID);
  }
  return {};
}

void ExplorerWrapper::OnSelectionChange() {
  if (!explorer_) return;
  // A failing Outlook call ends the handler; the last entry ID stays.
  SilentBoundary([&] {
    ComBstr entry_id = SelectedPlainEntryId();
    HWND frame = frame_.hwnd();
    // A new plain-text item (re)starts the timer.
    if (entry_id.Length() > 0) {
      if (frame != nullptr &&
          VarBstrCmp(entry_id.Get(), last_entry_id_.Get(), LOCALE_USER_DEFAULT, 0) != VARCMP_EQ) {
        SetTimer(frame, TimerId(), kReadingPaneDelayMs, nullptr);
      }
    } else if (frame != nullptr) {
      // A selection without one stops a timer started for an earlier item,
      // which would otherwise colour (and rewrite the header of) whatever
      // the pane shows now.
      KillTimer(frame, TimerId());
    }
    // The item seen last (none after a selection without one): the same
    // item reported again does not restart the timer.
    last_entry_id_ = std::move(entry_id);
  });
}

LRESULT ExplorerWrapper::OnWindowMessage(module::WindowSubclass& from, HWND hwnd, UINT message,
                                         WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER || wParam != TimerId()) {
    return from.CallPrevious(hwnd, message, wParam, lParam);
  }
  ComPtr<ExplorerWrapper> keep(this);
  KillTimer(hwnd, TimerId());  // it fires once
  SilentBoundary([&] {
    if (HWND editor = FindBodyEditor(hwnd)) settings_->ColourEditorWindow(editor);
  });
  return 0;
}

void ExplorerWrapper::Detach() {
  if (!owned()) return;
  if (HWND frame = frame_.hwnd()) KillTimer(frame, TimerId());
  frame_.Detach();
  Disconnect(explorer_.Get());
  explorer_.Reset();
  last_entry_id_.Attach(nullptr);
  Disown();
}

}  // namespace vantry::editor
