// icon.h: icons from a module's resources: LoadImageA and LoadIconA for
// IMAGE_ICON, DestroyIcon and DrawIconEx.
//
// An icon is found as on Windows: the RT_GROUP_ICON resource of that name
// lists the sizes the module has (GRPICONDIR), and the entry that matches the
// size asked for, or the first one, is taken, and its RT_ICON image is kept
// (it is not rasterised when drawn). An icon records its size and its
// resource name; DrawIconEx records it (recording.h), and IconImage gives
// its pixels to whoever shows a recording.
//
//   HICON icon = LoadIconA(module, MAKEINTRESOURCEA(201));   // 32 by 32
#pragma once

#include <vector>

#include "platform/gdi/wingdi.h"

// cx, cy 0 with LR_DEFAULTSIZE: the system size (32 by 32); 0 without it:
// the resource's own size. NULL with ERROR_RESOURCE_TYPE_NOT_FOUND or
// ERROR_RESOURCE_NAME_NOT_FOUND when the module has no such group, and
// ERROR_INVALID_PARAMETER for a type other than IMAGE_ICON or a damaged
// group.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
// The system size; the icon is shared (LR_SHARED) and must not be destroyed.
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// FALSE for a shared icon or one that is not an icon.
BOOL DestroyIcon(HICON icon);

// cx, cy 0: the icon's own size (with DI_DEFAULTSIZE: the system size).
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background,
                UINT flags);

namespace vantry::gdi {

// The icon's size; {0, 0} for a handle that is not an icon.
SIZE IconSize(HICON icon);

// An icon's pixels, the top row first, each 0xAARRGGBB (alpha 0 is clear).
struct IconPixels {
  LONG width = 0;
  LONG height = 0;
  std::vector<DWORD> argb;
};
// The pixels of the icon's image: a 32-bit image with alpha, or a 24- or
// 32-bit one and its mask; empty for another format (paletted, PNG) or a
// handle that is not an icon.
IconPixels IconImage(HICON icon);

}  // namespace vantry::gdi
