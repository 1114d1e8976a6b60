// fake_item.h: FakeItem, an IDispatch with named properties and methods that
// records every call made on it, and FakeSite, an IActiveScriptSite that
// hands out named items and records what the engine tells it. For tests of
// the script engine and of the code that drives it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/dispatch.h"
#include "platform/script/activscp.h"

namespace vantry::script::testing {

class FakeItem : public ComObject<IDispatch> {
 public:
  using Method = std::function<HRESULT(const std::vector<VARIANT>& args, VARIANT* result)>;

  // Members get DISPIDs 1, 2, ... in the order they are first set, unless
  // given one here first (Outlook's Body is 0x9100).
  void SetDispid(const std::u16string& name, DISPID id);
  void SetString(const std::u16string& name, std::u16string_view value);
  void SetNumber(const std::u16string& name, LONG value);
  void SetDate(const std::u16string& name, DATE value);
  void SetObject(const std::u16string& name, IDispatch* value);
  void SetMethod(const std::u16string& name, Method method);
  // A property whose get and put fail with `hr`.
  void SetFailing(const std::u16string& name, HRESULT hr);

  // The value of property `name` (VT_EMPTY if none), for checking puts.
  [[nodiscard]] std::u16string StringValue(const std::u16string& name) const;
  // "names:X", "get:X", "put:X", "call:X(2)" in the order they came.
  [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
  [[nodiscard]] ULONG References() {
    AddRef();
    return Release();
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  ~FakeItem() override;

 private:
  struct Member {
    std::u16string name;
    DISPID id = 0;
    VARIANT value{};
    Method method;
    HRESULT failure = S_OK;
  };
  Member& Slot(const std::u16string& name);
  Member* Find(DISPID id);

  std::vector<std::unique_ptr<Member>> members_;
  std::vector<std::string> calls_;
};

class FakeSite : public UncountedComObject<IActiveScriptSite> {
 public:
  // The object GetItemInfo gives for `name`; null registers the name with
  // nothing behind it.
  void SetItem(const std::u16string& name, IUnknown* object);
  // What OnScriptError answers (S_OK accepts the error).
  void SetErrorAnswer(HRESULT hr) { error_answer_ = hr; }

  HRESULT STDMETHODCALLTYPE GetLCID(LCID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR pstrName, DWORD dwReturnMask,
                                        IUnknown** ppiunkItem, ITypeInfo** ppti) override;
  HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE state) override;
  HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError* pscripterror) override;
  HRESULT STDMETHODCALLTYPE OnEnterScript() override;
  HRESULT STDMETHODCALLTYPE OnLeaveScript() override;

  // "item:My", "enter", "leave", "error", "state:1" in order.
  std::vector<std::string> events;
  EXCEPINFO last_error{};
  ULONG last_error_line = 0;
  LONG last_error_column = 0;
  std::u16string last_error_text;

  ~FakeSite() override;

 private:
  std::map<std::u16string, ComPtr<IUnknown>> items_;
  HRESULT error_answer_ = S_OK;
};

std::string Narrow(std::u16string_view text);

}  // namespace vantry::script::testing
