// type_info_dispatch.h: IDispatch for the module's dual interfaces, driven by
// the type library's member tables (resources/type_library.h).
//
// An object that answers one of them (the add-in object's ICadrelle)
// forwards its IDispatch methods here with the interface's IID; Invoke then
// finds the member and checks the call before the object acts on it:
//
//   HRESULT Object::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
//                          VARIANT* result, EXCEPINFO*, UINT* arg_error) {
//     const resources::DispatchMember* member = nullptr;
//     HRESULT hr = FindDispatchMember(resources::kIidICadrellePage, id, riid, flags, params,
//                                     &member);
//     if (FAILED(hr)) return hr;
//     ...
//   }
//
// Type information as ITypeInfo is not handed out (GetTypeInfoCount answers
// 0): callers bind by name through GetIDsOfNames.
#pragma once

#include <string_view>

#include "platform/com/dispatch.h"
#include "resources/type_library.h"

namespace vantry::addin {

// Whether `name` is `member`, compared as GetIDsOfNames compares names:
// without regard to case (ASCII letters).
bool SameMemberName(std::u16string_view member, const char16_t* name);

HRESULT DispatchTypeInfoCount(UINT* pctinfo);
HRESULT DispatchTypeInfo(UINT iTInfo, ITypeInfo** ppTInfo);

// Names compare without regard to case. Every name is looked up;
// DISP_E_UNKNOWNNAME (with DISPID_UNKNOWN in its slot) when one is unknown.
// Only the first name may be a member; named arguments are not supported,
// so a second name is unknown.
HRESULT DispatchIdsOfNames(REFIID iface, REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                           DISPID* rgDispId);

// The member for an Invoke: DISP_E_UNKNOWNINTERFACE for an riid other than
// IID_NULL, DISP_E_MEMBERNOTFOUND for an unknown DISPID or a call kind the
// member lacks, DISP_E_BADPARAMCOUNT for a property get with arguments or a
// put without exactly one, E_INVALIDARG for null parameters.
HRESULT FindDispatchMember(REFIID iface, DISPID id, REFIID riid, WORD flags,
                           const DISPPARAMS* params, const resources::DispatchMember** member);

}  // namespace vantry::addin
