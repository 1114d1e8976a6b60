// rich_data_object.h: the data object that ITextRange::Copy hands out: a
// snapshot of the range taken at the time of the copy, offered as "Rich Text
// Format" (the range as RTF, WriteRtf), CF_UNICODETEXT and CF_TEXT (the text
// with CR LF line breaks), each NUL-terminated in global memory and made
// the first time it is asked for.
//
// GetData accepts DVASPECT_CONTENT, lindex -1 and TYMED_HGLOBAL and hands the
// caller a new GMEM_MOVEABLE block (pUnkForRelease is NULL, so
// ReleaseStgMedium frees it). GetDataHere, SetData, EnumFormatEtc and
// GetCanonicalFormatEtc answer E_NOTIMPL; the advise methods
// OLE_E_ADVISENOTSUPPORTED.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/data_object.h"
#include "platform/richedit/char_format.h"

namespace vantry::richedit {

// The clipboard format name of RTF.
inline constexpr char kRtfFormatName[] = "Rich Text Format";

ComPtr<IDataObject> MakeRichDataObject(RichText content);

}  // namespace vantry::richedit
