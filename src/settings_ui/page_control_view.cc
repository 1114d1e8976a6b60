// The page control's view, persistence and class information, which carry
// nothing of the page's own (page_control.h).
#include <cstring>
#include <new>

#include "platform/gdi/draw.h"
#include "platform/window/window.h"
#include "settings_ui/page_control.h"

namespace vantry::settings {
namespace {

// The stream form: a version, then what the derived class writes.
constexpr DWORD kStreamVersion = 1;

}  // namespace

HRESULT STDMETHODCALLTYPE PageControl::Draw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*,
                                            HDC, HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL,
                                            BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (hdcDraw == nullptr || lprcBounds == nullptr) return E_INVALIDARG;
  // Out of place the face is its background; in place its window draws.
  RECT bounds{lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
  FillRect(hdcDraw, &bounds, GetSysColorBrush(COLOR_BTNFACE));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) {
  view_aspects_ = aspects;
  view_advf_ = advf;
  view_sink_ = pAdvSink;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::GetAdvise(DWORD* pAspects, DWORD* pAdvf,
                                                 IAdviseSink** ppAdvSink) {
  if (pAspects != nullptr) *pAspects = view_aspects_;
  if (pAdvf != nullptr) *pAdvf = view_advf_;
  if (ppAdvSink != nullptr) *ppAdvSink = ComPtr<IAdviseSink>(view_sink_).Detach();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::GetExtent(DWORD dwDrawAspect, LONG, DVTARGETDEVICE*,
                                                 LPSIZEL lpsizel) {
  return GetExtent(dwDrawAspect, lpsizel);
}

HRESULT STDMETHODCALLTYPE PageControl::GetRect(DWORD dwAspect, LPRECTL pRect) {
  if (pRect == nullptr) return E_POINTER;
  if (dwAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *pRect = RECTL{0, 0, extent_.cx, extent_.cy};
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::GetViewStatus(DWORD* pdwStatus) {
  if (pdwStatus == nullptr) return E_POINTER;
  *pdwStatus = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::QueryHitPoint(DWORD dwAspect, LPCRECT pRectBounds,
                                                     POINT ptlLoc, LONG, DWORD* pHitResult) {
  if (pRectBounds == nullptr || pHitResult == nullptr) return E_POINTER;
  if (dwAspect != DVASPECT_CONTENT) return E_FAIL;
  const bool inside = ptlLoc.x >= pRectBounds->left && ptlLoc.x < pRectBounds->right &&
                      ptlLoc.y >= pRectBounds->top && ptlLoc.y < pRectBounds->bottom;
  *pHitResult = inside ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::QueryHitRect(DWORD dwAspect, LPCRECT pRectBounds,
                                                    LPCRECT pRectLoc, LONG, DWORD* pHitResult) {
  if (pRectBounds == nullptr || pRectLoc == nullptr || pHitResult == nullptr) return E_POINTER;
  if (dwAspect != DVASPECT_CONTENT) return E_FAIL;
  const bool meet = pRectLoc->left < pRectBounds->right && pRectLoc->right > pRectBounds->left &&
                    pRectLoc->top < pRectBounds->bottom && pRectLoc->bottom > pRectBounds->top;
  *pHitResult = meet ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::GetClassID(CLSID* pClassID) {
  if (pClassID == nullptr) return E_POINTER;
  *pClassID = clsid_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::Load(LPSTREAM pStm) {
  if (pStm == nullptr) return E_POINTER;
  DWORD version = 0;
  ULONG read = 0;
  HRESULT hr = pStm->Read(&version, sizeof version, &read);
  if (FAILED(hr)) return hr;
  if (read != sizeof version || version != kStreamVersion) return E_FAIL;
  hr = LoadProperties(pStm);
  if (SUCCEEDED(hr)) persist_dirty_ = false;
  return hr;
}

HRESULT STDMETHODCALLTYPE PageControl::Save(LPSTREAM pStm, BOOL fClearDirty) {
  if (pStm == nullptr) return E_POINTER;
  const DWORD version = kStreamVersion;
  HRESULT hr = pStm->Write(&version, sizeof version, nullptr);
  if (SUCCEEDED(hr)) hr = SaveProperties(pStm);
  if (SUCCEEDED(hr) && fClearDirty) persist_dirty_ = false;
  return hr;
}

HRESULT STDMETHODCALLTYPE PageControl::GetSizeMax(ULARGE_INTEGER* pCbSize) {
  if (pCbSize == nullptr) return E_POINTER;
  pCbSize->QuadPart = sizeof(kStreamVersion) + PropertiesSizeMax();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::InterfaceSupportsErrorInfo(REFIID riid) {
  return IsEqualIID(riid, UuidOf<ICadrellePage>()) ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE PageControl::GetClassInfo(ITypeInfo** ppTI) {
  if (ppTI != nullptr) *ppTI = nullptr;
  return E_NOTIMPL;  // no type information is loaded for the page
}

HRESULT STDMETHODCALLTYPE PageControl::GetGUID(DWORD dwGuidKind, GUID* pGUID) {
  if (pGUID == nullptr) return E_POINTER;
  if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
  *pGUID = GUID{};  // the page raises no events
  return S_OK;
}

}  // namespace vantry::settings
