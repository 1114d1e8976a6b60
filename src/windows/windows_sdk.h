// windows_sdk.h: the Windows SDK as the module sees it in the Windows build,
// and the declarations mingw-w64's headers lack.
//
// In the Windows build every platform header that stands for part of the SDK
// ("platform/com/bstr.h", "platform/richedit/tom.h", ...) is replaced by a
// generated one that includes this file (src/windows/CMakeLists.txt lists
// them), so the module's sources read the same in both builds.
//
// What mingw-w64 10 lacks and is added here:
// - __uuidof for the Text Object Model interfaces, IRichEditOle and
//   IMAPIProp (their IIDs are declared but defined in no import library);
// - CLSID_JScript, the class of the system's JScript engine;
// - CP_UNICODE, the code page of UTF-16 text in EM_GETTEXTEX and EM_SETTEXTEX;
// - RegisterTypeLibForUser and UnRegisterTypeLibForUser (in oleaut32's import
//   library, not in its header).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

#include <windows.h>

#include <activscp.h>
#include <commctrl.h>
#include <mapidefs.h>
#include <mapitags.h>
#include <mapiutil.h>
#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>
#include <richedit.h>
#include <richole.h>
#include <tom.h>

__CRT_UUID_DECL(ITextDocument, 0x8CC497C0, 0xA1DF, 0x11CE, 0x80, 0x98, 0x00, 0xAA, 0x00, 0x47,
                0xBE, 0x5D)
__CRT_UUID_DECL(ITextSelection, 0x8CC497C1, 0xA1DF, 0x11CE, 0x80, 0x98, 0x00, 0xAA, 0x00, 0x47,
                0xBE, 0x5D)
__CRT_UUID_DECL(ITextRange, 0x8CC497C2, 0xA1DF, 0x11CE, 0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE,
                0x5D)
__CRT_UUID_DECL(ITextFont, 0x8CC497C3, 0xA1DF, 0x11CE, 0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE,
                0x5D)
__CRT_UUID_DECL(ITextPara, 0x8CC497C4, 0xA1DF, 0x11CE, 0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE,
                0x5D)
__CRT_UUID_DECL(IRichEditOle, 0x00020D00, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x00, 0x46)
__CRT_UUID_DECL(IMAPIProp, 0x00020303, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0x46)

// {F414C260-6AC0-11CF-B6D1-00AA00BBBB58}, ProgID "JScript".
inline constexpr CLSID CLSID_JScript = {
    0xF414C260, 0x6AC0, 0x11CF, {0xB6, 0xD1, 0x00, 0xAA, 0x00, 0xBB, 0xBB, 0x58}};

#ifndef CP_UNICODE
inline constexpr UINT CP_UNICODE = 1200;
#endif

// Per-user registration of a type library (oleaut32, Windows Vista and later).
extern "C" HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* ptlib, OLECHAR* szFullPath,
                                                  OLECHAR* szHelpDir);
extern "C" HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID libID, WORD wMajorVerNum,
                                                    WORD wMinorVerNum, LCID lcid,
                                                    SYSKIND syskind);
