// page_site.h: a container site for the options page in tests: the client
// site, in-place site and Outlook's PropertyPageSite that a container hands
// a control, counting what the control tells it.
#pragma once

#include "platform/com/com_object.h"
#include "platform/com/ocidl.h"
#include "platform/outlook/msoutl.h"

namespace vantry::settings::testing {

class TestPageSite : public ComObject<IOleClientSite, IOleInPlaceSite, PropertyPageSite> {
 public:
  // `parent`: the window the face goes into, at `place`.
  TestPageSite(HWND parent, RECT place, bool property_page_site = true)
      : parent_(parent), place_(place), property_page_site_(property_page_site) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    if (!property_page_site_ && IsEqualIID(riid, UuidOf<PropertyPageSite>())) {
      *ppvObject = nullptr;
      return E_NOINTERFACE;
    }
    return ComObject::QueryInterface(riid, ppvObject);
  }

  int status_changes = 0;
  int ui_activations = 0;
  int in_place_activations = 0;
  int in_place_deactivations = 0;
  bool refuse_in_place = false;

  // IOleClientSite.
  HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** ppmk) override {
    *ppmk = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** ppContainer) override {
    *ppContainer = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceSite.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override {
    *phwnd = parent_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return refuse_in_place ? S_FALSE : S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override {
    ++in_place_activations;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnUIActivate() override {
    ++ui_activations;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                             LPRECT lprcPosRect, LPRECT lprcClipRect,
                                             LPOLEINPLACEFRAMEINFO) override {
    *ppFrame = nullptr;
    *ppDoc = nullptr;
    *lprcPosRect = place_;
    *lprcClipRect = place_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override {
    ++in_place_deactivations;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

  // IDispatch and the Outlook object members of PropertyPageSite.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Application(_Application** application) override {
    *application = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Class(OlObjectClass* object_class) override {
    *object_class = olPropertyPageSite;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Session(_NameSpace** session) override {
    *session = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override {
    *parent = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE OnStatusChange() override {
    ++status_changes;
    return S_OK;
  }

 private:
  HWND parent_;
  RECT place_;
  bool property_page_site_;
};

}  // namespace vantry::settings::testing
