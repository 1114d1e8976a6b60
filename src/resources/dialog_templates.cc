// The dialog table, read twice: once for each template's controls, once for
// the templates.
#include "resources/dialog_templates.h"

#include "platform/window/commctrl.h"
#include "platform/window/winuser.h"

namespace vantry::resources {
namespace {

#define VANTRY_DIALOG(id, x, y, cx, cy, style, ex_style, points, face) \
  constexpr DialogControl k##id##Controls[] = {
#define VANTRY_CAPTIONED_DIALOG(id, x, y, cx, cy, style, ex_style, caption, points, face) \
  constexpr DialogControl k##id##Controls[] = {
#define VANTRY_CONTROL(text, id, class_name, style, x, y, cx, cy) \
  {text, 0, id, class_name, WS_CHILD | WS_VISIBLE | (style), x, y, cx, cy},
#define VANTRY_ICON(icon, id, style, x, y, cx, cy) \
  {"", icon, id, "Static", WS_CHILD | WS_VISIBLE | (style), x, y, cx, cy},
#define VANTRY_DIALOG_END(id) \
  }                           \
  ;
#include "resources/dialog_table.inc"
#undef VANTRY_DIALOG
#undef VANTRY_CAPTIONED_DIALOG
#undef VANTRY_CONTROL
#undef VANTRY_ICON
#undef VANTRY_DIALOG_END

#define VANTRY_DIALOG(id, x, y, cx, cy, style, ex_style, points, face) \
  {id, x, y, cx, cy, style, ex_style, "", points, face, k##id##Controls},
#define VANTRY_CAPTIONED_DIALOG(id, x, y, cx, cy, style, ex_style, caption, points, face) \
  {id, x, y, cx, cy, style, ex_style, caption, points, face, k##id##Controls},
#define VANTRY_CONTROL(text, id, class_name, style, x, y, cx, cy)
#define VANTRY_ICON(icon, id, style, x, y, cx, cy)
#define VANTRY_DIALOG_END(id)
constexpr DialogTemplate kDialogTemplates[] = {
#include "resources/dialog_table.inc"
};
#undef VANTRY_DIALOG
#undef VANTRY_CAPTIONED_DIALOG
#undef VANTRY_CONTROL
#undef VANTRY_ICON
#undef VANTRY_DIALOG_END

}  // namespace

std::span<const DialogTemplate> DialogTemplates() { return kDialogTemplates; }

const DialogTemplate* FindDialogTemplate(WORD id) {
  for (const DialogTemplate& dialog : kDialogTemplates) {
    if (dialog.id == id) return &dialog;
  }
  return nullptr;
}

}  // namespace vantry::resources
