#include "platform/script/jscript_errors.h"

#include <array>
#include <charconv>

#include "platform/script/host_object.h"
#include "platform/script/script_text.h"

namespace vantry::script {
namespace {

struct NumberedText {
  unsigned number;
  const char16_t* text;
};

// JScript's own words for the errors this engine reports.
constexpr std::array kTexts = {
    NumberedText{5, u"Invalid procedure call or argument"},
    NumberedText{7, u"Out of memory"},
    NumberedText{13, u"Type mismatch"},
    NumberedText{28, u"Out of stack space"},
    NumberedText{429, u"Automation server can't create object"},
    NumberedText{438, u"Object doesn't support this property or method"},
    NumberedText{445, u"Object doesn't support this action"},
    NumberedText{451, u"Object not a collection"},
    NumberedText{1002, u"Syntax error"},
    NumberedText{1004, u"Expected ';'"},
    NumberedText{1005, u"Expected '('"},
    NumberedText{1006, u"Expected ')'"},
    NumberedText{1010, u"Expected identifier"},
    NumberedText{1011, u"Expected '='"},
    NumberedText{1012, u"Expected '/'"},
    NumberedText{1013, u"Invalid number"},
    NumberedText{1014, u"Invalid character"},
    NumberedText{1015, u"Unterminated string constant"},
    NumberedText{1016, u"Unterminated comment"},
    NumberedText{1018, u"'return' statement outside of function"},
    NumberedText{1019, u"Can't have 'break' outside of loop"},
    NumberedText{1025, u"Label redefined"},
    NumberedText{1029, u"Expected '@end'"},
    NumberedText{1031, u"Expected constant"},
    NumberedText{1032, u"Expected '@'"},
    NumberedText{5007, u"Object expected"},
    NumberedText{5008, u"Illegal assignment"},
    NumberedText{5009, u"Undefined identifier"},
    NumberedText{5015, u"Enumerator object expected"},
    NumberedText{5017, u"Syntax error in regular expression"},
    NumberedText{5022, u"Exception thrown and not caught"},
    NumberedText{5025, u"The URI to be decoded is not a valid encoding"},
    NumberedText{5029, u"Array length must be a finite positive integer"},
};

struct MessageRule {
  const char* message;  // Duktape's message, or its start when `prefix`
  bool prefix;
  unsigned number;
};

// Duktape's compiler messages with a JScript error of their own; every other
// compile error is a plain syntax error.
constexpr std::array kSyntaxRules = {
    MessageRule{"unterminated string", false, 1015},
    MessageRule{"unterminated comment", false, 1016},
    MessageRule{"unterminated regexp", false, 1012},
    MessageRule{"unterminated statement", false, 1004},
    MessageRule{"expected identifier", false, 1010},
    MessageRule{"invalid number literal", false, 1013},
    MessageRule{"invalid token", false, 1014},
    MessageRule{"invalid return", false, 1018},
    MessageRule{"invalid break/continue label", false, 1019},
    MessageRule{"duplicate label", false, 1025},
};

// Duktape's regular-expression compiler messages.
constexpr std::array kRegExpMessages = {
    "invalid regexp quantifier",     "quantifier without preceding atom",
    "quantifier values invalid (qmin > qmax)", "quantifier requires too many atom copies",
    "unexpected closing parenthesis", "unexpected end of pattern",
    "unexpected token in regexp",     "invalid regexp flags",
    "invalid regexp escape",          "invalid backreference(s)",
    "invalid regexp character",       "invalid regexp group",
    "unterminated character class",   "invalid range",
};

constexpr std::array kTypeRules = {
    MessageRule{"cannot read property", true, 5007},
    MessageRule{"cannot write property", true, 5007},
    MessageRule{"invalid base value", false, 5007},
    MessageRule{"not object coercible", false, 5007},
    MessageRule{"not constructable", false, 445},
    MessageRule{"constructor requires 'new'", false, 445},
    MessageRule{"unexpected type", false, 13},
    MessageRule{"coercion to primitive failed", false, 13},
    MessageRule{"cannot number coerce Symbol", false, 13},
    MessageRule{"cannot string coerce Symbol", false, 13},
    MessageRule{"invalid instanceof rval", false, 13},
    MessageRule{"instanceof rval has no .prototype", false, 13},
    MessageRule{"not extensible", false, 5},
    MessageRule{"not writable", false, 5},
    MessageRule{"not configurable", false, 5},
    MessageRule{"setter undefined", false, 5},
    MessageRule{"invalid descriptor", false, 5},
    MessageRule{"proxy rejected", false, 5},
    MessageRule{"proxy revoked", false, 5},
    MessageRule{"invalid trap result", false, 5},
    MessageRule{"cyclic input", false, 5},
};

constexpr std::array kRangeRules = {
    MessageRule{"invalid array length", false, 5029},
    MessageRule{"invalid length", false, 5029},
    MessageRule{"callstack limit", false, 28},
    MessageRule{"C stack depth limit", false, 28},
    MessageRule{"valstack limit", false, 28},
    MessageRule{"compiler recursion limit", false, 28},
    MessageRule{"regexp compiler recursion limit", false, 28},
    MessageRule{"regexp executor recursion limit", false, 28},
    MessageRule{"alloc failed", false, 7},
    MessageRule{"number outside range", false, 5},
    MessageRule{"invalid count", false, 5},
    MessageRule{"invalid args", false, 5},
    MessageRule{"string too long", false, 5},
    MessageRule{"buffer too long", false, 5},
    MessageRule{"result too long", false, 5},
    MessageRule{"regexp step limit", false, 5},
    MessageRule{"script timed out", false, 5},
};

template <std::size_t N>
std::optional<unsigned> Match(const std::array<MessageRule, N>& rules, std::string_view message) {
  for (const MessageRule& rule : rules) {
    if (rule.prefix ? message.starts_with(rule.message) : message == rule.message) {
      return rule.number;
    }
  }
  return std::nullopt;
}

JScriptError Numbered(unsigned number) {
  const HRESULT scode = JScriptErrorCode(number);
  return {scode, JScriptErrorText(scode)};
}

bool IsRegExpMessage(std::string_view message) {
  for (const char* known : kRegExpMessages) {
    if (message == known) return true;
  }
  return false;
}

// "identifier 'Foo' undefined" names Foo.
std::optional<JScriptError> UndefinedName(std::string_view message) {
  constexpr std::string_view kStart = "identifier '";
  constexpr std::string_view kEnd = "' undefined";
  if (!message.starts_with(kStart) || !message.ends_with(kEnd) ||
      message.size() < kStart.size() + kEnd.size()) {
    return std::nullopt;
  }
  const std::string_view name =
      message.substr(kStart.size(), message.size() - kStart.size() - kEnd.size());
  return JScriptError{kJScriptUndefinedName, u"'" + Cesu8ToUtf16(name) + u"' is undefined"};
}

constexpr const char* kEngineCodeKey = DUK_HIDDEN_SYMBOL("engineCode");
constexpr const char* kEngineMessageKey = DUK_HIDDEN_SYMBOL("engineMessage");

std::string OwnString(duk_context* ctx, duk_idx_t object, const char* name) {
  duk_get_prop_string(ctx, object, name);
  std::string value = duk_is_string(ctx, -1) ? duk_get_string(ctx, -1) : "";
  duk_pop(ctx);
  return value;
}

// Defines `name` on `object` as the value on the stack top (popped).
void PutOwn(duk_context* ctx, duk_idx_t object, const char* name) {
  object = duk_normalize_index(ctx, object);
  duk_push_string(ctx, name);
  duk_insert(ctx, -2);
  duk_def_prop(ctx, object,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE | DUK_DEFPROP_WRITABLE |
                   DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_HAVE_CONFIGURABLE |
                   DUK_DEFPROP_CONFIGURABLE);
}

// Duktape.errCreate: called with every error made, gives it back changed.
duk_ret_t OnErrorCreated(duk_context* ctx) {
  const duk_errcode_t type = duk_get_error_code(ctx, 0);
  if (type == DUK_ERR_NONE || IsMakingHostError(ctx) || EngineErrorCode(ctx, 0) != S_OK) {
    return 1;  // a host object's error, or one already seen
  }
  std::string message = OwnString(ctx, 0, "message");
  // Errors that Duktape raises itself begin their traceback with the C
  // function that raised them ("at [anon] (file.c:N) internal").
  const std::string stack = OwnString(ctx, 0, "stack");
  const std::size_t first_frame_end = stack.find('\n', stack.find('\n') + 1);
  std::string bare = message;
  const bool compiling = TakeCompilePosition(bare).has_value();
  const bool raised_by_engine =
      compiling || std::string_view(stack).substr(0, first_frame_end).ends_with(") internal");
  if (const auto jscript = TranslateEngineError(type, bare, raised_by_engine)) {
    duk_push_string(ctx, message.c_str());
    duk_put_prop_string(ctx, 0, kEngineMessageKey);
    duk_push_number(ctx, static_cast<double>(jscript->scode));
    duk_put_prop_string(ctx, 0, kEngineCodeKey);
    PushUtf16(ctx, jscript->description);
    duk_dup_top(ctx);
    PutOwn(ctx, 0, "message");
    PutOwn(ctx, 0, "description");
    duk_push_number(ctx, static_cast<double>(jscript->scode));
    PutOwn(ctx, 0, "number");
  } else {
    // Duktape calls this again when a constructor returns the error: what is
    // there stays.
    if (!duk_has_prop_string(ctx, 0, "description")) {
      duk_push_string(ctx, message.c_str());
      PutOwn(ctx, 0, "description");
    }
    if (!duk_has_prop_string(ctx, 0, "number")) {
      duk_push_int(ctx, 0);
      PutOwn(ctx, 0, "number");
    }
  }
  return 1;
}

constexpr const char* kErrorConstructorsKey = "jscriptErrors";
constexpr std::array<const char*, 7> kErrorConstructors = {
    "Error", "EvalError", "RangeError", "ReferenceError", "SyntaxError", "TypeError", "URIError"};

// new Error(number, description), JScript's form, beside ECMAScript's
// new Error(message); called as a function it makes one all the same.
duk_ret_t ConstructError(duk_context* ctx) {
  const char* name = kErrorConstructors[duk_get_current_magic(ctx)];
  duk_set_top(ctx, 2);
  duk_push_heap_stash(ctx);
  duk_get_prop_string(ctx, -1, kErrorConstructorsKey);
  duk_get_prop_string(ctx, -1, name);
  if (!duk_is_number(ctx, 0)) {
    duk_dup(ctx, 0);
    duk_new(ctx, 1);
    return 1;
  }
  if (duk_is_undefined(ctx, 1)) {
    duk_push_string(ctx, "");
  } else {
    duk_dup(ctx, 1);
    duk_to_string(ctx, -1);
  }
  duk_new(ctx, 1);
  duk_dup(ctx, 0);
  PutOwn(ctx, -2, "number");
  return 1;
}

void ReplaceErrorConstructors(duk_context* ctx) {
  duk_push_heap_stash(ctx);
  duk_push_bare_object(ctx);
  duk_put_prop_string(ctx, -2, kErrorConstructorsKey);
  duk_get_prop_string(ctx, -1, kErrorConstructorsKey);
  const duk_idx_t kept = duk_get_top_index(ctx);
  duk_push_global_object(ctx);
  const duk_idx_t global = duk_get_top_index(ctx);
  for (duk_int_t i = 0; i < static_cast<duk_int_t>(kErrorConstructors.size()); ++i) {
    const char* name = kErrorConstructors[i];
    duk_get_prop_string(ctx, global, name);
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, kept, name);
    duk_push_c_function(ctx, ConstructError, 2);
    duk_set_magic(ctx, -1, i);
    // The same prototype, whose constructor it is now.
    duk_get_prop_string(ctx, -2, "prototype");
    duk_dup(ctx, -2);
    PutOwn(ctx, -2, "constructor");
    duk_push_string(ctx, "prototype");
    duk_insert(ctx, -2);
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE |
                              DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_HAVE_CONFIGURABLE);
    PutOwn(ctx, global, name);
    duk_pop(ctx);  // the original
  }
  duk_pop_3(ctx);
}

}  // namespace

std::optional<std::size_t> TakeCompilePosition(std::string& message) {
  const std::size_t open = message.rfind(" (line ");
  if (open == std::string::npos || !message.ends_with(")")) return std::nullopt;
  const std::size_t offset_at = message.rfind(", offset ");
  if (offset_at == std::string::npos || offset_at < open) return std::nullopt;
  std::size_t offset = 0;
  const char* first = message.data() + offset_at + 9;
  const char* last = message.data() + message.size() - 1;
  if (std::from_chars(first, last, offset).ptr != last) return std::nullopt;
  message.erase(open);
  return offset;
}

void InstallJScriptErrors(duk_context* ctx) {
  duk_get_global_string(ctx, "Duktape");
  duk_push_c_function(ctx, OnErrorCreated, 1);
  duk_put_prop_string(ctx, -2, "errCreate");
  duk_pop(ctx);
  ReplaceErrorConstructors(ctx);
}

HRESULT EngineErrorCode(duk_context* ctx, duk_idx_t index) {
  if (!duk_is_object(ctx, index)) return S_OK;
  duk_get_prop_string(ctx, index, kEngineCodeKey);
  const HRESULT hr = duk_is_number(ctx, -1) ? static_cast<HRESULT>(duk_get_number(ctx, -1)) : S_OK;
  duk_pop(ctx);
  return hr;
}

std::string EngineMessage(duk_context* ctx, duk_idx_t index) {
  if (!duk_is_object(ctx, index)) return "";
  return OwnString(ctx, index, kEngineMessageKey);
}

std::u16string JScriptErrorText(HRESULT scode) {
  if ((static_cast<std::uint32_t>(scode) & 0xFFFF0000u) != 0x800A0000u) return u"";
  const unsigned number = HRESULT_CODE(scode);
  for (const NumberedText& entry : kTexts) {
    if (entry.number == number) return entry.text;
  }
  return u"";
}

std::optional<JScriptError> TranslateEngineError(duk_errcode_t type, std::string_view message,
                                                 bool raised_by_engine) {
  if (!raised_by_engine) return std::nullopt;
  switch (type) {
    case DUK_ERR_SYNTAX_ERROR:
      if (IsRegExpMessage(message)) return Numbered(5017);
      return Numbered(Match(kSyntaxRules, message).value_or(1002));
    case DUK_ERR_REFERENCE_ERROR:
      if (auto named = UndefinedName(message)) return named;
      return Numbered(5009);
    case DUK_ERR_TYPE_ERROR:
      if (message.ends_with("not callable") || message.find(" not callable (") != message.npos) {
        return Numbered(438);
      }
      return Numbered(Match(kTypeRules, message).value_or(13));
    case DUK_ERR_RANGE_ERROR:
      return Numbered(Match(kRangeRules, message).value_or(5));
    case DUK_ERR_URI_ERROR:
      return Numbered(5025);
    default:
      return Numbered(message == "alloc failed" ? 7 : 5);
  }
}

}  // namespace vantry::script
