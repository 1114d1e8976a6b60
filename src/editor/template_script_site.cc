#include "editor/template_script_site.h"

#include "platform/base/wide_text.h"
#include "platform/com/com_base.h"
#include "platform/com/error_info_util.h"
#include "platform/com/hresult_error.h"

namespace vantry::editor {

TemplateScriptSite::~TemplateScriptSite() {
  items_.clear();
  parse_ = nullptr;
  engine_ = nullptr;
}

void TemplateScriptSite::CreateEngine() {
  ComPtr<IActiveScript> engine;
  ComPtr<IActiveScriptParse> parse;
  HRESULT hr = CoCreateInstance(CLSID_JScript, nullptr, kScriptEngineContext,
                                IID_PPV_ARGS(engine.GetAddressOf()));
  if (SUCCEEDED(hr)) hr = engine.As(&parse);
  if (SUCCEEDED(hr)) hr = parse->InitNew();
  if (SUCCEEDED(hr)) hr = engine->SetScriptSite(this);
  if (FAILED(hr)) {
    engine_failure_ = hr;
    return;
  }
  engine_ = std::move(engine);
  parse_ = std::move(parse);
}

void TemplateScriptSite::AddNamedItem(const std::u16string& name, DWORD flags, IUnknown* object) {
  items_[name] = object;
  if (!engine_) throw HResultError(engine_failure_);
  ThrowIfFailed(engine_->AddNamedItem(AsWide(name.c_str()), flags));
}

ComPtr<IActiveScriptParse> TemplateScriptSite::ParseInterface() const {
  if (!engine_) throw HResultError(engine_failure_);
  return parse_;
}

// No locale of its own: the engine uses the system's.
HRESULT STDMETHODCALLTYPE TemplateScriptSite::GetLCID(LCID* plcid) {
  if (plcid == nullptr) return E_POINTER;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TemplateScriptSite::GetItemInfo(LPCOLESTR pstrName, DWORD dwReturnMask,
                                                          IUnknown** ppiunkItem, ITypeInfo** ppti) {
  if (ppiunkItem != nullptr) *ppiunkItem = nullptr;
  if (ppti != nullptr) *ppti = nullptr;
  if (ppiunkItem == nullptr || (dwReturnMask & SCRIPTINFO_IUNKNOWN) == 0 || pstrName == nullptr) {
    return S_OK;
  }
  return ComBoundary([&]() -> HRESULT {
    auto it = items_.find(AsUtf16(pstrName));
    // An item stored with nothing behind it (Original for a new message) is
    // not found: an engine that is told success must get an object (the
    // system's JScript reads through the null pointer), so the name fails as
    // an unknown one.
    if (it != items_.end() && !it->second) return TYPE_E_ELEMENTNOTFOUND;
    if (it != items_.end()) {
      it->second->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(ppiunkItem));
    }
    return S_OK;
  });
}

// No document version: the engine keeps no persistent state to compare.
HRESULT STDMETHODCALLTYPE TemplateScriptSite::GetDocVersionString(BSTR* pbstrVersion) {
  if (pbstrVersion == nullptr) return E_POINTER;
  *pbstrVersion = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE TemplateScriptSite::OnScriptTerminate(const VARIANT*, const EXCEPINFO*) {
  return S_OK;
}
HRESULT STDMETHODCALLTYPE TemplateScriptSite::OnStateChange(SCRIPTSTATE) { return S_OK; }
// The failing ParseScriptText carries the error to the expansion; nothing is
// shown, what the engine says is kept for the expansion's error.
HRESULT STDMETHODCALLTYPE TemplateScriptSite::OnScriptError(IActiveScriptError* pscripterror) {
  if (pscripterror == nullptr) return S_OK;
  return ComBoundary([&] { KeepScriptError(pscripterror); });
}

void TemplateScriptSite::KeepScriptError(IActiveScriptError* pscripterror) {
  ScriptErrorReport report;
  report.reported = true;
  EXCEPINFO info{};
  if (SUCCEEDED(pscripterror->GetExceptionInfo(&info))) {
    report.scode = info.scode != 0 ? info.scode : static_cast<HRESULT>(info.wCode);
    if (info.bstrDescription != nullptr) {
      report.description.assign(AsUtf16(info.bstrDescription), SysStringLen(info.bstrDescription));
    }
  }
  ClearExcepInfo(&info);
  DWORD context = 0;
  ULONG line = 0;
  LONG column = 0;
  if (SUCCEEDED(pscripterror->GetSourcePosition(&context, &line, &column))) {
    report.line = line;
    report.column = column;
  }
  last_error_ = std::move(report);
}
HRESULT STDMETHODCALLTYPE TemplateScriptSite::OnEnterScript() { return S_OK; }
HRESULT STDMETHODCALLTYPE TemplateScriptSite::OnLeaveScript() { return S_OK; }

}  // namespace vantry::editor
