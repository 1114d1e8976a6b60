// options_page_site.cc: a page's site as its ActiveX container side: the
// client site and in-place site the Options dialog gives the page.
#include "platform/outlook/options_dialog.h"

namespace vantry::outlook {

void OptionsPageSite::Place(HWND window, RECT area, std::function<void()> status_changed) {
  window_ = window;
  area_ = area;
  status_changed_ = std::move(status_changed);
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (ppmk != nullptr) *ppmk = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::GetContainer(IOleContainer** ppContainer) {
  if (ppContainer != nullptr) *ppContainer = nullptr;
  return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = window_;
  return window_ != nullptr ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::OnInPlaceActivate() {
  in_place_active_ = true;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::OnUIActivate() {
  ui_active_ = true;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::GetWindowContext(IOleInPlaceFrame** ppFrame,
                                                            IOleInPlaceUIWindow** ppDoc,
                                                            LPRECT lprcPosRect,
                                                            LPRECT lprcClipRect,
                                                            LPOLEINPLACEFRAMEINFO lpFrameInfo) {
  if (ppFrame == nullptr || ppDoc == nullptr || lprcPosRect == nullptr || lprcClipRect == nullptr) {
    return E_POINTER;
  }
  // The dialog is no in-place frame: it has no menus or tool space to share.
  *ppFrame = nullptr;
  *ppDoc = nullptr;
  *lprcPosRect = area_;
  *lprcClipRect = area_;
  if (lpFrameInfo != nullptr) {
    lpFrameInfo->fMDIApp = FALSE;
    lpFrameInfo->hwndFrame = window_;
    lpFrameInfo->haccel = nullptr;
    lpFrameInfo->cAccelEntries = 0;
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::OnUIDeactivate(BOOL) {
  ui_active_ = false;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OptionsPageSite::OnInPlaceDeactivate() {
  in_place_active_ = false;
  return S_OK;
}

}  // namespace vantry::outlook
