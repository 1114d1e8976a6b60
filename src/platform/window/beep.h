// beep.h: MessageBeep, which here records the sound asked for instead of
// playing it, and Beeps, which reads the record.
//
//   MessageBeep(MB_SIMPLEBEEP);
//   vantry::window::TakeBeeps() == std::vector<UINT>{MB_SIMPLEBEEP};
#pragma once

#include <vector>

#include "platform/window/winuser.h"

// Records type (MB_SIMPLEBEEP for MessageBeep(-1), MB_OK, MB_ICON...) and
// answers TRUE.
BOOL MessageBeep(UINT type);

namespace vantry::window {

// The beeps of the calling thread since the last call, oldest first; the
// record is emptied.
std::vector<UINT> TakeBeeps();

}  // namespace vantry::window
