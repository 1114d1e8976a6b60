// options_dialog.cc: the Options dialog's pages, sites and Apply.
#include "platform/outlook/options_dialog.h"

#include <new>

#include "platform/com/com_base.h"
#include "platform/com/com_variant.h"
#include "platform/com/inproc_server.h"
#include "platform/outlook/item_selection.h"

namespace vantry::outlook {
namespace {

// The page's Caption, read late-bound; empty when it has none.
std::u16string CaptionOf(IDispatch* page) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ComVariant caption;
  if (FAILED(page->Invoke(DISPID_CAPTION, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                          &none, caption.Get(), nullptr, nullptr)) ||
      caption.vt() != VT_BSTR) {
    return u"";
  }
  const BSTR text = V_BSTR(caption.Get());
  return std::u16string(text == nullptr ? u"" : text, SysStringLen(text));
}

HRESULT CreatePage(const VARIANT& prog_id, ComPtr<IDispatch>* page) {
  const BSTR name = (prog_id.vt & VT_BYREF) != 0 ? *prog_id.pbstrVal : prog_id.bstrVal;
  if (name == nullptr) return E_INVALIDARG;
  CLSID clsid{};
  HRESULT hr = CLSIDFromProgID(name, &clsid);
  if (FAILED(hr)) return hr;
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                          reinterpret_cast<void**>(page->ReleaseAndGetAddressOf()));
}

}  // namespace

PropertyPageCollection::PropertyPageCollection(OutlookApplication* app)
    : OutlookChildObject(app, olPropertyPages) {}

HRESULT STDMETHODCALLTYPE PropertyPageCollection::get_Count(LONG* Count) {
  if (Count == nullptr) return E_POINTER;
  *Count = static_cast<LONG>(pages_.size());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PropertyPageCollection::Item(VARIANT Index, IDispatch** Item) {
  return CollectionItem(pages_, Index, Item, [](const Page& page) { return page.page.Get(); });
}

HRESULT STDMETHODCALLTYPE PropertyPageCollection::Add(VARIANT Page, BSTR Title) {
  try {
    ComPtr<IDispatch> page;
    switch (Page.vt & ~VT_BYREF) {
      case VT_DISPATCH:
        page = (Page.vt & VT_BYREF) != 0 ? *Page.ppdispVal : Page.pdispVal;
        break;
      case VT_BSTR:
        if (HRESULT hr = CreatePage(Page, &page); FAILED(hr)) return hr;
        break;
      default:
        return E_INVALIDARG;
    }
    if (!page) return E_INVALIDARG;
    std::u16string title(Title == nullptr ? u"" : Title, SysStringLen(Title));
    if (title.empty()) title = CaptionOf(page.Get());
    pages_.push_back({std::move(page), std::move(title)});
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE PropertyPageCollection::Remove(VARIANT Index) {
  const std::size_t at = CollectionIndex(Index, pages_.size());
  if (at == 0) return E_INVALIDARG;
  pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(at - 1));
  return S_OK;
}

OptionsPageSite::OptionsPageSite(OutlookApplication* app, ComPtr<IDispatch> page)
    : OutlookChildObject(app, olPropertyPageSite), page_(std::move(page)) {}

void OptionsPageSite::ReadDirty() {
  ComPtr<PropertyPage> page;
  VARIANT_BOOL dirty = VARIANT_FALSE;
  if (page_ && SUCCEEDED(page_.As(&page)) && SUCCEEDED(page->get_Dirty(&dirty))) {
    dirty_ = dirty != VARIANT_FALSE;
  }
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::OnStatusChange() {
  ++status_changes_;
  ReadDirty();
  if (status_changed_) status_changed_();
  return S_OK;
}

bool OptionsDialog::apply_enabled() const {
  for (const Tab& tab : tabs_) {
    if (tab.site && tab.site->dirty()) return true;
  }
  return false;
}

HRESULT STDMETHODCALLTYPE OptionsDialog::Apply() {
  HRESULT result = S_OK;
  for (const Tab& tab : tabs_) {
    ComPtr<PropertyPage> page;
    if (!tab.page || FAILED(tab.page.As(&page))) continue;
    const HRESULT hr = page->Apply();
    if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    if (tab.site) tab.site->ReadDirty();
  }
  UpdateApplyButton();
  return result;
}

}  // namespace vantry::outlook
