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
// Any other failure (no MAPIOBJECT, no RTF body, damaged compressed RTF, an
// allocation) gives Plain and success: such a message counts as plain text.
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
