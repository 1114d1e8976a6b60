// property_item.h: PropertyItem, an item made of named properties read from
// a property file, answering IDispatch as an Outlook item answers it: by
// name through GetIDsOfNames (without regard to case), then Invoke with a
// property get or put. Unknown names are DISP_E_UNKNOWNNAME, methods do not
// exist. Body always exists and has Outlook's dispatch identifier 0x9100.
//
// Its properties come from a property file (property_file.h): "Name = value"
// lines, or a text's lines between "Name <<WORD" and WORD; a date value is a
// VT_DATE, every other value text.
//
//   ComPtr<PropertyItem> item = MakeComObject<PropertyItem>();
//   item->Load(u"Subject = Lunch\nSentOn = 2026-12-21T09:14:00\n", "item.txt");
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"

namespace vantry::cli {

class PropertyItem final : public ComObject<IDispatch> {
 public:
  PropertyItem();
  ~PropertyItem() override;

  // Adds the properties of a property file's text; `file` names it in errors.
  // CommandError for a line of neither form of property_file.h.
  void Load(std::u16string_view text, std::string_view file);

  void SetText(std::u16string_view name, std::u16string_view value);
  void SetDate(std::u16string_view name, DATE value);
  // A text property's value ("" when it has none or is not text).
  [[nodiscard]] std::u16string Text(std::u16string_view name) const;

  HRESULT GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                        DISPID* rgDispId) override;
  HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                 DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                 UINT* puArgErr) override;

 private:
  struct Property {
    std::u16string name;
    DISPID id;
    VARIANT value;
  };
  Property& Slot(std::u16string_view name);
  Property* Find(DISPID id);
  const Property* Find(std::u16string_view name) const;

  std::vector<Property> properties_;
  // Positions in properties_, by name without regard to case and by id, so
  // that an item of many properties loads and answers in time that grows
  // with their number alone.
  std::unordered_map<std::u16string, std::size_t> by_name_;
  std::unordered_map<DISPID, std::size_t> by_id_;
  DISPID next_id_ = 1;
};

}  // namespace vantry::cli
