// template_script_site.h: TemplateScriptSite, the script site of one template
// expansion. It creates the JScript engine, keeps the named-item table (name
// to object, one reference each) and answers the engine's IActiveScriptSite
// calls. It is part of the expansion and not reference-counted: AddRef and
// Release answer 1.
//
//   TemplateScriptSite site;
//   site.CreateEngine();
//   site.AddNamedItem(u"My", kMyItemFlags, new_item);
//   ComPtr<IActiveScriptParse> parse = site.ParseInterface();
//
// The engine is started the documented way: IActiveScriptParse::InitNew, then
// SetScriptSite. The platform's JScript runs nothing but literals until
// InitNew has been called.
//
// A script error is never shown; the site keeps what the engine said about
// the last one (last_error), so that a failed expansion can say which field
// failed and why.
#pragma once

#include <map>
#include <string>

#include "platform/com/com_object.h"
#include "platform/script/activscp.h"

namespace vantry::editor {

// The class contexts the engine may come from: in-process server and handler,
// local and remote server.
inline constexpr DWORD kScriptEngineContext = 0x17;

// A script error as the engine reported it to OnScriptError.
struct ScriptErrorReport {
  bool reported = false;
  HRESULT scode = S_OK;        // the engine's code for the error
  std::u16string description;  // the engine's message
  ULONG line = 0;              // zero-based, within the script text
  LONG column = 0;             // zero-based, within that line
};

class TemplateScriptSite final : public UncountedComObject<IActiveScriptSite> {
 public:
  TemplateScriptSite() = default;
  TemplateScriptSite(const TemplateScriptSite&) = delete;
  TemplateScriptSite& operator=(const TemplateScriptSite&) = delete;
  // Releases the table's references, then the engine.
  ~TemplateScriptSite() override;

  // CoCreateInstance of the JScript engine, IActiveScriptParse::InitNew, then
  // SetScriptSite with this site. A failure is kept, not raised: the engine
  // stays empty.
  void CreateEngine();
  // Stores `object` (which may be null) under `name`, then calls the engine's
  // AddNamedItem. Raises HResultError with AddNamedItem's failure, or, when
  // there is no engine, with the failure that left it empty.
  void AddNamedItem(const std::u16string& name, DWORD flags, IUnknown* object);
  // The engine's IActiveScriptParse; raises HResultError with the failure
  // that left the engine empty.
  [[nodiscard]] ComPtr<IActiveScriptParse> ParseInterface() const;

  [[nodiscard]] IActiveScript* engine() const { return engine_.Get(); }

  [[nodiscard]] const ScriptErrorReport& last_error() const { return last_error_; }
  void ClearLastError() { last_error_ = ScriptErrorReport{}; }

  // IActiveScriptSite
  HRESULT STDMETHODCALLTYPE GetLCID(LCID* plcid) override;
  HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR pstrName, DWORD dwReturnMask,
                                        IUnknown** ppiunkItem, ITypeInfo** ppti) override;
  HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR* pbstrVersion) override;
  HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT* pvarResult,
                                              const EXCEPINFO* pexcepinfo) override;
  HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE ssScriptState) override;
  HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError* pscripterror) override;
  HRESULT STDMETHODCALLTYPE OnEnterScript() override;
  HRESULT STDMETHODCALLTYPE OnLeaveScript() override;

 private:
  // What the engine says of the error, kept for the expansion's error.
  void KeepScriptError(IActiveScriptError* pscripterror);

  ComPtr<IActiveScript> engine_;
  ComPtr<IActiveScriptParse> parse_;
  HRESULT engine_failure_ = E_UNEXPECTED;  // why engine_ is empty
  std::map<std::u16string, ComPtr<IUnknown>> items_;
  ScriptErrorReport last_error_;
};

}  // namespace vantry::editor
