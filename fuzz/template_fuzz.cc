// template_fuzz: a property file read into an item, then a template over it
// expanded through the JScript engine, checking what must hold for every
// input:
//   - a malformed property file is refused with UsageError, nothing else;
//   - the fields Subject and Body come out exactly as the item holds them
//     (every UTF-16 code unit crosses into the script and back unchanged);
//   - the template's literal text is copied around them.
// The script text itself is fixed here; fuzz_jscript expands templates whose
// fields are any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/command.h"
#include "cli/filter/property_item.h"
#include "editor/message_template.h"
#include "platform/com/com_base.h"
#include "platform/com/hresult_error.h"
#include "platform/script/jscript_registration.h"

namespace {

using vantry::cli::PropertyItem;

std::u16string Widen(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = [] {
    CoInitialize(nullptr);
    return SUCCEEDED(vantry::script::RegisterJScriptEngine());
  }();
  if (!started) std::abort();

  ComPtr<PropertyItem> item = MakeComObject<PropertyItem>();
  try {
    item->Load(Widen(data, size), "input");
  } catch (const vantry::cli::CommandError&) {
    return 0;
  }
  const std::u16string subject = item->Text(u"Subject");
  const std::u16string body = item->Text(u"Body");
  // Text() is "" for a property that is missing or a date; so are the fields.
  const vantry::editor::MessageTemplate fields(
      u"[<%=('Subject' in My) && typeof My.Subject == 'string' ? My.Subject : ''%>]\r\n"
      u"<%=typeof Body == 'string' ? Body : ''%>");
  try {
    fields.ExpandTemplate(item.Get(), nullptr);
  } catch (const HResultError&) {
    std::abort();
  }
  if (item->Text(u"Body") != u"[" + subject + u"]\r\n" + body) std::abort();
  return 0;
}
