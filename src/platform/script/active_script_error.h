// active_script_error.h: ActiveScriptError, the IActiveScriptError that the
// engine hands to IActiveScriptSite::OnScriptError for one failed script.
//
// GetExceptionInfo gives copies of the texts (the caller frees them);
// GetSourcePosition gives the source-context cookie, the zero-based line of
// the error counted from the line the host gave as the script's first, and 0
// as the position in the line (Duktape does not report columns);
// GetSourceLineText gives that line of the script, or E_FAIL when unknown.
#pragma once

#include <string>

#include "platform/com/com_object.h"
#include "platform/script/activscp.h"

namespace vantry::script {

struct ScriptErrorDetails {
  HRESULT scode = E_FAIL;
  std::u16string source;       // "JScript runtime error" or "JScript compilation error"
  std::u16string description;  // the engine's message
  DWORD source_context = 0;
  ULONG line = 0;
  bool has_line_text = false;
  std::u16string line_text;
};

class ActiveScriptError final : public ComObject<IActiveScriptError> {
 public:
  explicit ActiveScriptError(ScriptErrorDetails details) : details_(std::move(details)) {}

  HRESULT GetExceptionInfo(EXCEPINFO* pexcepinfo) override;
  HRESULT GetSourcePosition(DWORD* pdwSourceContext, ULONG* pulLineNumber,
                            LONG* plCharacterPosition) override;
  HRESULT GetSourceLineText(BSTR* pbstrSourceLine) override;

 private:
  ScriptErrorDetails details_;
};

// Fills `info` (which must hold nothing) from `details`; E_OUTOFMEMORY when a
// text cannot be allocated, with `info` cleared again.
HRESULT FillExcepInfo(const ScriptErrorDetails& details, EXCEPINFO* info);

}  // namespace vantry::script
