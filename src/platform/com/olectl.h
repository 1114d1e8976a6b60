// olectl.h: what ActiveX controls and their containers share besides the
// interfaces: the reflected messages a control framework sends back to the
// control that caused them (OCM_), and the OLE miscellaneous status bits
// (OLEMISC_) a control declares.
#pragma once

#include "platform/window/winuser.h"

// A parent reflects a control's notification to the control itself as
// OCM__BASE plus the original message.
inline constexpr UINT OCM__BASE = WM_USER + 0x1C00;
inline constexpr UINT OCM_COMMAND = OCM__BASE + WM_COMMAND;
inline constexpr UINT OCM_DRAWITEM = OCM__BASE + WM_DRAWITEM;
inline constexpr UINT OCM_MEASUREITEM = OCM__BASE + WM_MEASUREITEM;
inline constexpr UINT OCM_NOTIFY = OCM__BASE + WM_NOTIFY;
