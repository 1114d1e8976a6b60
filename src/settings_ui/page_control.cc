// The in-place life of the page control: its site, its face window, its
// verbs, its extent and its advise sinks.
#include "settings_ui/page_control.h"

#include <cstring>

#include "platform/base/libloaderapi.h"
#include "platform/com/hresult_error.h"
#include "platform/gdi/gdi.h"
#include "platform/window/dialog.h"
#include "platform/window/focus.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_proc.h"
#include "resources/dialog_templates.h"
#include "resources/module_instance.h"

namespace vantry::settings {
namespace {

constexpr LONG kHimetricPerInch = 2540;
constexpr char kBaseUnitSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE |
                              OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
                              OLEMISC_SETCLIENTSITEFIRST;

// The size of a template in pixels, by its font's base units, as the dialog
// manager will make it.
SIZE TemplatePixels(WORD template_id) {
  const resources::DialogTemplate* dialog = resources::FindDialogTemplate(template_id);
  if (dialog == nullptr) return SIZE{0, 0};
  HDC dc = GetDC(nullptr);
  LOGFONTA log{};
  log.lfHeight = -MulDiv(dialog->points, GetDeviceCaps(dc, LOGPIXELSY), 72);
  log.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(log.lfFaceName, dialog->face, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectA(&log);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE letters{};
  GetTextExtentPoint32A(dc, kBaseUnitSample, static_cast<int>(std::strlen(kBaseUnitSample)), &letters);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  const LONG base_x = (letters.cx / 26 + 1) / 2;
  return SIZE{MulDiv(dialog->cx, base_x, 4), MulDiv(dialog->cy, metrics.tmHeight, 8)};
}

}  // namespace

PageControl::PageControl(WORD template_id, REFCLSID clsid) : template_id_(template_id), clsid_(clsid) {
  const SIZE pixels = TemplatePixels(template_id);
  HDC dc = GetDC(nullptr);
  extent_ = SIZEL{MulDiv(pixels.cx, kHimetricPerInch, GetDeviceCaps(dc, LOGPIXELSX)),
                  MulDiv(pixels.cy, kHimetricPerInch, GetDeviceCaps(dc, LOGPIXELSY))};
  ReleaseDC(nullptr, dc);
}

PageControl::~PageControl() {
  if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

HRESULT STDMETHODCALLTYPE PageControl::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  if (IsEqualIID(riid, UuidOf<ICadrellePage>())) {
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  return ComObject::QueryInterface(riid, ppvObject);
}

HRESULT STDMETHODCALLTYPE PageControl::SetClientSite(IOleClientSite* pClientSite) {
  client_site_ = pClientSite;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::GetClientSite(IOleClientSite** ppClientSite) {
  if (ppClientSite == nullptr) return E_POINTER;
  *ppClientSite = ComPtr<IOleClientSite>(client_site_).Detach();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::Close(DWORD) {
  InPlaceDeactivate();
  return ComBoundary([&] {
    const auto sinks = advise_sinks_;
    for (const auto& [cookie, sink] : sinks) sink->OnClose();
  });
}

HRESULT STDMETHODCALLTYPE PageControl::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (ppmk != nullptr) *ppmk = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE PageControl::GetClipboardData(DWORD, IDataObject** ppDataObject) {
  if (ppDataObject != nullptr) *ppDataObject = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE PageControl::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite,
                                              LONG, HWND, LPCRECT lprcPosRect) {
  if (pActiveSite != nullptr && !client_site_) client_site_ = pActiveSite;
  switch (iVerb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
      return InPlaceActivate(iVerb, lprcPosRect);
    case OLEIVERB_HIDE:
      if (hwnd_ != nullptr) ShowWindow(hwnd_, SW_HIDE);
      return S_OK;
    default:
      return OLEOBJ_S_INVALIDVERB;
  }
}

HRESULT STDMETHODCALLTYPE PageControl::EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) {
  if (ppEnumOleVerb != nullptr) *ppEnumOleVerb = nullptr;
  return OLE_S_USEREG;
}

HRESULT STDMETHODCALLTYPE PageControl::GetUserClassID(CLSID* pClsid) {
  if (pClsid == nullptr) return E_POINTER;
  *pClsid = clsid_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::GetExtent(DWORD dwDrawAspect, SIZEL* psizel) {
  if (psizel == nullptr) return E_POINTER;
  if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  *psizel = extent_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) {
  if (pAdvSink == nullptr || pdwConnection == nullptr) return E_POINTER;
  return ComBoundary([&] {
    advise_sinks_.emplace_back(next_cookie_, pAdvSink);
    *pdwConnection = next_cookie_++;
  });
}

HRESULT STDMETHODCALLTYPE PageControl::Unadvise(DWORD dwConnection) {
  for (auto it = advise_sinks_.begin(); it != advise_sinks_.end(); ++it) {
    if (it->first == dwConnection) {
      advise_sinks_.erase(it);
      return S_OK;
    }
  }
  return OLE_E_NOCONNECTION;
}

HRESULT STDMETHODCALLTYPE PageControl::EnumAdvise(IEnumSTATDATA** ppenumAdvise) {
  if (ppenumAdvise != nullptr) *ppenumAdvise = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE PageControl::GetMiscStatus(DWORD, DWORD* pdwStatus) {
  if (pdwStatus == nullptr) return E_POINTER;
  *pdwStatus = kMiscStatus;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = hwnd_;
  return hwnd_ != nullptr ? S_OK : E_FAIL;
}

HRESULT PageControl::InPlaceActivate(LONG verb, LPCRECT position) {
  if (!client_site_) return OLE_E_NOTRUNNING;
  if (!in_place_active_) {
    ComPtr<IOleInPlaceSite> site;
    if (FAILED(client_site_.As(&site)) || site->CanInPlaceActivate() != S_OK) return E_FAIL;
    in_place_site_ = site;
    in_place_active_ = true;
    site->OnInPlaceActivate();
    HWND parent = nullptr;
    site->GetWindow(&parent);
    RECT place{};
    RECT clip{};
    OLEINPLACEFRAMEINFO frame_info{};
    frame_info.cb = sizeof frame_info;
    frame_.Reset();
    ui_window_.Reset();
    site->GetWindowContext(frame_.GetAddressOf(), ui_window_.GetAddressOf(), &place, &clip,
                           &frame_info);
    if (position != nullptr) place = *position;
    if (hwnd_ == nullptr) {
      hwnd_ = CreateDialogParamA(resources::ModuleInstance(), MAKEINTRESOURCEA(template_id_),
                                 parent, &FaceProc, reinterpret_cast<LPARAM>(this));
      if (hwnd_ == nullptr) {
        in_place_active_ = false;
        site->OnInPlaceDeactivate();
        in_place_site_.Reset();
        return E_FAIL;
      }
      SetWindowLongA(hwnd_, GWL_STYLE, GetWindowLongA(hwnd_, GWL_STYLE) | static_cast<LONG>(WS_CLIPCHILDREN));
    }
    SetObjectRects(&place, &clip);
  }
  ShowWindow(hwnd_, SW_SHOW);
  if (verb == OLEIVERB_UIACTIVATE) return UIActivate();
  return S_OK;
}

HRESULT PageControl::UIActivate() {
  if (!in_place_active_ || ui_active_) return S_OK;
  ui_active_ = true;
  if (in_place_site_) in_place_site_->OnUIActivate();
  if (frame_) frame_->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
  if (ui_window_) ui_window_->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::UIDeactivate() {
  if (!ui_active_) return S_OK;
  ui_active_ = false;
  if (frame_) frame_->SetActiveObject(nullptr, nullptr);
  if (ui_window_) ui_window_->SetActiveObject(nullptr, nullptr);
  if (in_place_site_) in_place_site_->OnUIDeactivate(FALSE);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::InPlaceDeactivate() {
  if (!in_place_active_) return S_OK;
  UIDeactivate();
  in_place_active_ = false;
  if (hwnd_ != nullptr) {
    HWND face = std::exchange(hwnd_, nullptr);
    DestroyWindow(face);
  }
  ComPtr<IOleInPlaceSite> site = std::move(in_place_site_);
  frame_.Reset();
  ui_window_.Reset();
  if (site) site->OnInPlaceDeactivate();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::SetObjectRects(LPCRECT lprcPosRect, LPCRECT) {
  if (lprcPosRect == nullptr) return E_POINTER;
  if (hwnd_ == nullptr) return S_OK;
  MoveWindow(hwnd_, lprcPosRect->left, lprcPosRect->top, lprcPosRect->right - lprcPosRect->left,
             lprcPosRect->bottom - lprcPosRect->top, TRUE);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE PageControl::TranslateAccelerator(LPMSG lpmsg) {
  if (lpmsg == nullptr || hwnd_ == nullptr) return S_FALSE;
  if (lpmsg->hwnd != hwnd_ && !IsChild(hwnd_, lpmsg->hwnd)) return S_FALSE;
  return IsDialogMessageA(hwnd_, lpmsg) ? S_OK : S_FALSE;
}

void PageControl::FireViewChange() {
  if (in_place_active_ && hwnd_ != nullptr) {
    InvalidateRect(hwnd_, nullptr, TRUE);
  } else if (view_sink_) {
    view_sink_->OnViewChange(DVASPECT_CONTENT, -1);
  }
}

INT_PTR CALLBACK PageControl::FaceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
    reinterpret_cast<PageControl*>(lParam)->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<PageControl*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (self == nullptr) return FALSE;
  if (message == WM_MOUSEACTIVATE) {
    // A click into the face makes the control UI-active.
    self->UIActivate();
    SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, MA_ACTIVATE);
    return TRUE;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    if (self->hwnd_ == hwnd) self->hwnd_ = nullptr;
    return FALSE;
  }
  // A handler drops its error, as one that handled the message.
  return SilentBoundary(
      [&] {
        INT_PTR result = FALSE;
        return self->OnFaceMessage(message, wParam, lParam, &result) ? result : INT_PTR{FALSE};
      },
      INT_PTR{TRUE});
}

}  // namespace vantry::settings
