// mapi_library.h: WrapCompressedRTFStream, the one MAPI function the format
// sniffer calls, found at its first use instead of imported.
//
// On Windows it is ordinal 185 of the MAPI library, as MAPI exports it (a
// library without that ordinal is asked for the name): the mapi32.dll the
// process has loaded (Outlook's), else the system's. Vantry.dll imports
// nothing from MAPI, so it loads wherever MAPI is missing or exports the
// function some other way; the function is then not found (null), and the
// sniffer counts the body as plain text. Here it is the platform's own.
//
//   if (const WrapCompressedRtfStreamFunction wrap = FindWrapCompressedRtfStream())
//     hr = wrap(compressed, 0, rtf.GetAddressOf());
#pragma once

#include "platform/com/stream.h"

namespace vantry::editor {

using WrapCompressedRtfStreamFunction = HRESULT(STDAPICALLTYPE*)(LPSTREAM, ULONG, LPSTREAM*);

// The function, or null when the MAPI library or the function is missing.
// Looked up once; later calls give the same answer.
WrapCompressedRtfStreamFunction FindWrapCompressedRtfStream();

}  // namespace vantry::editor
