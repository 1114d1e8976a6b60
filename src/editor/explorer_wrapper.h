// explorer_wrapper.h: ExplorerWrapper and AttachExplorer, the colouring of
// the reading pane of one of Outlook's main windows (an explorer).
//
// The wrapper watches the explorer's FolderSwitch and SelectionChange
// events. When the first selected item is a plain-text mail or post item
// that was not the last one seen, it starts a 500 ms timer on the explorer's
// frame window (subclassed for WM_TIMER); a new selection restarts it, and
// one without a plain-text item stops it. When the timer fires, the reading
// pane's body editor (FindBodyEditor) is coloured in place
// (QuoteSettings::ColourEditorWindow), so quickly moving through a list
// colours only the message the selection rests on.
//
// After AttachExplorer the wrapper owns itself, holding the explorer and a
// share of the settings; the explorer's Close detaches it (the frame's
// procedure restored, the events disconnected, the explorer released) and it
// goes once the event source lets go of it. An explorer has one wrapper
// however often it is offered (the add-in unloaded and loaded again);
// The module's count (module_lock.h) counts them.
//
//   AttachExplorer(explorer, settings);   // for each new explorer; the result is not needed
#pragma once

#include <memory>

#include "module/event_sink.h"
#include "module/window_subclass.h"
#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/outlook/msoutl.h"
#include "settings/quote_settings.h"

namespace vantry::editor {

// The delay between the last qualifying selection and the colouring.
inline constexpr UINT kReadingPaneDelayMs = 500;

// Creates the wrapper for the explorer. An explorer that has its wrapper
// already keeps it, which colours with these settings from now on: S_FALSE.
// On failure (the explorer has no window, its events cannot be connected,
// memory runs out) nothing stays attached and the HRESULT says why.
HRESULT AttachExplorer(_Explorer* explorer, std::shared_ptr<settings::QuoteSettings> settings);

class ExplorerWrapper final : public module::EventSink<ExplorerEvents>,
                              private module::WindowMessageHandler {
 public:
  ExplorerWrapper(_Explorer* explorer, std::shared_ptr<settings::QuoteSettings> settings);
  ~ExplorerWrapper() override;

  // The creation steps after construction; on failure the steps done are
  // undone.
  HRESULT Attach();
  // The settings it colours with from now on (those of the add-in loaded
  // last).
  void UseSettings(std::shared_ptr<settings::QuoteSettings> settings) {
    settings_ = std::move(settings);
  }

 private:
  void OnEvent(DISPID id) override;
  LRESULT OnWindowMessage(module::WindowSubclass& from, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam) override;

  // FolderSwitch and SelectionChange.
  void OnSelectionChange();
  // The EntryID of the first selected item if it is a plain-text mail or
  // post item, else empty. Raises HResultError.
  ComBstr SelectedPlainEntryId();
  // The wrapper's identity as its timer's ID.
  [[nodiscard]] UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }
  // Close.
  void Detach();

  ComPtr<_Explorer> explorer_;
  std::shared_ptr<settings::QuoteSettings> settings_;
  module::WindowSubclass frame_{this, 0};
  ComBstr last_entry_id_;
};

}  // namespace vantry::editor
