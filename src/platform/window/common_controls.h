// common_controls.h: the common control classes (internal to
// src/platform/window; commctrl.h describes them).
#pragma once

namespace vantry::window::detail {

bool RegisterUpDownClass();
bool RegisterTabClass();

}  // namespace vantry::window::detail
