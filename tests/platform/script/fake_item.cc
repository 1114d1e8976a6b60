#include "platform/script/fake_item.h"

#include <cctype>

#include "platform/base/wide_text.h"
#include "platform/com/error_info_util.h"
#include "platform/com/variant_change_type.h"

namespace vantry::script::testing {

std::string Narrow(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

namespace {

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char16_t c) { return c < 0x80 ? std::tolower(c) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

FakeItem::~FakeItem() {
  for (auto& member : members_) VariantClear(&member->value);
}

FakeItem::Member& FakeItem::Slot(const std::u16string& name) {
  for (auto& member : members_) {
    if (SameName(member->name, name)) return *member;
  }
  members_.push_back(std::make_unique<Member>());
  members_.back()->name = name;
  members_.back()->id = static_cast<DISPID>(members_.size());
  return *members_.back();
}

FakeItem::Member* FakeItem::Find(DISPID id) {
  for (auto& member : members_) {
    if (member->id == id) return member.get();
  }
  return nullptr;
}

void FakeItem::SetDispid(const std::u16string& name, DISPID id) { Slot(name).id = id; }

void FakeItem::SetString(const std::u16string& name, std::u16string_view value) {
  Member& m = Slot(name);
  VariantClear(&m.value);
  m.value.vt = VT_BSTR;
  m.value.bstrVal = SysAllocStringLen(AsWide(value.data()), static_cast<UINT>(value.size()));
}

void FakeItem::SetNumber(const std::u16string& name, LONG value) {
  Member& m = Slot(name);
  VariantClear(&m.value);
  m.value.vt = VT_I4;
  m.value.lVal = value;
}

void FakeItem::SetDate(const std::u16string& name, DATE value) {
  Member& m = Slot(name);
  VariantClear(&m.value);
  m.value.vt = VT_DATE;
  m.value.date = value;
}

void FakeItem::SetObject(const std::u16string& name, IDispatch* value) {
  Member& m = Slot(name);
  VariantClear(&m.value);
  m.value.vt = VT_DISPATCH;
  m.value.pdispVal = value;
  if (value != nullptr) value->AddRef();
}

void FakeItem::SetMethod(const std::u16string& name, Method method) {
  Slot(name).method = std::move(method);
}

void FakeItem::SetFailing(const std::u16string& name, HRESULT hr) { Slot(name).failure = hr; }

std::u16string FakeItem::StringValue(const std::u16string& name) const {
  for (const auto& member : members_) {
    if (SameName(member->name, name) && member->value.vt == VT_BSTR) {
      return {AsUtf16(member->value.bstrVal), SysStringLen(member->value.bstrVal)};
    }
  }
  return {};
}

HRESULT STDMETHODCALLTYPE FakeItem::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeItem::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                                  DISPID* rgDispId) {
  if (rgszNames == nullptr || rgDispId == nullptr || cNames == 0) return E_INVALIDARG;
  calls_.push_back("names:" + Narrow(AsUtf16(rgszNames[0])));
  for (const auto& member : members_) {
    if (SameName(member->name, AsUtf16(rgszNames[0]))) {
      rgDispId[0] = member->id;
      return S_OK;
    }
  }
  rgDispId[0] = DISPID_UNKNOWN;
  return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE FakeItem::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                           DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO*,
                                           UINT*) {
  if (dispIdMember == DISPID_VALUE) {  // the default value is the member "Value"
    for (const auto& member : members_) {
      if (SameName(member->name, u"Value")) dispIdMember = member->id;
    }
  }
  Member* found = Find(dispIdMember);
  if (found == nullptr) return DISP_E_MEMBERNOTFOUND;
  Member& m = *found;
  if (m.method) {
    calls_.push_back("call:" + Narrow(m.name) + "(" + std::to_string(pDispParams->cArgs) + ")");
    if ((wFlags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
    std::vector<VARIANT> args(pDispParams->rgvarg, pDispParams->rgvarg + pDispParams->cArgs);
    std::vector<VARIANT> in_order(args.rbegin(), args.rend());
    return m.method(in_order, pVarResult);
  }
  if ((wFlags & DISPATCH_PROPERTYPUT) != 0) {
    calls_.push_back("put:" + Narrow(m.name));
    if (FAILED(m.failure)) return m.failure;
    if (pDispParams == nullptr || pDispParams->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    return VariantCopy(&m.value, &pDispParams->rgvarg[0]);
  }
  calls_.push_back("get:" + Narrow(m.name));
  if (FAILED(m.failure)) return m.failure;
  if (pVarResult == nullptr) return S_OK;
  return VariantCopy(pVarResult, &m.value);
}

FakeSite::~FakeSite() { ClearExcepInfo(&last_error); }

void FakeSite::SetItem(const std::u16string& name, IUnknown* object) { items_[name] = object; }

HRESULT STDMETHODCALLTYPE FakeSite::GetItemInfo(LPCOLESTR pstrName, DWORD dwReturnMask,
                                                IUnknown** ppiunkItem, ITypeInfo** ppti) {
  if (ppiunkItem != nullptr) *ppiunkItem = nullptr;
  if (ppti != nullptr) *ppti = nullptr;
  events.push_back("item:" + Narrow(AsUtf16(pstrName)) +
                   (dwReturnMask == SCRIPTINFO_IUNKNOWN ? "" : "?"));
  auto it = items_.find(AsUtf16(pstrName));
  if (it == items_.end()) return TYPE_E_ELEMENTNOTFOUND;
  if (ppiunkItem != nullptr && it->second) it->second.CopyTo(ppiunkItem);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeSite::OnStateChange(SCRIPTSTATE state) {
  events.push_back("state:" + std::to_string(state));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeSite::OnScriptError(IActiveScriptError* pscripterror) {
  events.push_back("error");
  ClearExcepInfo(&last_error);
  pscripterror->GetExceptionInfo(&last_error);
  DWORD context = 0;
  pscripterror->GetSourcePosition(&context, &last_error_line, &last_error_column);
  BSTR text = nullptr;
  if (SUCCEEDED(pscripterror->GetSourceLineText(&text))) {
    last_error_text.assign(AsUtf16(text), SysStringLen(text));
    SysFreeString(text);
  }
  return error_answer_;
}

HRESULT STDMETHODCALLTYPE FakeSite::OnEnterScript() {
  events.push_back("enter");
  return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeSite::OnLeaveScript() {
  events.push_back("leave");
  return S_OK;
}

}  // namespace vantry::script::testing
