#include "platform/richedit/rich_data_object.h"

#include <cstring>
#include <string>

#include "platform/com/com_object.h"
#include "platform/richedit/rtf_writer.h"
#include "platform/text/string_convert.h"

namespace vantry::richedit {

namespace {

std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out += c;
    if (c == u'\r') out += u'\n';
  }
  return out;
}

class RichDataObject : public ComObject<IDataObject> {
 public:
  explicit RichDataObject(const RichText& content)
      : rtf_(WriteRtf(content)), text_(WithCrLf(content.text)) {}

  HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override {
    if (pformatetcIn == nullptr || pmedium == nullptr) return E_INVALIDARG;
    HRESULT hr = QueryGetData(pformatetcIn);
    if (hr != S_OK) return hr;
    const void* bytes = nullptr;
    std::size_t size = 0;
    std::string ansi;
    if (pformatetcIn->cfFormat == CF_UNICODETEXT) {
      bytes = text_.c_str();
      size = (text_.size() + 1) * sizeof(char16_t);
    } else if (pformatetcIn->cfFormat == CF_TEXT) {
      ansi = text::Utf16ToAnsi(text_);
      bytes = ansi.c_str();
      size = ansi.size() + 1;
    } else {
      bytes = rtf_.c_str();
      size = rtf_.size() + 1;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr) return E_OUTOFMEMORY;
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    pmedium->tymed = TYMED_HGLOBAL;
    pmedium->hGlobal = block;
    pmedium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT QueryGetData(FORMATETC* pformatetc) override {
    if (pformatetc == nullptr) return E_INVALIDARG;
    auto rtf = static_cast<CLIPFORMAT>(RegisterClipboardFormatA(kRtfFormatName));
    CLIPFORMAT cf = pformatetc->cfFormat;
    if (cf != rtf && cf != CF_UNICODETEXT && cf != CF_TEXT) return DV_E_FORMATETC;
    if (pformatetc->dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (pformatetc->lindex != -1) return DV_E_LINDEX;
    if ((pformatetc->tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
    return S_OK;
  }
  HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  std::string rtf_;
  std::u16string text_;
};

}  // namespace

ComPtr<IDataObject> MakeRichDataObject(const RichText& content) {
  return MakeComObject<RichDataObject>(content);
}

}  // namespace vantry::richedit
