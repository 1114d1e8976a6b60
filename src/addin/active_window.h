// active_window.h: the Outlook window the user works in, as the compose
// actions and the shortcuts look at it.
//
//   ActiveWindow window = GetActiveWindow(application);
//   if (window.explorer && !FolderHoldsMail(window.explorer.Get())) ...   // a calendar, say
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/outlook/msoutl.h"

namespace vantry::addin {

// At most one of the two is set; neither when Outlook has no active window
// or one that is neither an explorer nor an inspector.
struct ActiveWindow {
  ComPtr<_Explorer> explorer;
  ComPtr<_Inspector> inspector;
};

// The application's ActiveWindow, queried for _Explorer, then _Inspector.
// Raises HResultError when ActiveWindow fails.
ActiveWindow GetActiveWindow(_Application* application);

// Whether the explorer's CurrentFolder holds mail (DefaultItemType 0) or
// post items (6). Raises HResultError when an Outlook call fails.
bool FolderHoldsMail(_Explorer* explorer);

}  // namespace vantry::addin
