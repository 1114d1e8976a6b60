// window_class.h: the window class registry: RegisterClassA, RegisterClassExA,
// UnregisterClassA and GetClassInfoExA.
//
// A class ties a name to a window procedure and the number of extra bytes each
// of its windows carries (cbWndExtra, read and written with the nonnegative
// indexes of GetWindowLongPtrA). Class names compare without regard to case.
// The registry is one for the process: a class registered on one thread can be
// created on any thread. Unlike Windows, a class is not scoped by the module
// instance that registers it: a second registration of the same name fails
// with ERROR_CLASS_ALREADY_EXISTS whatever hInstance it names.
//
//   WNDCLASSA wc = {};
//   wc.lpfnWndProc = EditorProc;
//   wc.cbWndExtra = sizeof(LONG_PTR);
//   wc.lpszClassName = "RichEdit20A";
//   RegisterClassA(&wc);
#pragma once

#include "platform/window/winuser.h"

// Registers a class; returns its atom, or 0 with the last error set:
// ERROR_INVALID_PARAMETER for a null structure, a missing procedure or name,
// negative or oversized extra-byte counts (above kMaxWindowExtraBytes) or a
// wrong cbSize, ERROR_CLASS_ALREADY_EXISTS for a name already registered.
ATOM RegisterClassA(const WNDCLASSA* wndClass);
ATOM RegisterClassExA(const WNDCLASSEXA* wndClass);

// Removes a class (by name or atom). FALSE with ERROR_CLASS_DOES_NOT_EXIST for
// an unknown class and ERROR_CLASS_HAS_WINDOWS while windows of it exist.
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// Fills wndClass with the class's registration (cbSize must be set); FALSE
// with ERROR_CLASS_DOES_NOT_EXIST for an unknown class.
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* wndClass);

namespace vantry::window {

// The largest cbClsExtra or cbWndExtra a class may ask for.
inline constexpr int kMaxWindowExtraBytes = 4096;

}  // namespace vantry::window
