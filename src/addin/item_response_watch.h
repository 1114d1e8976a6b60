// item_response_watch.h: ItemResponseWatch, the Reply, ReplyAll and Forward
// events of the items a user can answer (Outlook 2007 and later), so that
// every way of replying reaches the add-in, however Outlook started it: a
// ribbon button, a shortcut, the reading pane's own buttons.
//
// Outlook raises an item's Reply(Response, Cancel), ReplyAll and
// Forward(Forward, Cancel) when the action is chosen or the method called,
// after it made its response and before it shows it; Cancel drops the
// response. The watch holds a sink on the first selected item of every
// explorer (moved to the new one at each SelectionChange and FolderSwitch)
// and on the item of every inspector, until the window's Close, and hands
// each event to its handler with the item, the action and Cancel.
//
// Windows are added once (Add answers S_FALSE for one watched already); a
// window that closed is dropped at a later Add, never while its handler
// runs, since the event may have come through one of its sinks.
//
//   ItemResponseWatch responses([this](IDispatch* item, quote::ReplyAction action,
//                                      VARIANT_BOOL* cancel) { ... });
//   responses.Add(explorer);        // at connection, NewExplorer, NewInspector
//   responses.Clear();              // OnDisconnection, final release
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "quote/reply_action.h"

namespace vantry::addin {

class ItemResponseWatch {
 public:
  // Called for each event; it must not raise. Cancel points at the event's
  // own flag.
  using Handler =
      std::function<void(IDispatch* item, quote::ReplyAction action, VARIANT_BOOL* cancel)>;

  explicit ItemResponseWatch(Handler handler);
  ItemResponseWatch(const ItemResponseWatch&) = delete;
  ItemResponseWatch& operator=(const ItemResponseWatch&) = delete;
  ~ItemResponseWatch();

  // Watches an explorer or an inspector (E_NOINTERFACE for anything else);
  // on failure nothing of the window stays connected and the HRESULT says
  // why. Raises std::bad_alloc.
  HRESULT Add(IUnknown* window);
  // Every window and item let go, their sinks disconnected.
  void Clear();

  // How many items are watched, for tests.
  [[nodiscard]] std::size_t WatchedItems() const;

 private:
  class Window;
  Handler handler_;
  std::vector<std::unique_ptr<Window>> windows_;
  int handling_ = 0;
};

}  // namespace vantry::addin
