// read_only_item.h: an item as a template sees the received message: every
// property reads as the item has it, and an assignment is refused.
//
// A template that assigned to Original (Original.Subject = "...") changed
// the mail that was replied to, and when the template then failed,
// Outlook's own reply carried the change. Wrapped, Original refuses every
// property put with JScript's "Illegal assignment"; objects read from it
// (its Recipients, say) come wrapped too. Methods are passed on.
//
//   ComPtr<IDispatch> original = ReadOnlyItem(item);
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"

namespace vantry::editor {

// 0x800A1390: JScript's run-time error 5008, "Illegal assignment".
inline constexpr HRESULT kIllegalAssignment = static_cast<HRESULT>(0x800A1390);

// `item` wrapped; null for null. E_OUTOFMEMORY raises HResultError.
[[nodiscard]] ComPtr<IDispatch> ReadOnlyItem(IDispatch* item);

}  // namespace vantry::editor
