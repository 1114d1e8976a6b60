// winreg.h: the registry functions the module uses, over the hive file of
// hive_store.h.
//
// Covered: the predefined keys HKEY_CLASSES_ROOT and HKEY_CURRENT_USER;
// RegOpenKeyExA, RegCreateKeyExA, RegQueryValueExA, RegSetValueExA,
// RegDeleteValueA, RegDeleteKeyA, RegDeleteTreeA, RegEnumKeyExA, RegCloseKey.
// Behaviour kept from the platform:
// - key and value names compare without regard to case (ASCII letters) and
//   keep the case they were created with;
// - a sub key path is names joined by backslashes; one trailing backslash is
//   accepted, an empty name inside the path or a leading backslash is
//   ERROR_BAD_PATHNAME; a NULL or empty sub key opens a new handle to the key
//   itself;
// - a missing key or value is ERROR_FILE_NOT_FOUND; a closed or unknown handle
//   ERROR_INVALID_HANDLE; a handle whose key was deleted ERROR_KEY_DELETED;
// - an operation that the handle's access mask does not allow (for example
//   RegSetValueExA on a key opened with KEY_READ) is ERROR_ACCESS_DENIED, and
//   so is RegDeleteKeyA on a key that has subkeys or on a predefined key;
// - values keep their exact bytes: string data is stored and returned as
//   given, with or without its terminating NUL, and REG_EXPAND_SZ is never
//   expanded;
// - RegQueryValueExA with a buffer too small returns ERROR_MORE_DATA and the
//   needed size in *lpcbData; with lpData NULL it returns the size only;
// - RegEnumKeyExA lists subkeys in case-insensitive name order and returns
//   ERROR_NO_MORE_ITEMS past the last one; a name buffer too small is
//   ERROR_MORE_DATA.
// Every change is written to the hive file before the call returns; a change
// that cannot be written (full disk, read-only folder) fails with
// ERROR_DISK_FULL, ERROR_ACCESS_DENIED or ERROR_WRITE_FAULT and leaves the
// registry as it was. Not supported: volatile keys (ERROR_CALL_NOT_IMPLEMENTED),
// security attributes and classes (ignored), last write times (always zero).
//
//   HKEY key;
//   if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Bellmoor\\Vantry\\", 0, KEY_READ,
//                     &key) == ERROR_SUCCESS) {
//     DWORD wrap = 0, size = sizeof wrap, type = 0;
//     RegQueryValueExA(key, "TextWrap", nullptr, &type, reinterpret_cast<LPBYTE>(&wrap), &size);
//     RegCloseKey(key);
//   }
#pragma once

#include "platform/base/last_error.h"
#include "platform/base/windef.h"

// The predefined keys (their documented handle values).
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;

// Access rights.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_READ = 0x20019;   // STANDARD_RIGHTS_READ | query | enumerate | notify
inline constexpr REGSAM KEY_WRITE = 0x20006;  // STANDARD_RIGHTS_WRITE | set value | create sub key
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

// RegCreateKeyExA options and dispositions.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0x0;
inline constexpr DWORD REG_OPTION_VOLATILE = 0x1;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                      PHKEY phkResult);

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass,
                        DWORD dwOptions, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);

LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                         LPBYTE lpData, LPDWORD lpcbData);

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                       const BYTE* lpData, DWORD cbData);

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);

// Deletes a key that has no subkeys (an empty lpSubKey names hKey itself).
LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);

// Deletes lpSubKey with everything under it; with lpSubKey NULL, deletes the
// values and subkeys of hKey and keeps hKey.
LSTATUS RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey);

LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                      LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                      PFILETIME lpftLastWriteTime);

LSTATUS RegCloseKey(HKEY hKey);
