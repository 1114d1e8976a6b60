// rect.h: the rectangle helpers SetRect, SetRectEmpty, InflateRect,
// IntersectRect, PtInRect, IsRectEmpty and EqualRect, as the platform
// documents them. A rectangle includes its left and top edges
// and excludes its right and bottom ones.
#pragma once

#include "platform/base/windef.h"

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL InflateRect(LPRECT rect, int dx, int dy);
// FALSE, with an empty destination, when the two do not overlap.
BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT point);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
