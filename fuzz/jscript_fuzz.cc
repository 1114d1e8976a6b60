// jscript_fuzz: templates whose fields are any text, expanded through the
// JScript engine with a small time and memory bound, checking what must hold
// for every input:
//   - the expansion ends, within the time bound, with a body or with an
//     HResultError (a field's TemplateFieldError among them), nothing else;
//   - a failed expansion leaves the Body as it was;
//   - a field that fails says which field it is, within the template.
// The engine's bounds come from the registry, as they do for the add-in: here
// a registry file of the fuzzer's own (VANTRY_REGISTRY).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "cli/filter/property_item.h"
#include "editor/message_template.h"
#include "fuzz_input.h"
#include "platform/com/com_base.h"
#include "platform/com/hresult_error.h"
#include "platform/registry/winreg.h"
#include "platform/script/jscript_registration.h"
#include "platform/script/script_limits.h"

namespace {

using vantry::fuzzing::Check;
using vantry::fuzzing::FuzzInput;

constexpr DWORD kTimeoutMs = 100;
constexpr DWORD kMemoryLimit = 8u << 20;
constexpr std::u16string_view kBodyBefore = u"> quoted\r\n";

constexpr std::u16string_view kAlphabet =
    u"<%=>My.Subject Original Body SentOn ()[]{},;:+-*/!?&|'\"\\ 0123 x abc new Date "
    u"function return for while var this @cc_on /*@ @*/ if else end RegExp join split "
    u"substr bold parseInt Enumerator ActiveXObject length 1e9 \r\n";

void Start() {
  char path[] = "/tmp/vantry-jscript-fuzz-XXXXXX";
  const int fd = mkstemp(path);
  Check(fd >= 0);
  close(fd);
  setenv("VANTRY_REGISTRY", path, 1);
  HKEY key = nullptr;
  Check(RegCreateKeyExA(HKEY_CURRENT_USER, vantry::script::kScriptLimitsKey, 0, nullptr, 0,
                        KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS);
  for (const auto& [name, value] :
       {std::pair{vantry::script::kTimeoutValueName, kTimeoutMs},
        std::pair{vantry::script::kMemoryLimitValueName, kMemoryLimit}}) {
    Check(RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                         sizeof value) == ERROR_SUCCESS);
  }
  RegCloseKey(key);
  CoInitialize(nullptr);
  Check(SUCCEEDED(vantry::script::RegisterJScriptEngine()));
}

std::size_t Count(std::u16string_view text, std::u16string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != text.npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = (Start(), true);
  Check(started);
  FuzzInput input(data, size, kAlphabet, 248);
  std::u16string text;
  while (!input.Empty()) text.push_back(input.Char());

  ComPtr<vantry::cli::PropertyItem> my = MakeComObject<vantry::cli::PropertyItem>();
  ComPtr<vantry::cli::PropertyItem> original = MakeComObject<vantry::cli::PropertyItem>();
  my->SetText(u"Subject", u"RE: Lunch");
  my->SetText(u"Body", kBodyBefore);
  original->SetText(u"SenderName", u"Ann Smith");
  original->SetDate(u"SentOn", 46377.385);
  try {
    vantry::editor::MessageTemplate(text).ExpandTemplate(my.Get(), original.Get());
  } catch (const vantry::editor::TemplateFieldError& e) {
    Check(my->Text(u"Body") == kBodyBefore);
    Check(e.field_number() >= 1 && e.field_number() <= Count(text, u"<%="));
    Check(e.field_offset() < text.size() && text.substr(e.field_offset()).starts_with(u"<%="));
  } catch (const HResultError&) {
    Check(my->Text(u"Body") == kBodyBefore);
  }
  return 0;
}
