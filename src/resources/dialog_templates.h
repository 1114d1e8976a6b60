// dialog_templates.h: the module's dialog templates as data (the table in
// dialog_table.inc), as both builds see them.
//
// The Windows build compiles the same table into the DLL's RT_DIALOG
// resources (src/windows/dialogs.rc); here the module hands the templates to
// the platform layer as those resources (resource_section.h). Every control
// carries WS_CHILD | WS_VISIBLE in its style.
//
//   const DialogTemplate* appearance = FindDialogTemplate(IDD_APPEARANCE);
//   appearance->caption == "Appearance";  appearance->controls.size() == 16
#pragma once

#include <span>

#include "platform/base/windef.h"
#include "resources/resource_ids.h"

namespace vantry::resources {

struct DialogControl {
  const char* text;  // empty for an icon
  WORD icon;         // an icon group, or 0
  int id;
  const char* class_name;
  DWORD style;
  short x, y, cx, cy;
};

struct DialogTemplate {
  WORD id;
  short x, y, cx, cy;
  DWORD style;
  DWORD ex_style;
  const char* caption;  // empty: none
  WORD points;
  const char* face;
  std::span<const DialogControl> controls;
};

// The four templates, in the order the table holds them.
std::span<const DialogTemplate> DialogTemplates();

// The template with the ID, or null.
const DialogTemplate* FindDialogTemplate(WORD id);

}  // namespace vantry::resources
