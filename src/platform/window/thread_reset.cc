#include "platform/window/thread_reset.h"

#include "platform/window/beep.h"
#include "platform/window/focus.h"
#include "platform/window/hook.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/timer.h"
#include "platform/window/window.h"

namespace vantry::window {

void ResetThreadWindowState() {
  RemoveAllHooks();
  RefuseHooks(0);
  DestroyAllWindows();
  SetFocus(nullptr);
  ClearMessageQueue();
  ResetTimers();
  ResetKeyboard();
  TakeBeeps();
}

}  // namespace vantry::window
