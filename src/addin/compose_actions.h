// compose_actions.h: the compose pipeline behind the hooked New, Reply,
// Reply to All and Forward buttons.
//
// ComposeResponse answers the item the user is looking at (the first item
// selected in the active explorer, or the item of the active inspector) when
// it is a plain-text mail or post item: Outlook makes the response, its body
// is rewritten (ReformatBody, with Outlook's reply preferences), the action's
// template is expanded over it, and it is displayed. Anything else (no such
// window or item, another item class, an HTML or rich-text body) is left to
// Outlook; an item whose format cannot be sniffed (no MAPI message) counts
// as plain text. ComposeNew makes a mail item from the New template the same
// way, in a mail or post folder or a message window; in any other folder
// (calendar, contacts, tasks) Outlook's own New makes its kind of item.
//
// Both raise HResultError when an Outlook call fails before the message is
// displayed; the message made so far is then dropped, never shown, and the
// click goes to Outlook. Once Display has succeeded the action is done:
// below version 10 the legacy step (legacy_inspector.h) follows, and its
// errors are ignored, so that Outlook never opens a second window for the
// same click.
//
//   VARIANT_BOOL handled = ComposeResponse(application, settings, quote::ReplyAction::Reply,
//                                          settings->TemplateReply.value_or(u""));
#pragma once

#include <memory>
#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/outlook/msoutl.h"
#include "quote/reply_action.h"
#include "settings/quote_settings.h"

namespace vantry::addin {

// -1 when the response was composed and displayed, 0 when Outlook is to act.
VARIANT_BOOL ComposeResponse(_Application* application,
                             const std::shared_ptr<settings::QuoteSettings>& settings,
                             quote::ReplyAction action, std::u16string_view template_text);

// The same for a given original item (a ribbon control's Context, an
// item's own Reply event); a null original declines.
VARIANT_BOOL ComposeResponseTo(IDispatch* original,
                               const std::shared_ptr<settings::QuoteSettings>& settings,
                               quote::ReplyAction action, std::u16string_view template_text);

// The item a window stands for: an explorer's first selected item, an
// inspector's current item, a Selection's first item (an item's context
// menu); null for a null window, an empty selection, or anything else.
// Raises HResultError when an Outlook call fails.
ComPtr<IDispatch> OriginalItemOf(IDispatch* window);

// -1 when the new message was composed and displayed, 0 when Outlook is to
// act.
VARIANT_BOOL ComposeNew(_Application* application,
                        const std::shared_ptr<settings::QuoteSettings>& settings);
// The same with the window that asked (a ribbon control's Context): New
// is left to Outlook in an explorer of a folder that holds other items.
VARIANT_BOOL ComposeNewIn(IDispatch* window, _Application* application,
                          const std::shared_ptr<settings::QuoteSettings>& settings);

}  // namespace vantry::addin
