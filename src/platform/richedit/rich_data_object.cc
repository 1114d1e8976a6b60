#include "platform/richedit/rich_data_object.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "platform/com/com_object.h"
#include "platform/richedit/rtf_writer.h"
#include "platform/text/string_convert.h"

namespace vantry::richedit {

namespace {

std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t cr; (cr = text.find(u'\r')) != std::u16string_view::npos;) {
    out.append(text.substr(0, cr + 1));
    out += u'\n';
    text.remove_prefix(cr + 1);
  }
  out.append(text);
  return out;
}

class RichDataObject : public ComObject<IDataObject> {
 public:
  // Each format is made the first time it is asked for.
  explicit RichDataObject(RichText content) : content_(std::move(content)) {}

  HRESULT GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override {
    if (pformatetcIn == nullptr || pmedium == nullptr) return E_INVALIDARG;
    HRESULT hr = QueryGetData(pformatetcIn);
    if (hr != S_OK) return hr;
    try {
      return Put(pformatetcIn->cfFormat, pmedium);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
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

  // The format's bytes in a new block for the medium.
  HRESULT Put(CLIPFORMAT format, STGMEDIUM* pmedium) {
    const void* bytes = nullptr;
    std::size_t size = 0;
    std::string ansi;
    if (format == CF_UNICODETEXT) {
      const std::u16string& text = Text();
      bytes = text.c_str();
      size = (text.size() + 1) * sizeof(char16_t);
    } else if (format == CF_TEXT) {
      ansi = text::Utf16ToAnsi(Text());
      bytes = ansi.c_str();
      size = ansi.size() + 1;
    } else {
      if (!rtf_) rtf_ = WriteRtf(content_);
      bytes = rtf_->c_str();
      size = rtf_->size() + 1;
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

 private:
  const std::u16string& Text() {
    if (!text_) text_ = WithCrLf(content_.text);
    return *text_;
  }

  RichText content_;
  std::optional<std::string> rtf_;
  std::optional<std::u16string> text_;
};

}  // namespace

ComPtr<IDataObject> MakeRichDataObject(RichText content) {
  return MakeComObject<RichDataObject>(std::move(content));
}

}  // namespace vantry::richedit
