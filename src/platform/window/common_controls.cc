// InitCommonControlsEx: registers the up-down and tab classes.
#include "platform/window/commctrl.h"
#include "platform/window/common_controls.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  if (init == nullptr || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  bool registered = true;
  if ((init->dwICC & ICC_UPDOWN_CLASS) != 0) {
    registered = vantry::window::detail::RegisterUpDownClass() && registered;
  }
  if ((init->dwICC & ICC_TAB_CLASSES) != 0) {
    registered = vantry::window::detail::RegisterTabClass() && registered;
  }
  return registered ? TRUE : FALSE;
}

void InitCommonControls() {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
}
