// page_control.h: PageControl, the windowed ActiveX control whose face is a
// dialog template: the standard half of the options page (CadrellePage
// adds its own interfaces, ICadrellePage and Outlook's PropertyPage).
//
// It answers, in this order: IDispatch (through ICadrellePage, whose own
// identifier it does not answer), PropertyPage, IViewObjectEx, IViewObject2,
// IViewObject, IOleInPlaceObject (and IOleWindow), IOleInPlaceActiveObject,
// IOleControl, IOleObject, IPersistStreamInit, IPersist, IPersistStorage,
// ISupportErrorInfo, IDataObject, IProvideClassInfo, IProvideClassInfo2.
//
// What a container does with it:
// - SetClientSite hands it the site; GetMiscStatus answers
//   OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
//   OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST (131473).
// - DoVerb with OLEIVERB_INPLACEACTIVATE, OLEIVERB_SHOW, OLEIVERB_PRIMARY or
//   OLEIVERB_UIACTIVATE activates it in place: the site's IOleInPlaceSite is
//   asked CanInPlaceActivate (anything but S_OK refuses, E_FAIL), told
//   OnInPlaceActivate, asked for its window and GetWindowContext; the face
//   is made from the template as a child of the site's window, at the
//   position the site gives, and shown. UI activation (OLEIVERB_UIACTIVATE,
//   or a click into the face: WM_MOUSEACTIVATE) then tells the site
//   OnUIActivate and makes the control the frame's active object.
//   OLEIVERB_HIDE hides the face; other verbs are OLEOBJ_S_INVALIDVERB.
// - SetObjectRects moves and sizes the face; InPlaceDeactivate and Close
//   destroy it again (Close also tells the advise sinks OnClose).
// - The extent is the template's size in HIMETRIC, taken at construction;
//   the control sizes itself, so SetExtent is refused (E_FAIL).
// - TranslateAccelerator gives a keystroke for the face to the dialog
//   manager (IsDialogMessageA): S_OK when it was the face's.
// - IPersistStreamInit keeps what the derived class writes (SaveProperties);
//   IsDirty answers S_OK after a change (SetPersistDirty). IPersistStorage,
//   IDataObject and IProvideClassInfo have nothing of the control's to give
//   (E_NOTIMPL, DV_E_FORMATETC); GetGUID names no event interface
//   (GUID_NULL).
// - A view change (FireViewChange) repaints the face when it is active, and
//   is told to the view's advise sink otherwise.
#pragma once

#include <utility>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/ocidl.h"
#include "platform/outlook/msoutl.h"
#include "settings_ui/icadrelle_page.h"

namespace vantry::settings {

class PageControl
    : public ComObject<ICadrellePage, PropertyPage, IViewObjectEx, IOleInPlaceObject,
                       IOleInPlaceActiveObject, IOleControl, IOleObject, IPersistStreamInit,
                       IPersistStorage, ISupportErrorInfo, IDataObject, IProvideClassInfo2> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;

  // IOleObject.
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* pClientSite) override;
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** ppClientSite) override;
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close(DWORD dwSaveOption) override;
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** ppmk) override;
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject** ppDataObject) override;
  HRESULT STDMETHODCALLTYPE DoVerb(LONG iVerb, LPMSG lpmsg, IOleClientSite* pActiveSite,
                                   LONG lindex, HWND hwndParent, LPCRECT lprcPosRect) override;
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) override;
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* pClsid) override;
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return OLE_S_USEREG; }
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD dwDrawAspect, SIZEL* psizel) override;
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD dwConnection) override;
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** ppenumAdvise) override;
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) override;
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE UIDeactivate() override;
  HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) override;
  HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG lpmsg) override;
  HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnableModeless(BOOL) override { return S_OK; }

  // IOleControl.
  HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnMnemonic(MSG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL) override { return S_OK; }

  // IViewObject, IViewObject2, IViewObjectEx.
  HRESULT STDMETHODCALLTYPE Draw(DWORD dwDrawAspect, LONG lindex, void* pvAspect,
                                 DVTARGETDEVICE* ptd, HDC hdcTargetDev, HDC hdcDraw,
                                 LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
                                 BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR),
                                 ULONG_PTR dwContinue) override;
  HRESULT STDMETHODCALLTYPE GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC,
                                        LOGPALETTE**) override {
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Unfreeze(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) override;
  HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* pAspects, DWORD* pAdvf,
                                      IAdviseSink** ppAdvSink) override;
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD dwDrawAspect, LONG lindex, DVTARGETDEVICE* ptd,
                                      LPSIZEL lpsizel) override;
  HRESULT STDMETHODCALLTYPE GetRect(DWORD dwAspect, LPRECTL pRect) override;
  HRESULT STDMETHODCALLTYPE GetViewStatus(DWORD* pdwStatus) override;
  HRESULT STDMETHODCALLTYPE QueryHitPoint(DWORD dwAspect, LPCRECT pRectBounds, POINT ptlLoc,
                                          LONG lCloseHint, DWORD* pHitResult) override;
  HRESULT STDMETHODCALLTYPE QueryHitRect(DWORD dwAspect, LPCRECT pRectBounds, LPCRECT pRectLoc,
                                         LONG lCloseHint, DWORD* pHitResult) override;
  HRESULT STDMETHODCALLTYPE GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*,
                                             LPSIZEL) override {
    return E_NOTIMPL;
  }

  // IPersist, IPersistStreamInit, IPersistStorage.
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* pClassID) override;
  HRESULT STDMETHODCALLTYPE IsDirty() override { return persist_dirty_ ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE Load(LPSTREAM pStm) override;
  HRESULT STDMETHODCALLTYPE Save(LPSTREAM pStm, BOOL fClearDirty) override;
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* pCbSize) override;
  HRESULT STDMETHODCALLTYPE InitNew() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE InitNew(IStorage*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Load(IStorage*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Save(IStorage*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE HandsOffStorage() override { return S_OK; }

  // ISupportErrorInfo: S_OK for ICadrellePage only.
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

  // IDataObject: nothing to give.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

  // IProvideClassInfo, IProvideClassInfo2.
  HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** ppTI) override;
  HRESULT STDMETHODCALLTYPE GetGUID(DWORD dwGuidKind, GUID* pGUID) override;

  [[nodiscard]] HWND face() const { return hwnd_; }
  [[nodiscard]] bool in_place_active() const { return in_place_active_; }
  [[nodiscard]] bool ui_active() const { return ui_active_; }

 protected:
  PageControl(WORD template_id, REFCLSID clsid);
  ~PageControl() override;

  [[nodiscard]] IOleClientSite* client_site() const { return client_site_.Get(); }
  // The control needs saving (IPersistStreamInit::IsDirty).
  void SetPersistDirty() { persist_dirty_ = true; }
  // Repaints the face, or tells the view's advise sink.
  void FireViewChange();

  // The face's messages: WM_INITDIALOG (the face exists), then WM_COMMAND,
  // WM_SIZE and the rest; true when handled, *result the dialog procedure's
  // answer.
  virtual bool OnFaceMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) = 0;
  // The derived class's persistent properties (IPersistStreamInit), and the
  // most bytes they take.
  virtual HRESULT SaveProperties(IStream* stream) = 0;
  virtual HRESULT LoadProperties(IStream* stream) = 0;
  [[nodiscard]] virtual ULONG PropertiesSizeMax() const = 0;

 private:
  static INT_PTR CALLBACK FaceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HRESULT InPlaceActivate(LONG verb, LPCRECT position);
  HRESULT UIActivate();

  WORD template_id_;
  CLSID clsid_;
  SIZEL extent_{};  // HIMETRIC
  HWND hwnd_ = nullptr;
  bool in_place_active_ = false;
  bool ui_active_ = false;
  bool persist_dirty_ = false;
  ComPtr<IOleClientSite> client_site_;
  ComPtr<IOleInPlaceSite> in_place_site_;
  ComPtr<IOleInPlaceFrame> frame_;
  ComPtr<IOleInPlaceUIWindow> ui_window_;
  std::vector<std::pair<DWORD, ComPtr<IAdviseSink>>> advise_sinks_;
  DWORD next_cookie_ = 1;
  ComPtr<IAdviseSink> view_sink_;
  DWORD view_aspects_ = 0;
  DWORD view_advf_ = 0;
};

}  // namespace vantry::settings
