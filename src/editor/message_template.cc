#include "editor/message_template.h"

#include <new>

#include "editor/read_only_item.h"
#include "editor/template_script_site.h"
#include "platform/base/wide_text.h"
#include "platform/com/com_variant.h"
#include "platform/com/error_info_util.h"
#include "platform/com/hresult_error.h"
#include "platform/com/variant_change_type.h"
#include "quote/pattern.h"

namespace vantry::editor {
namespace {

constexpr const char16_t* kExpressionPattern = u"<%={.*?}%>";
constexpr std::size_t kExpressionGroup = 0;

// Compiled on first use and kept for the life of the process, or of the
// module when COM unloads it (the pattern is destroyed with the module, so
// loading it again leaks nothing). Templates are built on the one
// user-interface thread.
const quote::Pattern& ExpressionPattern() {
  // The text is the system's own: it fails only when memory runs out, and
  // then raises, so that the next template compiles it again instead of
  // keeping a pattern that matches nothing (every field copied as text).
  static const quote::Pattern pattern = [] {
    quote::Pattern compiled;
    if (compiled.Parse(kExpressionPattern, true) != quote::kPatternOk) {
      throw HResultError(E_OUTOFMEMORY);
    }
    return compiled;
  }();
  return pattern;
}

void PutBody(IDispatch* item, const std::u16string& body) {
  ComVariant value;
  V_VT(value.Get()) = VT_BSTR;
  V_BSTR(value.Get()) = SysAllocStringLen(AsWide(body.data()), static_cast<UINT>(body.size()));
  if (V_BSTR(value.Get()) == nullptr) throw HResultError(E_OUTOFMEMORY);
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{value.Get(), &put, 1, 1};
  ThrowIfFailed(item->Invoke(kBodyDispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT,
                             &params, nullptr, nullptr, nullptr));
}

std::u16string Expand(std::u16string_view text, IDispatch* new_item, IDispatch* original_item) {
  TemplateScriptSite site;
  site.CreateEngine();
  site.AddNamedItem(u"My", kMyItemFlags, new_item);
  // The received mail is the template's to read, never to change.
  const ComPtr<IDispatch> original = ReadOnlyItem(original_item);
  site.AddNamedItem(u"Original", kOriginalItemFlags, original.Get());
  ComPtr<IActiveScriptParse> parse = site.ParseInterface();

  std::u16string result;
  std::size_t position = 0;
  std::size_t field_number = 0;
  quote::MatchResult match;
  const quote::Pattern& pattern = ExpressionPattern();
  while (position < text.size()) {
    const std::u16string_view rest = text.substr(position);
    if (!pattern.Match(rest, match)) {
      if (match.out_of_memory()) throw HResultError(E_OUTOFMEMORY);
      break;
    }
    result.append(rest.substr(0, match.start()));
    const std::u16string expression(match.GroupText(rest, kExpressionGroup));
    ++field_number;
    const std::size_t field_offset = position + match.start();

    ComVariant value;
    EXCEPINFO info{};
    site.ClearLastError();
    const HRESULT hr =
        parse->ParseScriptText(expression.empty() ? nullptr : AsWide(expression.c_str()), nullptr,
                               nullptr, nullptr, 0, 0, SCRIPTTEXT_ISEXPRESSION, value.Get(), &info);
    if (FAILED(hr)) {
      ScriptErrorReport report = site.last_error();
      if (!report.reported && info.bstrDescription != nullptr) {
        report.scode = info.scode;
        report.description.assign(AsUtf16(info.bstrDescription),
                                  SysStringLen(info.bstrDescription));
      }
      ClearExcepInfo(&info);
      throw TemplateFieldError(hr, TemplateFieldError::Stage::kEvaluation, field_number,
                               field_offset, std::move(report), VT_EMPTY);
    }
    ClearExcepInfo(&info);
    const VARTYPE type = V_VT(value.Get());
    if (const HRESULT converted = VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR);
        FAILED(converted)) {
      throw TemplateFieldError(converted, TemplateFieldError::Stage::kConversion, field_number,
                               field_offset, ScriptErrorReport{}, type);
    }
    if (BSTR bstr = V_BSTR(value.Get()); bstr != nullptr) {
      result.append(AsUtf16(bstr), SysStringLen(bstr));
    }
    position += match.end();
  }
  if (position < text.size()) result.append(text.substr(position));
  return result;
}

}  // namespace

MessageTemplate::MessageTemplate(std::u16string_view text) : text_(text) {
  ExpressionPattern();
}

void MessageTemplate::ExpandTemplate(IDispatch* new_item, IDispatch* original_item) const {
  if (new_item == nullptr) throw HResultError(E_POINTER);
  try {
    const std::u16string body = Expand(text_, new_item, original_item);
    PutBody(new_item, body);
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
}

}  // namespace vantry::editor
