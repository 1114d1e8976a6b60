// dialog_template.h: DLGTEMPLATE and DLGTEMPLATEEX read into a structure
// (internal to src/platform/window).
//
// Both forms are read as the platform documents them: the header, then the
// menu, class and title (each none, a resource number after 0xFFFF, or a
// NUL-terminated UTF-16 string), the font for DS_SETFONT (DLGTEMPLATEEX:
// points, weight, italic, character set, face; DLGTEMPLATE: points, face),
// then each item on a DWORD boundary with its class (a number from 0x0080,
// "Button", to 0x0085, "ComboBox", or a string), title and creation data.
// Strings become ANSI. Reading stops at `size` bytes: a template that
// claims more is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/winuser.h"

namespace vantry::window::detail {

struct DialogItemTemplate {
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  DWORD id = 0;
  std::string class_name;
  bool title_is_resource = false;
  WORD title_resource = 0;
  std::string title;
  std::vector<BYTE> creation_data;  // with its leading WORD size, as controls receive it
};

struct DialogTemplate {
  bool extended = false;
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string class_name;  // empty: the dialog class
  std::string title;
  bool has_font = false;
  WORD point_size = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::string face;
  std::vector<DialogItemTemplate> items;
};

// The most bytes a template given without its size is read from.
inline constexpr std::size_t kMaxDialogTemplateBytes = 0x10000;

std::optional<DialogTemplate> ReadDialogTemplate(const void* data, std::size_t size);

}  // namespace vantry::window::detail
