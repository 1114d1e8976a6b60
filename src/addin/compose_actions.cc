#include "addin/compose_actions.h"

#include <new>

#include "addin/active_window.h"
#include "addin/create_response.h"
#include "addin/legacy_inspector.h"
#include "addin/outlook_preferences.h"
#include "editor/body_format.h"
#include "editor/message_template.h"
#include "editor/sniff_body_format.h"
#include "module/late_bound.h"

namespace vantry::addin {

using module::GetItemProperty;
using module::ItemLong;
using module::LateCall;
using module::LongArgument;

namespace {

// The item classes the add-in answers.
constexpr LONG kMailItemClass = 43;  // olMail
constexpr LONG kPostItemClass = 45;  // olPost

// The first item of a selection; null when it is empty.
ComPtr<IDispatch> FirstSelected(Selection* selection) {
  ComPtr<IDispatch> item;
  if (selection == nullptr) return item;
  LONG count = 0;
  ThrowIfFailed(selection->get_Count(&count));
  if (count >= 1) ThrowIfFailed(selection->Item(LongArgument(1), item.GetAddressOf()));
  return item;
}

ComPtr<IDispatch> FirstSelected(_Explorer* explorer) {
  ComPtr<Selection> selection;
  ThrowIfFailed(explorer->get_Selection(selection.GetAddressOf()));
  return FirstSelected(selection.Get());
}

// Whether `object` answers I, into *out.
template <typename I>
bool Answers(IUnknown* object, ComPtr<I>* out) {
  const HRESULT hr =
      object->QueryInterface(UuidOf<I>(), reinterpret_cast<void**>(out->GetAddressOf()));
  return SUCCEEDED(hr) && *out;
}

// The item the user is looking at; null when there is none.
ComPtr<IDispatch> OriginalItem(_Application* application) {
  const ActiveWindow window = GetActiveWindow(application);
  ComPtr<IDispatch> item;
  if (window.explorer) {
    item = FirstSelected(window.explorer.Get());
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
  LateCall(new_item, u"Display", {}, nullptr);
  if (settings->OutlookVersion.Major >= kFirstVersionWithoutLegacyStep) return;
  try {
    PrepareLegacyInspector(new_item, settings);
  } catch (const HResultError&) {
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

ComPtr<IDispatch> OriginalItemOf(IDispatch* window) {
  ComPtr<IDispatch> item;
  if (window == nullptr) return item;
  ComPtr<_Explorer> explorer;
  ComPtr<_Inspector> inspector;
  ComPtr<Selection> selection;
  if (Answers(window, &explorer)) {
    item = FirstSelected(explorer.Get());
  } else if (Answers(window, &inspector)) {
    ThrowIfFailed(inspector->get_CurrentItem(item.GetAddressOf()));
  } else if (Answers(window, &selection)) {
    item = FirstSelected(selection.Get());
  }
  return item;
}

VARIANT_BOOL ComposeResponse(_Application* application,
                             const std::shared_ptr<settings::QuoteSettings>& settings,
                             quote::ReplyAction action, std::u16string_view template_text) {
  return ComposeResponseTo(OriginalItem(application).Get(), settings, action, template_text);
}

VARIANT_BOOL ComposeResponseTo(IDispatch* original,
                               const std::shared_ptr<settings::QuoteSettings>& settings,
                               quote::ReplyAction action, std::u16string_view template_text) {
  if (original == nullptr) return VARIANT_FALSE;
  const LONG item_class = ItemLong(original, DISPID_Item_Class);
  if (item_class != kMailItemClass && item_class != kPostItemClass) return VARIANT_FALSE;
  if (!WasSent(original)) return VARIANT_FALSE;
  if (!IsPlainText(original)) return VARIANT_FALSE;

  const quote::BodyReformatter reformatter =
      ReadReplyPreferences(action, settings->OutlookVersion, *settings);
  const ComPtr<IDispatch> response = CreateResponse(reformatter, original);
  if (!response) return VARIANT_FALSE;
  editor::MessageTemplate(template_text).ExpandTemplate(response.Get(), original);
  Display(response.Get(), settings);
  return VARIANT_TRUE;
}

VARIANT_BOOL ComposeNew(_Application* application,
                        const std::shared_ptr<settings::QuoteSettings>& settings) {
  const ActiveWindow window = GetActiveWindow(application);
  return ComposeNewIn(window.explorer.Get(), application, settings);
}

VARIANT_BOOL ComposeNewIn(IDispatch* window, _Application* application,
                          const std::shared_ptr<settings::QuoteSettings>& settings) {
  ComPtr<_Explorer> explorer;
  if (window != nullptr && Answers(window, &explorer) && !FolderHoldsMail(explorer.Get())) {
    return VARIANT_FALSE;
  }
  if (application == nullptr) throw HResultError(E_POINTER);

  ComPtr<IDispatch> item;
  ThrowIfFailed(application->CreateItem(olMailItem, item.GetAddressOf()));
  if (!item) throw HResultError(E_POINTER);
  editor::MessageTemplate(settings->TemplateNew.value_or(u"")).ExpandTemplate(item.Get(), nullptr);
  Display(item.Get(), settings);
  return VARIANT_TRUE;
}

}  // namespace vantry::addin
