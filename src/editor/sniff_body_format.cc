#include "editor/sniff_body_format.h"

#include <new>

#include "editor/body_format_sniffer.h"
#include "editor/mapi_library.h"
#include "module/late_bound.h"
#include "platform/com/com_variant.h"
#include "platform/com/hresult_error.h"
#include "platform/mapi/mapi_error.h"
#include "platform/mapi/mapi_prop.h"

namespace vantry::editor {

using module::GetItemProperty;

namespace {

void SetFormat(VARIANT* result, BodyFormat format) {
  VariantClear(result);
  V_VT(result) = VT_I4;
  V_I4(result) = static_cast<LONG>(format);
}

// The item's MAPI message as IMAPIProp; null when the item has none that
// answers. Raises HResultError when the property-get fails.
ComPtr<IMAPIProp> MapiMessageOf(IDispatch* item) {
  ComVariant object;
  GetItemProperty(item, kDispidMapiObject, object.Get());
  // Outlook hands the message as VT_UNKNOWN, some hosts as VT_DISPATCH;
  // both keep the reference in the same place. Any other type holds none.
  ComPtr<IMAPIProp> message;
  if ((object.vt() == VT_UNKNOWN || object.vt() == VT_DISPATCH) &&
      V_UNKNOWN(object.Get()) != nullptr) {
    V_UNKNOWN(object.Get())->QueryInterface(IID_PPV_ARGS(message.ReleaseAndGetAddressOf()));
  }
  return message;
}

// The format of the message's RTF body: Plain when it has none; Rich (not
// plain, so that the message is left to Outlook) when the body is there but
// cannot be opened or decompressed.
BodyFormat SniffMessage(IMAPIProp* message) {
  ComPtr<IStream> compressed;
  const HRESULT opened = message->OpenProperty(
      PR_RTF_COMPRESSED, &IID_IStream, 0, 0, reinterpret_cast<LPUNKNOWN*>(compressed.GetAddressOf()));
  if (opened == MAPI_E_NOT_FOUND) return BodyFormat::Plain;
  if (FAILED(opened)) return BodyFormat::Rich;
  if (!compressed) return BodyFormat::Rich;  // "opened", but nothing to read
  // A MAPI that cannot decompress at all (none, or a stub) says nothing of
  // this body: it counts as plain, as one that cannot be read does.
  const WrapCompressedRtfStreamFunction wrap = FindWrapCompressedRtfStream();
  if (wrap == nullptr) return BodyFormat::Plain;
  ComPtr<IStream> rtf;
  const HRESULT wrapped = wrap(compressed.Get(), 0, rtf.GetAddressOf());
  if (wrapped == MAPI_E_NO_SUPPORT || wrapped == E_NOTIMPL) return BodyFormat::Plain;
  if (FAILED(wrapped) || !rtf) return BodyFormat::Rich;
  try {
    const BodyFormatSniffer sniffer(rtf.Get());
    return sniffer.format();
  } catch (const HResultError&) {
    return BodyFormat::Rich;
  } catch (const std::bad_alloc&) {
    return BodyFormat::Rich;
  }
}

}  // namespace

HRESULT SniffBodyFormat(IDispatch* item, VARIANT* result) {
  if (result == nullptr) return E_POINTER;
  if (item == nullptr) return E_FAIL;  // no item, no MAPI object
  ComPtr<IMAPIProp> message;
  try {
    message = MapiMessageOf(item);
  } catch (const HResultError&) {
    SetFormat(result, BodyFormat::Plain);
    return S_OK;
  } catch (const std::bad_alloc&) {
    SetFormat(result, BodyFormat::Plain);
    return S_OK;
  }
  if (!message) return E_FAIL;
  const BodyFormat format = SniffMessage(message.Get());
  SetFormat(result, format);
  return S_OK;
}

}  // namespace vantry::editor
