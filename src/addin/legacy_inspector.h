// legacy_inspector.h: PrepareLegacyInspector, the extra step after a
// composed item is displayed when Outlook's major version is below 10.
//
// Outlook 2000 opens a composed message in its rich-text editor; the step
// executes the message window's Plain Text command (control 5563) and offers
// the window to the inspector hook, which attaches now that the editor is the
// plain-text one. A displayed item without an inspector, or an inspector
// without control 5563, skips what needs the missing object; the inspector
// is still offered to the hook.
//
//   if (settings->OutlookVersion.Major < kFirstVersionWithoutLegacyStep)
//     PrepareLegacyInspector(new_item, settings);
#pragma once

#include <cstdint>
#include <memory>

#include "platform/com/dispatch.h"
#include "settings/quote_settings.h"

namespace vantry::addin {

// The first major version of Outlook that needs no legacy step.
inline constexpr std::uint32_t kFirstVersionWithoutLegacyStep = 10;
// Format > Plain Text of Outlook 2000's message window.
inline constexpr LONG kPlainTextControlId = 5563;

// Raises HResultError with the failing Outlook call's HRESULT.
void PrepareLegacyInspector(IDispatch* new_item,
                            const std::shared_ptr<settings::QuoteSettings>& settings);

}  // namespace vantry::addin
