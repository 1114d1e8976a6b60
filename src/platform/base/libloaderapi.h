// libloaderapi.h: modules and their resources: GetModuleHandleExA,
// GetModuleFileNameA, FindResourceA, LoadResource, LockResource and
// SizeofResource, with the resource types (RT_) and MAKEINTRESOURCEA.
//
// A module's handle is the address it is loaded at, as on Windows, so
// GetModuleHandleExA with GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS names the
// shared object (or program) that holds the address, and GetModuleFileNameA
// gives that object's full path. Only that form is supported; a module name
// fails with ERROR_MOD_NOT_FOUND.
//
// Windows keeps a module's resources in a section of its file. Here a module
// hands them to the layer when it is loaded (RegisterModuleResource, the
// stand-in for that section) and takes them back when it is unloaded.
// Resources are named by a number (MAKEINTRESOURCEA) or a string, which
// compares without regard to case; the bytes are the module's own and are
// never copied.
//
//   HMODULE module = nullptr;
//   GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
//                          GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
//                      reinterpret_cast<LPCSTR>(&SomeFunction), &module);
//   HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(111), RT_DIALOG);
//   const void* bytes = LockResource(LoadResource(module, found));
#pragma once

#include <cstddef>

#include "platform/base/last_error.h"
#include "platform/base/windef.h"

using HGLOBAL = HANDLE;

inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_PIN = 0x00000001;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x00000002;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x00000004;

inline constexpr DWORD MAX_PATH = 260;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// A resource name or type given as a number.
inline LPSTR MAKEINTRESOURCEA(WORD id) {
  return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(id));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
  return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

// Resource types.
inline const LPCSTR RT_CURSOR = MAKEINTRESOURCEA(1);
inline const LPCSTR RT_BITMAP = MAKEINTRESOURCEA(2);
inline const LPCSTR RT_ICON = MAKEINTRESOURCEA(3);
inline const LPCSTR RT_MENU = MAKEINTRESOURCEA(4);
inline const LPCSTR RT_DIALOG = MAKEINTRESOURCEA(5);
inline const LPCSTR RT_STRING = MAKEINTRESOURCEA(6);
inline const LPCSTR RT_GROUP_ICON = MAKEINTRESOURCEA(14);

// FROM_ADDRESS (with or without UNCHANGED_REFCOUNT, which changes nothing
// here): the module holding the address. FALSE with ERROR_INVALID_PARAMETER
// for a null out pointer, ERROR_MOD_NOT_FOUND for an address that no module
// holds or for a lookup by name.
BOOL GetModuleHandleExA(DWORD flags, LPCSTR moduleName, HMODULE* module);

// Copies the module's full path into `filename` and answers its length
// without the NUL. A path that does not fit is cut to size - 1 characters
// and NUL-terminated; the answer is then `size`, with
// ERROR_INSUFFICIENT_BUFFER. 0 with ERROR_MOD_NOT_FOUND for a handle that
// names no loaded module (a null handle included: the program's own path is
// not given here).
DWORD GetModuleFileNameA(HMODULE module, LPSTR filename, DWORD size);

// NULL with ERROR_RESOURCE_TYPE_NOT_FOUND when the module has no resource of
// the type, ERROR_RESOURCE_NAME_NOT_FOUND when none of that type has the
// name, ERROR_MOD_NOT_FOUND for a null module.
HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type);
// The resource's bytes (HGLOBAL as on Windows, a pointer here); NULL with
// ERROR_RESOURCE_DATA_NOT_FOUND for a handle FindResourceA did not give.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);

namespace vantry::base {

// Gives the layer one resource of a module; a second registration of the
// same module, type and name replaces the first. `data` must stay valid until
// UnregisterModuleResources.
void RegisterModuleResource(HMODULE module, LPCSTR type, LPCSTR name, const void* data,
                            std::size_t size);

// Forgets every resource of the module (when it is unloaded).
void UnregisterModuleResources(HMODULE module);

}  // namespace vantry::base
