// application_proxy.h: ApplicationProxy, the host's Outlook seen through a
// stand-in that fails chosen calls, for the add-in's failure paths: Outlook
// otherwise answers every call, so some of its failures cannot happen in the
// host alone.
//
// Every _Application member is passed to the host's application, and the
// proxy hands out the host's connection points (its IConnectionPointContainer
// is the application's). With `inspectors_fail`, get_Inspectors answers
// E_FAIL; with `items_without_inspector`, CreateItem hands out the new item
// behind an ItemProxy whose GetInspector fails.
//
//   ComPtr<ApplicationProxy> proxy = MakeComObject<ApplicationProxy>(host_.application());
//   proxy->inspectors_fail = true;
//   host_.app().addins().LoadAll(proxy.Get());    // OnConnection fails half-way
#pragma once

#include "platform/com/com_object.h"
#include "platform/outlook/msoutl.h"

namespace vantry::addin::testing {

// IDispatch of `Interface`, each call passed to `target`.
template <typename Interface>
class ForwardingDispatch : public ComObject<Interface> {
 public:
  explicit ForwardingDispatch(IDispatch* target) : target_(target) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override {
    return target_->GetTypeInfoCount(pctinfo);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override {
    return target_->GetTypeInfo(iTInfo, lcid, ppTInfo);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override {
    return target_->GetIDsOfNames(riid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* arg_error) override {
    return target_->Invoke(id, riid, lcid, flags, params, result, exception, arg_error);
  }

 private:
  ComPtr<IDispatch> target_;
};

// An item whose every call goes to `item`, except the property get of
// GetInspector, which answers E_FAIL.
class ItemProxy final : public ForwardingDispatch<IDispatch> {
 public:
  explicit ItemProxy(IDispatch* item) : ForwardingDispatch(item) {}

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* arg_error) override {
    if (id == DISPID_Item_GetInspector) return E_FAIL;
    return ForwardingDispatch::Invoke(id, riid, lcid, flags, params, result, exception, arg_error);
  }
};

class ApplicationProxy final : public ForwardingDispatch<_Application> {
 public:
  explicit ApplicationProxy(_Application* application)
      : ForwardingDispatch(application), app_(application) {}

  bool inspectors_fail = false;
  bool items_without_inspector = false;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    if (IsEqualIID(riid, IID_IConnectionPointContainer)) {
      return app_->QueryInterface(riid, ppvObject);
    }
    return ForwardingDispatch::QueryInterface(riid, ppvObject);
  }

  HRESULT STDMETHODCALLTYPE get_Application(_Application** a) override {
    return app_->get_Application(a);
  }
  HRESULT STDMETHODCALLTYPE get_Class(OlObjectClass* c) override { return app_->get_Class(c); }
  HRESULT STDMETHODCALLTYPE get_Session(_NameSpace** s) override { return app_->get_Session(s); }
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** p) override { return app_->get_Parent(p); }
  HRESULT STDMETHODCALLTYPE get_Assistant(Assistant** a) override {
    return app_->get_Assistant(a);
  }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* n) override { return app_->get_Name(n); }
  HRESULT STDMETHODCALLTYPE get_Version(BSTR* v) override { return app_->get_Version(v); }
  HRESULT STDMETHODCALLTYPE ActiveExplorer(_Explorer** e) override {
    return app_->ActiveExplorer(e);
  }
  HRESULT STDMETHODCALLTYPE ActiveInspector(_Inspector** i) override {
    return app_->ActiveInspector(i);
  }
  HRESULT STDMETHODCALLTYPE CreateItem(OlItemType type, IDispatch** item) override {
    const HRESULT hr = app_->CreateItem(type, item);
    if (FAILED(hr) || !items_without_inspector || *item == nullptr) return hr;
    ComPtr<IDispatch> real;
    real.Attach(*item);
    *item = MakeComObject<ItemProxy>(real.Get()).Detach();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE CreateItemFromTemplate(BSTR path, VARIANT folder,
                                                   IDispatch** item) override {
    return app_->CreateItemFromTemplate(path, folder, item);
  }
  HRESULT STDMETHODCALLTYPE CreateObject(BSTR name, IDispatch** object) override {
    return app_->CreateObject(name, object);
  }
  HRESULT STDMETHODCALLTYPE GetNamespace(BSTR type, _NameSpace** ns) override {
    return app_->GetNamespace(type, ns);
  }
  HRESULT STDMETHODCALLTYPE Quit() override { return app_->Quit(); }
  HRESULT STDMETHODCALLTYPE get_COMAddIns(COMAddIns** a) override { return app_->get_COMAddIns(a); }
  HRESULT STDMETHODCALLTYPE get_Explorers(_Explorers** e) override {
    return app_->get_Explorers(e);
  }
  HRESULT STDMETHODCALLTYPE get_Inspectors(_Inspectors** i) override {
    if (inspectors_fail) {
      *i = nullptr;
      return E_FAIL;
    }
    return app_->get_Inspectors(i);
  }
  HRESULT STDMETHODCALLTYPE get_LanguageSettings(LanguageSettings** l) override {
    return app_->get_LanguageSettings(l);
  }
  HRESULT STDMETHODCALLTYPE get_ProductCode(BSTR* c) override { return app_->get_ProductCode(c); }
  HRESULT STDMETHODCALLTYPE get_AnswerWizard(AnswerWizard** w) override {
    return app_->get_AnswerWizard(w);
  }
  HRESULT STDMETHODCALLTYPE get_FeatureInstall(MsoFeatureInstall* f) override {
    return app_->get_FeatureInstall(f);
  }
  HRESULT STDMETHODCALLTYPE put_FeatureInstall(MsoFeatureInstall f) override {
    return app_->put_FeatureInstall(f);
  }
  HRESULT STDMETHODCALLTYPE ActiveWindow(IDispatch** w) override { return app_->ActiveWindow(w); }

 private:
  ComPtr<_Application> app_;
};

}  // namespace vantry::addin::testing
