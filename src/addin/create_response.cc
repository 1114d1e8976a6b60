#include "addin/create_response.h"

#include <new>
#include <string>

#include "module/late_bound.h"
#include "platform/base/wide_text.h"
#include "platform/com/hresult_error.h"
#include "platform/outlook/msoutl.h"

namespace vantry::addin {

using module::GetItemProperty;
using module::LateCall;
using module::ObjectOf;
using module::PutItemText;
using module::QueryObject;

namespace {

// The item's Body as text; an absent body (no string) counts as empty.
std::u16string BodyText(IDispatch* item) {
  ComVariant body;
  GetItemProperty(item, DISPID_Item_Body, body.Get());
  if (body.vt() != VT_BSTR || V_BSTR(body.Get()) == nullptr) return {};
  try {
    return std::u16string(AsUtf16(V_BSTR(body.Get())), SysStringLen(V_BSTR(body.Get())));
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
}

}  // namespace

const char16_t* ResponseMethodName(quote::ReplyAction action) {
  switch (action) {
    case quote::ReplyAction::Reply:
      return u"Reply";
    case quote::ReplyAction::ReplyAll:
      return u"ReplyAll";
    case quote::ReplyAction::Forward:
      return u"Forward";
  }
  return nullptr;
}

ComPtr<IDispatch> CreateResponse(const quote::BodyReformatter& reformatter, IDispatch* original) {
  const char16_t* method = ResponseMethodName(reformatter.action());
  if (method == nullptr) return nullptr;
  ComVariant result;
  LateCall(original, method, {}, result.Get());
  const ComPtr<IDispatch> response = QueryObject<IDispatch>(ObjectOf(*result.Get()).Get());
  if (!response) throw HResultError(E_POINTER);
  const std::u16string body = BodyText(response.Get());
  PutItemText(response.Get(), DISPID_Item_Body, reformatter.ReformatBody(body));
  return response;
}

}  // namespace vantry::addin
