// host_windows.h: the windows of the Outlook host: their class names, the
// control ID of a body editor, and how the explorer and inspector objects
// receive their windows' messages.
//
// An explorer's window tree:
//
//   frame           "rctrl_renwnd32"  (top level; IOleWindow::GetWindow)
//     list pane     "AfxWndW"
//       list        "SUPERGRID"       (the keyboard focus of the explorer)
//     reading pane  "AfxWndW"
//       editor      "RichEdit20A", ID 8224, read-only  (plain and rich text)
//       HTML view   "Internet Explorer_Server"          (HTML messages)
//
// From version 12 on the reading pane shows every message in Word instead:
// a "_WwG" in place of the editor, which the object model does not reach,
// and, from version 15 on, a second "_WwG" for an inline response.
//
// An inspector's frame holds a pane "AfxWndW" with the body editor: a
// "RichEdit20A" of ID 8224 for plain and rich text (editable for a composed
// item, read-only for a received one), an "Internet Explorer_Server" for HTML
// and a "_WwG" for Word. The body editor is never a direct child of a frame.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/winuser.h"

namespace vantry::outlook {

inline constexpr char kFrameClass[] = "rctrl_renwnd32";
inline constexpr char kPaneClass[] = "AfxWndW";
inline constexpr char kMessageListClass[] = "SUPERGRID";
inline constexpr char kHtmlViewClass[] = "Internet Explorer_Server";
inline constexpr char kWordEditorClass[] = "_WwG";
inline constexpr int kBodyEditorId = 8224;

// The object behind a host window: its procedure hands every message here
// first; an answer of true means handled, with *result the message's result.
class HostWindowHandler {
 public:
  virtual bool HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT* result) = 0;

 protected:
  ~HostWindowHandler() = default;
};

// Registers the host's window classes and "RichEdit20A" (once per process);
// false when one cannot be registered.
bool RegisterHostWindowClasses();

// A window of one of the host's classes (or "RichEdit20A", whose messages
// `handler` does not see), with the handler behind it; null on failure.
HWND CreateHostWindow(const char* class_name, const char* title, DWORD style, HWND parent, int id,
                      HostWindowHandler* handler);

// Text in and out of a rich edit control: plain text (CR LF lines) or, for
// `rtf`, RTF. Plain text that itself begins with "{\rtf" goes in encapsulated
// as RTF, so that it shows as the text it is.
void SetEditorText(HWND editor, std::u16string_view text);
void SetEditorRtf(HWND editor, std::string_view rtf);
std::u16string EditorText(HWND editor);

}  // namespace vantry::outlook
