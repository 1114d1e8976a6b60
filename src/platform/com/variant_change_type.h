// variant_change_type.h: VariantChangeType and VariantChangeTypeEx, the
// conversions of a VARIANT from one type to another.
//
// Converting to VT_BSTR (with no flags) gives:
//   VT_EMPTY                 ""
//   VT_I1 ... VT_UI8         decimal digits, "-12"
//   VT_R4, VT_R8             "1.5", "0.333333333333333", "1E+20"
//   VT_BOOL                  "-1" or "0"; "True" / "False" with VARIANT_ALPHABOOL
//   VT_DATE                  "1/10/2005 10:30:00 AM", "1/10/2005", "10:30:00 AM"
//   VT_DISPATCH              the object's default value (DISPID_VALUE property
//                            get) converted in turn; not with VARIANT_NOVALUEPROP
//   VT_NULL, VT_ERROR,
//   VT_UNKNOWN               DISP_E_TYPEMISMATCH
// Converting to a number accepts numbers (rounded half to even, DISP_E_OVERFLOW
// out of range), booleans (-1 / 0), dates (their day count), VT_EMPTY (0),
// text in the syntax of var_number.h, and objects through their default
// value. Text to VT_DATE is not supported (E_NOTIMPL).
//
// A VT_BYREF source converts what it points to. Source and destination may be
// the same variant; on failure the destination is left as it was.
//
//   VariantChangeType(&result, &result, 0, VT_BSTR);
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/var_number.h"

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                          VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid,
                            USHORT wFlags, VARTYPE vt);
