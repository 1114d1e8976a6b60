#include "platform/script/jscript_engine.h"

#include "platform/com/error_info.h"
#include "platform/com/error_info_util.h"
#include "platform/com/hresult_error.h"
#include "platform/script/active_script_error.h"
#include "platform/script/host_object.h"
#include "platform/script/jscript_builtins.h"
#include "platform/script/script_runner.h"

namespace vantry::script {
namespace {

// Line `line` (zero-based) of `code`; false when it has fewer lines.
bool LineOf(std::u16string_view code, ULONG line, std::u16string* text) {
  std::size_t start = 0;
  for (ULONG i = 0; i < line; ++i) {
    const std::size_t end = code.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) return false;
    start = end + 1;
    if (code[end] == u'\r' && start < code.size() && code[start] == u'\n') ++start;
  }
  const std::size_t end = code.find_first_of(u"\r\n", start);
  *text = std::u16string(code.substr(start, end == std::u16string_view::npos ? end : end - start));
  return true;
}

}  // namespace

JScriptEngine::~JScriptEngine() { heap_.reset(); }

void JScriptEngine::Initialize() {
  auto heap = std::make_unique<ScriptHeap>(limits_, this);
  duk_context* ctx = heap->context();
  bool ok = SafeCall(ctx, [](duk_context* c) {
    InstallJScriptBuiltins(c);  // first: it needs the global Duktape object
    InstallHostSupport(c);
  });
  for (std::size_t i = 0; ok && i < items_.size(); ++i) {
    if ((items_[i].flags & SCRIPTITEM_ISVISIBLE) == 0) continue;
    const std::u16string& name = items_[i].name;
    ok = SafeCall(ctx, [i, &name](duk_context* c) { DefineNamedItem(c, i, name); });
  }
  if (!ok) throw HResultError(E_OUTOFMEMORY);
  heap_ = std::move(heap);
  ChangeState(SCRIPTSTATE_INITIALIZED);
}

void JScriptEngine::ChangeState(SCRIPTSTATE state) {
  state_ = state;
  if (site_) site_->OnStateChange(state);
}

void JScriptEngine::Uninitialize() {
  heap_.reset();
  pending_.clear();
  std::erase_if(items_, [](const NamedItem& item) {
    return (item.flags & SCRIPTITEM_ISPERSISTENT) == 0;
  });
  for (NamedItem& item : items_) {
    item.asked = false;
    item.object = nullptr;
  }
}

// --- IActiveScript

HRESULT JScriptEngine::SetScriptSite(IActiveScriptSite* pass) {
  return ComBoundary([&]() -> HRESULT {
    if (pass == nullptr) return E_POINTER;
    if (site_ || state_ == SCRIPTSTATE_CLOSED) return E_UNEXPECTED;
    site_ = pass;
    if (state_ == SCRIPTSTATE_UNINITIALIZED) Initialize();
    return S_OK;
  });
}

HRESULT JScriptEngine::GetScriptSite(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (!site_) return S_FALSE;
  return site_->QueryInterface(riid, ppvObject);
}

HRESULT JScriptEngine::SetScriptState(SCRIPTSTATE ss) {
  return ComBoundary([&]() -> HRESULT {
    if (running_) return E_UNEXPECTED;
    switch (ss) {
      case SCRIPTSTATE_CLOSED: return Close();
      case SCRIPTSTATE_UNINITIALIZED:
        if (state_ == SCRIPTSTATE_CLOSED) return E_UNEXPECTED;
        Uninitialize();
        ChangeState(SCRIPTSTATE_UNINITIALIZED);
        site_ = nullptr;
        return S_OK;
      case SCRIPTSTATE_INITIALIZED:
      case SCRIPTSTATE_STARTED:
      case SCRIPTSTATE_CONNECTED:
      case SCRIPTSTATE_DISCONNECTED: {
        if (!Initialized()) return E_UNEXPECTED;
        if (ss == state_) return S_OK;
        ChangeState(ss);
        if (ss == SCRIPTSTATE_STARTED || ss == SCRIPTSTATE_CONNECTED) return RunPending();
        return S_OK;
      }
      default: return E_INVALIDARG;
    }
  });
}

HRESULT JScriptEngine::GetScriptState(SCRIPTSTATE* pssState) {
  if (pssState == nullptr) return E_POINTER;
  *pssState = state_;
  return S_OK;
}

HRESULT JScriptEngine::Close() {
  if (running_) return E_UNEXPECTED;
  if (state_ == SCRIPTSTATE_CLOSED) return S_OK;
  heap_.reset();
  pending_.clear();
  items_.clear();
  ChangeState(SCRIPTSTATE_CLOSED);
  site_ = nullptr;
  return S_OK;
}

HRESULT JScriptEngine::AddNamedItem(LPCOLESTR pstrName, DWORD dwFlags) {
  return ComBoundary([&]() -> HRESULT {
    if (pstrName == nullptr) return E_POINTER;
    if (pstrName[0] == u'\0' || (dwFlags & ~SCRIPTITEM_ALL_FLAGS) != 0) return E_INVALIDARG;
    if (state_ == SCRIPTSTATE_CLOSED || running_) return E_UNEXPECTED;
    const std::u16string name(pstrName);
    for (const NamedItem& item : items_) {
      if (item.name == name) return E_INVALIDARG;
    }
    items_.push_back({name, dwFlags, false, nullptr});
    if (heap_ && (dwFlags & SCRIPTITEM_ISVISIBLE) != 0) {
      const std::size_t index = items_.size() - 1;
      if (!SafeCall(heap_->context(),
                    [index, &name](duk_context* c) { DefineNamedItem(c, index, name); })) {
        items_.pop_back();
        return E_INVALIDARG;  // a name the global object keeps (NaN, undefined, ...)
      }
    }
    return S_OK;
  });
}

HRESULT JScriptEngine::AddTypeLib(REFGUID, DWORD, DWORD, DWORD) { return E_NOTIMPL; }
HRESULT JScriptEngine::GetScriptDispatch(LPCOLESTR, IDispatch** ppdisp) {
  if (ppdisp != nullptr) *ppdisp = nullptr;
  return E_NOTIMPL;
}
HRESULT JScriptEngine::GetCurrentScriptThreadID(SCRIPTTHREADID*) { return E_NOTIMPL; }
HRESULT JScriptEngine::GetScriptThreadID(DWORD, SCRIPTTHREADID*) { return E_NOTIMPL; }
HRESULT JScriptEngine::GetScriptThreadState(SCRIPTTHREADID, SCRIPTTHREADSTATE*) {
  return E_NOTIMPL;
}
HRESULT JScriptEngine::InterruptScriptThread(SCRIPTTHREADID, const EXCEPINFO*, DWORD) {
  return E_NOTIMPL;
}
HRESULT JScriptEngine::Clone(IActiveScript** ppscript) {
  if (ppscript != nullptr) *ppscript = nullptr;
  return E_NOTIMPL;
}

// --- IActiveScriptParse

HRESULT JScriptEngine::InitNew() {
  return ComBoundary([&]() -> HRESULT {
    if (state_ != SCRIPTSTATE_UNINITIALIZED) return E_UNEXPECTED;
    Initialize();
    return S_OK;
  });
}

HRESULT JScriptEngine::AddScriptlet(LPCOLESTR, LPCOLESTR, LPCOLESTR, LPCOLESTR, LPCOLESTR,
                                    LPCOLESTR, DWORD, ULONG, DWORD, BSTR* pbstrName,
                                    EXCEPINFO*) {
  if (pbstrName != nullptr) *pbstrName = nullptr;
  return E_NOTIMPL;
}

HRESULT JScriptEngine::ParseScriptText(LPCOLESTR pstrCode, LPCOLESTR pstrItemName,
                                       IUnknown* /*punkContext*/, LPCOLESTR /*pstrDelimiter*/,
                                       DWORD dwSourceContextCookie, ULONG ulStartingLineNumber,
                                       DWORD dwFlags, VARIANT* pvarResult,
                                       EXCEPINFO* pexcepinfo) {
  return ComBoundary([&]() -> HRESULT {
    if (pvarResult != nullptr) VariantInit(pvarResult);
    if (pexcepinfo != nullptr) *pexcepinfo = EXCEPINFO{};
    if ((dwFlags & ~SCRIPTTEXT_ALL_FLAGS) != 0) return E_INVALIDARG;
    if (!Initialized() || running_) return E_UNEXPECTED;
    if (pstrItemName != nullptr) {
      // Code is run in the global scope; the item named must exist all the same.
      bool known = false;
      for (const NamedItem& item : items_) known = known || item.name == pstrItemName;
      if (!known) return E_INVALIDARG;
    }
    const std::u16string_view code = pstrCode == nullptr ? u"" : pstrCode;
    if ((dwFlags & SCRIPTTEXT_ISEXPRESSION) != 0) {
      return Execute(code, ScriptKind::kExpression, dwSourceContextCookie, ulStartingLineNumber,
                     pvarResult, pexcepinfo);
    }
    if (state_ == SCRIPTSTATE_INITIALIZED) {
      pending_.push_back({std::u16string(code), dwSourceContextCookie, ulStartingLineNumber});
      return S_OK;
    }
    return Execute(code, ScriptKind::kStatements, dwSourceContextCookie, ulStartingLineNumber,
                   nullptr, pexcepinfo);
  });
}

// --- ScriptBinding

bool JScriptEngine::NamedItemHasGlobalMembers(std::size_t index) const {
  return index < items_.size() && (items_[index].flags & SCRIPTITEM_GLOBALMEMBERS) != 0;
}

IDispatch* JScriptEngine::NamedItemObject(std::size_t index) {
  if (index >= items_.size()) return nullptr;
  NamedItem& item = items_[index];
  if (!item.asked && site_) {
    item.asked = true;
    ComPtr<IUnknown> unknown;
    if (SUCCEEDED(site_->GetItemInfo(item.name.c_str(), SCRIPTINFO_IUNKNOWN,
                                     unknown.GetAddressOf(), nullptr)) &&
        unknown) {
      unknown.As(&item.object);  // an object without IDispatch stays unknown
    }
  }
  return item.object.Get();
}

// --- Running

HRESULT JScriptEngine::Execute(std::u16string_view code, ScriptKind kind, DWORD source_context,
                               ULONG first_line, VARIANT* result, EXCEPINFO* excepinfo) {
  // The site stays alive through the run even if a callback lets it go.
  ComPtr<IActiveScriptSite> site = site_;
  running_ = true;
  if (site) site->OnEnterScript();
  ScriptFailure failure;
  const bool ok = RunScript(*heap_, code, kind, result, &failure);
  if (site) site->OnLeaveScript();
  running_ = false;
  if (ok) return S_OK;

  ScriptErrorDetails details;
  details.scode = failure.scode;
  details.source = failure.compilation ? kCompilationErrorSource : kRuntimeErrorSource;
  details.description = failure.description;
  details.source_context = source_context;
  details.line = first_line + failure.line;
  details.column = failure.column;
  details.has_line_text = LineOf(code, failure.line, &details.line_text);
  SetErrorDescription(details.description.c_str());

  ComPtr<ActiveScriptError> error = MakeComObject<ActiveScriptError>(details);
  const HRESULT answer = site ? site->OnScriptError(error.Get()) : E_FAIL;
  if (failure.scode == E_OUTOFMEMORY) return E_OUTOFMEMORY;
  if (SUCCEEDED(answer)) return SCRIPT_E_REPORTED;
  if (excepinfo != nullptr) FillExcepInfo(details, excepinfo);
  return DISP_E_EXCEPTION;
}

HRESULT JScriptEngine::RunPending() {
  std::vector<PendingScript> pending = std::move(pending_);
  pending_.clear();
  HRESULT first_failure = S_OK;
  for (const PendingScript& script : pending) {
    const HRESULT hr = Execute(script.code, ScriptKind::kStatements, script.source_context,
                               script.first_line, nullptr, nullptr);
    if (FAILED(hr) && SUCCEEDED(first_failure)) first_failure = hr;
  }
  // Errors were reported to the site; only exhausted memory is the caller's.
  return first_failure == E_OUTOFMEMORY ? E_OUTOFMEMORY : S_OK;
}

}  // namespace vantry::script
