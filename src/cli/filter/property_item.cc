#include "cli/filter/property_item.h"

#include <new>

#include "cli/io/property_file.h"

namespace vantry::cli {
namespace {

constexpr DISPID kBodyDispid = 0x9100;  // Outlook's Body

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// The name as names are compared: without regard to case (ASCII letters).
std::u16string NameKey(std::u16string_view name) {
  std::u16string key(name);
  for (char16_t& c : key) c = Lower(c);
  return key;
}

}  // namespace

PropertyItem::PropertyItem() {
  Property& body = Slot(u"Body");
  by_id_.erase(body.id);
  body.id = kBodyDispid;
  by_id_.emplace(body.id, 0);
  body.value.vt = VT_BSTR;
  body.value.bstrVal = SysAllocStringLen(u"", 0);
}

PropertyItem::~PropertyItem() {
  for (Property& property : properties_) VariantClear(&property.value);
}

PropertyItem::Property& PropertyItem::Slot(std::u16string_view name) {
  std::u16string key = NameKey(name);
  if (const auto found = by_name_.find(key); found != by_name_.end()) {
    return properties_[found->second];
  }
  VARIANT empty;
  VariantInit(&empty);
  const std::size_t position = properties_.size();
  properties_.push_back({std::u16string(name), next_id_++, empty});
  by_name_.emplace(std::move(key), position);
  by_id_.emplace(properties_.back().id, position);
  return properties_.back();
}

PropertyItem::Property* PropertyItem::Find(DISPID id) {
  const auto found = by_id_.find(id);
  return found == by_id_.end() ? nullptr : &properties_[found->second];
}

const PropertyItem::Property* PropertyItem::Find(std::u16string_view name) const {
  const auto found = by_name_.find(NameKey(name));
  return found == by_name_.end() ? nullptr : &properties_[found->second];
}

void PropertyItem::Load(std::u16string_view text, std::string_view file) {
  for (PropertyLine& line : ReadPropertyFile(text, file)) {
    if (const DATE* date = std::get_if<DATE>(&line.value)) {
      SetDate(line.name, *date);
    } else {
      SetText(line.name, std::get<std::u16string>(line.value));
    }
  }
}

void PropertyItem::SetText(std::u16string_view name, std::u16string_view value) {
  Property& property = Slot(name);
  VariantClear(&property.value);
  property.value.bstrVal = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
  if (property.value.bstrVal == nullptr) throw std::bad_alloc();
  property.value.vt = VT_BSTR;
}

void PropertyItem::SetDate(std::u16string_view name, DATE value) {
  Property& property = Slot(name);
  VariantClear(&property.value);
  property.value.vt = VT_DATE;
  property.value.date = value;
}

std::u16string PropertyItem::Text(std::u16string_view name) const {
  const Property* property = Find(name);
  if (property == nullptr || property->value.vt != VT_BSTR) return {};
  return {property->value.bstrVal, SysStringLen(property->value.bstrVal)};
}

HRESULT PropertyItem::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

HRESULT PropertyItem::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo != nullptr) *ppTInfo = nullptr;
  return E_NOTIMPL;
}

HRESULT PropertyItem::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                    DISPID* rgDispId) {
  if (rgszNames == nullptr || rgDispId == nullptr) return E_POINTER;
  if (cNames == 0) return E_INVALIDARG;
  HRESULT hr = S_OK;
  rgDispId[0] = DISPID_UNKNOWN;
  if (rgszNames[0] != nullptr) {
    if (const Property* property = Find(std::u16string_view(rgszNames[0]))) {
      rgDispId[0] = property->id;
    }
  }
  if (rgDispId[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  // Named arguments: properties take none.
  for (UINT i = 1; i < cNames; ++i) {
    rgDispId[i] = DISPID_UNKNOWN;
    hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT PropertyItem::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                             DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO*, UINT*) {
  Property* property = Find(dispIdMember);
  if (property == nullptr || pDispParams == nullptr) {
    return property == nullptr ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
  }
  if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
    if (pDispParams->cArgs != 1 || pDispParams->cNamedArgs != 1 ||
        pDispParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_BADPARAMCOUNT;
    }
    return VariantCopyInd(&property->value, &pDispParams->rgvarg[0]);
  }
  if ((wFlags & DISPATCH_PROPERTYGET) == 0) return DISP_E_MEMBERNOTFOUND;
  if (pDispParams->cArgs != 0) return DISP_E_BADPARAMCOUNT;
  if (pVarResult == nullptr) return S_OK;
  return VariantCopy(pVarResult, &property->value);
}

}  // namespace vantry::cli
