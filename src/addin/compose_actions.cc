#include "addin/compose_actions.h"

#include <new>

#include "addin/active_window.h"
#include "addin/create_response.h"
#include "addin/legacy_inspector.h"
#include "addin/outlook_calls.h"
#include "addin/outlook_preferences.h"
#include "editor/body_format.h"
#include "editor/message_template.h"
#include "editor/sniff_body_format.h"

namespace vantry::addin {
namespace {

// The item classes the add-in answers.
constexpr LONG kMailItemClass = 43;  // olMail
constexpr LONG kPostItemClass = 45;  // olPost

// The item the user is looking at; null when there is none.
ComPtr<IDispatch> OriginalItem(_Application* application) {
  const ActiveWindow window = GetActiveWindow(application);
  ComPtr<IDispatch> item;
  if (window.explorer) {
    ComPtr<Selection> selection;
    ThrowIfFailed(window.explorer->get_Selection(selection.GetAddressOf()));
    if (!selection) return item;
    LONG count = 0;
    ThrowIfFailed(selection->get_Count(&count));
    if (count >= 1) ThrowIfFailed(selection->Item(LongArgument(1), item.GetAddressOf()));
  } else if (window.inspector) {
    ThrowIfFailed(window.inspector->get_CurrentItem(item.GetAddressOf()));
  }
  return item;
}

// A sniff that fails (the item has no MAPI message to read) leaves the
// preset Plain: as with an unreadable RTF stream, the item counts as plain
// text and the add-in composes.
// Whether the item was sent. A draft that was never sent has no one to
// answer: it is left to Outlook (whose Reply answers nothing there). An item
// without a Sent property (a post) counts as sent.
bool WasSent(IDispatch* item) {
  ComVariant sent;
  try {
    GetItemProperty(item, DISPID_Item_Sent, sent.Get());
  } catch (const HResultError&) {
    return true;
  }
  return sent.vt() != VT_BOOL || V_BOOL(sent.Get()) != VARIANT_FALSE;
}

bool IsPlainText(IDispatch* item) {
  ComVariant format;
  V_VT(format.Get()) = VT_I4;
  V_I4(format.Get()) = static_cast<LONG>(editor::BodyFormat::Plain);
  editor::SniffBodyFormat(item, format.Get());
  return format.vt() == VT_I4 && V_I4(format.Get()) == static_cast<LONG>(editor::BodyFormat::Plain);
}

// Display, then (below version 10) the legacy step, whose errors no longer
// matter: the message is on the screen.
void Display(IDispatch* new_item, const std::shared_ptr<settings::QuoteSettings>& settings) {
  CallItemMethod(new_item, u"Display", nullptr);
  if (settings->OutlookVersion.Major >= kFirstVersionWithoutLegacyStep) return;
  try {
    PrepareLegacyInspector(new_item, settings);
  } catch (const HResultError&) {
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

VARIANT_BOOL ComposeResponse(_Application* application,
                             const std::shared_ptr<settings::QuoteSettings>& settings,
                             quote::ReplyAction action, std::u16string_view template_text) {
  const ComPtr<IDispatch> original = OriginalItem(application);
  if (!original) return VARIANT_FALSE;
  const LONG item_class = GetItemLong(original.Get(), DISPID_Item_Class);
  if (item_class != kMailItemClass && item_class != kPostItemClass) return VARIANT_FALSE;
  if (!WasSent(original.Get())) return VARIANT_FALSE;
  if (!IsPlainText(original.Get())) return VARIANT_FALSE;

  const quote::BodyReformatter reformatter =
      ReadReplyPreferences(action, settings->OutlookVersion, *settings);
  const ComPtr<IDispatch> response = CreateResponse(reformatter, original.Get());
  if (!response) return VARIANT_FALSE;
  editor::MessageTemplate(template_text).ExpandTemplate(response.Get(), original.Get());
  Display(response.Get(), settings);
  return VARIANT_TRUE;
}

VARIANT_BOOL ComposeNew(_Application* application,
                        const std::shared_ptr<settings::QuoteSettings>& settings) {
  const ActiveWindow window = GetActiveWindow(application);
  if (window.explorer && !FolderHoldsMail(window.explorer.Get())) return VARIANT_FALSE;

  ComPtr<IDispatch> item;
  ThrowIfFailed(application->CreateItem(olMailItem, item.GetAddressOf()));
  if (!item) throw HResultError(E_POINTER);
  editor::MessageTemplate(settings->TemplateNew.value_or(u"")).ExpandTemplate(item.Get(), nullptr);
  Display(item.Get(), settings);
  return VARIANT_TRUE;
}

}  // namespace vantry::addin
