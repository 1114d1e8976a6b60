// Feeds arbitrary UTF-16 text to the COM text parsers: numbers, GUIDs and
// text-to-variant conversion. None may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/com/guid.h"
#include "platform/com/var_number.h"
#include "platform/com/variant_change_type.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * 2);
  LONG l;
  VarI4FromStr(text.c_str(), LOCALE_USER_DEFAULT, 0, &l);
  DOUBLE d;
  VarR8FromStr(text.c_str(), LOCALE_USER_DEFAULT, 0, &d);
  CLSID clsid;
  CLSIDFromString(text.c_str(), &clsid);
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  for (VARTYPE vt : {VT_I2, VT_I8, VT_BOOL, VT_R4, VT_BSTR}) {
    VARIANT out;
    VariantInit(&out);
    if (SUCCEEDED(VariantChangeType(&out, &v, 0, vt))) {
      VARIANT back;
      VariantInit(&back);
      VariantChangeType(&back, &out, 0, VT_BSTR);
      VariantClear(&back);
    }
    VariantClear(&out);
  }
  VariantClear(&v);
  return 0;
}
