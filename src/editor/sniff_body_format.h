// sniff_body_format.h: SniffBodyFormat, whether an Outlook item's body is
// plain text, HTML or rich text, read from its compressed RTF body.
//
// The item's MAPIOBJECT property (DISPID 0xF100) gives its MAPI message; its
// PR_RTF_COMPRESSED property, opened as a stream and decompressed with
// WrapCompressedRTFStream, goes through a BodyFormatSniffer.
//
// `result` comes preset by the caller to VT_I4 Plain. On return it is VT_I4
// with a BodyFormat and the call succeeds, except when the MAPI object is
// missing or does not answer IMAPIProp: then E_FAIL, `result` untouched.
// A message without an RTF body (OpenProperty answers MAPI_E_NOT_FOUND), or
// one whose MAPIOBJECT cannot be read, counts as plain text; so does every
// message where MAPI cannot decompress at all (no WrapCompressedRTFStream,
// mapi_library.h, or one that answers MAPI_E_NO_SUPPORT or E_NOTIMPL). A
// message whose RTF body is there but cannot be opened or decompressed (or
// read for want of memory) counts as Rich, so that the add-in leaves it to
// Outlook's own actions instead of writing a plain body over its formatting.
//
//   ComVariant format;  V_VT(format.Get()) = VT_I4; V_I4(format.Get()) = 1;
//   if (SUCCEEDED(SniffBodyFormat(item, format.Get())) && V_I4(format.Get()) == 1) ...
#pragma once

#include "platform/com/dispatch.h"

namespace vantry::editor {

// The item's MAPIOBJECT property.
inline constexpr DISPID kDispidMapiObject = 0xF100;

HRESULT SniffBodyFormat(IDispatch* item, VARIANT* result);

}  // namespace vantry::editor
