// dialog_template_writer.h: WriteDialogTemplate, which writes a dialog
// template in the DLGTEMPLATEEX form a resource compiler gives an RT_DIALOG
// resource, so that the layer's dialogs read the same bytes as Windows does.
// The module's resources are written with it here, where no resource
// compiler runs; tests use it for templates of their own.
//
// Texts are ANSI and written as UTF-16; a control class is written as its
// name; a control title may be a resource number instead of a text (an
// icon's). Help IDs are 0 and no control has creation data.
//
//   DialogSpec spec{DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION, 0, 0, 0, 283, 170,
//                   "Header Format", "MS Sans Serif", 8};
//   std::vector<BYTE> bytes = WriteDialogTemplate(spec, {{"Button", "OK", 0, IDOK, ...}});
//   DialogBoxIndirectParamA(module, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), ...);
#pragma once

#include <vector>

#include "platform/window/winuser.h"

namespace vantry::window {

struct DialogSpec {
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  const char* title = "";
  const char* face = nullptr;  // with DS_SETFONT
  WORD points = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 1;  // DEFAULT_CHARSET
};

struct DialogItemSpec {
  const char* class_name = "";
  const char* text = "";
  WORD text_resource = 0;  // nonzero: the title is this resource number
  DWORD id = 0;
  DWORD style = 0;
  DWORD ex_style = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
};

std::vector<BYTE> WriteDialogTemplate(const DialogSpec& dialog,
                                      const std::vector<DialogItemSpec>& items);

}  // namespace vantry::window
