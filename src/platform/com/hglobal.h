// hglobal.h: global memory blocks (HGLOBAL), the memory that streams and
// data transfer hand around.
//
// A GMEM_FIXED block's handle is its address; a GMEM_MOVEABLE block is
// reached through GlobalLock, which counts locks, and GlobalUnlock. A
// moveable block of size 0 has no memory: GlobalLock gives NULL. Handles are
// checked: an unknown handle fails with ERROR_INVALID_HANDLE.
//
//   HGLOBAL h = GlobalAlloc(GHND, 16);     // moveable, zeroed
//   BYTE* p = static_cast<BYTE*>(GlobalLock(h));
//   ...
//   GlobalUnlock(h);
//   GlobalFree(h);                        // NULL on success
#pragma once

#include "platform/base/windef.h"

using HGLOBAL = HANDLE;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// NULL when memory runs out (ERROR_NOT_ENOUGH_MEMORY) or for unknown flags
// (ERROR_INVALID_PARAMETER).
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Resizes a block; with GMEM_ZEROINIT the new bytes are zero. A moveable
// block may move unless locked (then it fails); a fixed block moves only with
// GMEM_MOVEABLE in uFlags. Returns the (possibly new) handle or NULL.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// The block's address; a moveable block's lock count rises by one.
LPVOID GlobalLock(HGLOBAL hMem);
// Lowers the lock count. Nonzero while still locked; 0 when the count reached
// zero (last error NO_ERROR) or the block was not locked (ERROR_NOT_LOCKED).
BOOL GlobalUnlock(HGLOBAL hMem);
// The block's size in bytes; 0 for an unknown handle.
SIZE_T GlobalSize(HGLOBAL hMem);
// NULL on success; the handle itself when it is unknown.
HGLOBAL GlobalFree(HGLOBAL hMem);

inline constexpr DWORD ERROR_NOT_LOCKED = 158;
