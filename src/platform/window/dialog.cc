// Creating dialogs from templates, and the dialog window procedure.
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/base/libloaderapi.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/gdi.h"
#include "platform/window/dialog_info.h"
#include "platform/window/dialog_item.h"
#include "platform/window/focus.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/standard_controls.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_proc.h"

namespace vantry::window::detail {
namespace {

constexpr char kBaseUnitSample[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::map<HWND, std::unique_ptr<DialogInfo>>& Dialogs() {
  thread_local std::map<HWND, std::unique_ptr<DialogInfo>> dialogs;
  return dialogs;
}

// Base units of a font: the platform's average width of the letters, and
// the height.
void BaseUnits(HFONT font, LONG* x, LONG* y) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, kBaseUnitSample, static_cast<int>(std::strlen(kBaseUnitSample)), &size);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  *x = (size.cx / 26 + 1) / 2;
  *y = metrics.tmHeight;
}

// A template rectangle in pixels: position and size each converted, as the
// dialog manager places controls.
RECT ToPixels(const DialogInfo& info, short x, short y, short cx, short cy) {
  const LONG left = MulDiv(x, info.base_x, 4);
  const LONG top = MulDiv(y, info.base_y, 8);
  return RECT{left, top, left + MulDiv(cx, info.base_x, 4), top + MulDiv(cy, info.base_y, 8)};
}

// The window name a control gets for a title that is a resource number.
std::string ResourceTitle(WORD number) {
  std::string title(3, '\0');
  title[0] = static_cast<char>(0xFF);
  title[1] = static_cast<char>(number & 0xFF);
  title[2] = static_cast<char>(number >> 8);
  return title;
}

HFONT MakeFont(const DialogTemplate& dialog) {
  LOGFONTA log{};
  log.lfHeight = -MulDiv(dialog.point_size, gdi::kLogPixels, 72);
  log.lfWeight = dialog.weight;
  log.lfItalic = dialog.italic;
  log.lfCharSet = dialog.extended ? dialog.charset : DEFAULT_CHARSET;
  std::strncpy(log.lfFaceName, dialog.face.c_str(), LF_FACESIZE - 1);
  return CreateFontIndirectA(&log);
}

// Where the dialog's window goes: the template's place in the owner's (or
// parent's) client coordinates, the screen's for DS_ABSALIGN, centred for
// DS_CENTER.
RECT PlaceDialog(const DialogTemplate& dialog, const DialogInfo& info, HWND parent) {
  RECT client = ToPixels(info, 0, 0, dialog.cx, dialog.cy);
  RECT window = client;
  AdjustWindowRectEx(&window, dialog.style, FALSE,
                     dialog.ex_style | ((dialog.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0));
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  POINT at{MulDiv(dialog.x, info.base_x, 4), MulDiv(dialog.y, info.base_y, 8)};
  const bool child = (dialog.style & WS_CHILD) != 0;
  if ((dialog.style & DS_CENTER) != 0 && !child) {
    at = POINT{(gdi::kScreenWidth - width) / 2, (gdi::kScreenHeight - height) / 2};
  } else if (!child && parent != nullptr && (dialog.style & DS_ABSALIGN) == 0) {
    ClientToScreen(parent, &at);
  }
  return RECT{at.x, at.y, at.x + width, at.y + height};
}

}  // namespace

DialogInfo* FindDialogInfo(HWND dialog) {
  auto found = Dialogs().find(dialog);
  return found == Dialogs().end() || !IsWindow(dialog) ? nullptr : found->second.get();
}

void FocusControl(HWND control) {
  if (control == nullptr) return;
  SetFocus(control);
  if ((SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    SendMessageA(control, EM_SETSEL, 0, -1);
  }
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND parent,
                              DLGPROC proc, LPARAM param) {
  RegisterSystemClasses();
  auto info = std::make_unique<DialogInfo>();
  if (dialog.has_font) {
    info->font = MakeFont(dialog);
    info->owns_font = info->font != nullptr;
  }
  if (info->font == nullptr) info->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  BaseUnits(info->font, &info->base_x, &info->base_y);

  const RECT place = PlaceDialog(dialog, *info, parent);
  const DWORD ex_style =
      dialog.ex_style | ((dialog.style & DS_MODALFRAME) != 0 ? WS_EX_DLGMODALFRAME : 0);
  // The record is in place before the controls are made, so that WM_GETFONT
  // answers them.
  DialogInfo* kept = info.get();
  HWND hwnd = CreateWindowExA(ex_style, dialog.class_name.empty() ? kDialogClass : dialog.class_name.c_str(),
                              dialog.title.c_str(), dialog.style & ~WS_VISIBLE, place.left, place.top,
                              place.right - place.left, place.bottom - place.top, parent, nullptr,
                              instance, nullptr);
  if (hwnd == nullptr) {
    if (info->owns_font) DeleteObject(info->font);
    return nullptr;
  }
  Dialogs()[hwnd] = std::move(info);
  SetWindowLongPtrA(hwnd, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (dialog.has_font) SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(kept->font), FALSE);

  for (const DialogItemTemplate& item : dialog.items) {
    if (!IsWindow(hwnd)) return nullptr;
    const RECT rect = ToPixels(*kept, item.x, item.y, item.cx, item.cy);
    const std::string title = item.title_is_resource ? ResourceTitle(item.title_resource) : item.title;
    HWND control = CreateWindowExA(
        item.ex_style | WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), title.c_str(), item.style,
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, hwnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance,
        item.creation_data.empty() ? nullptr : const_cast<BYTE*>(item.creation_data.data()));
    if (control == nullptr) {
      if ((dialog.style & DS_NOFAILCREATE) != 0) continue;
      DestroyWindow(hwnd);
      return nullptr;
    }
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(kept->font), FALSE);
  }
  if (!IsWindow(hwnd)) return nullptr;

  HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
  const LRESULT focus = SendMessageA(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(hwnd)) return nullptr;
  if (focus != 0 && first != nullptr && IsWindow(first)) FocusControl(first);
  if ((dialog.style & WS_VISIBLE) != 0) ShowWindow(hwnd, SW_SHOWNORMAL);
  return hwnd;
}

bool RegisterDialogClass() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = DefDlgProcA;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.lpszClassName = kDialogClass;
  return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

namespace {

// The default push button: DM_SETDEFID's, else the first child that says it
// is one.
int DefaultButtonId(HWND dialog, const DialogInfo& info) {
  if (info.default_id != 0) return info.default_id;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if ((SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) {
      return GetDlgCtrlID(child);
    }
  }
  return 0;
}

// What DefDlgProcA does when the dialog procedure leaves a message to it.
LRESULT DefaultDialogHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogInfo* info = FindDialogInfo(dialog);
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(dialog, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel == nullptr || IsWindowEnabled(cancel)) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(cancel));
      }
      return 0;
    }
    case DM_GETDEFID: {
      const int id = info == nullptr ? 0 : DefaultButtonId(dialog, *info);
      return id == 0 ? 0 : static_cast<LRESULT>(MAKELONG(static_cast<WORD>(id), DC_HASDEFID));
    }
    case DM_SETDEFID: {
      if (info == nullptr) return FALSE;
      const int old_id = DefaultButtonId(dialog, *info);
      if (HWND old_button = GetDlgItem(dialog, old_id)) {
        if ((GetWindowLongA(old_button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
          SendMessageA(old_button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
      }
      info->default_id = static_cast<int>(wParam);
      if (HWND button = GetDlgItem(dialog, info->default_id)) {
        if ((GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON) {
          SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
      }
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      HWND target = LOWORD(static_cast<DWORD_PTR>(lParam)) != 0
                        ? reinterpret_cast<HWND>(wParam)
                        : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
      FocusControl(target);
      return 0;
    }
    case WM_GETFONT:
      return info == nullptr ? 0 : reinterpret_cast<LRESULT>(info->font);
    case WM_SETFOCUS: {
      HWND target = info != nullptr && IsWindow(info->saved_focus) ? info->saved_focus
                                                                  : GetNextDlgTabItem(dialog, nullptr, FALSE);
      if (target != nullptr) FocusControl(target);
      return 0;
    }
    case WM_ACTIVATE:
      if (info != nullptr && LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(dialog, focus)) info->saved_focus = focus;
      } else if (info != nullptr && IsWindow(info->saved_focus)) {
        FocusControl(info->saved_focus);
      }
      return 0;
    case WM_INITDIALOG:
      return TRUE;
    case WM_NCDESTROY: {
      auto found = Dialogs().find(dialog);
      if (found != Dialogs().end()) {
        if (found->second->owns_font) DeleteObject(found->second->font);
        Dialogs().erase(found);
      }
      return DefWindowProcA(dialog, message, wParam, lParam);
    }
    default:
      return DefWindowProcA(dialog, message, wParam, lParam);
  }
}

// Messages whose handled answer is the dialog procedure's own return value.
bool AnswersDirectly(UINT message) {
  return message == WM_INITDIALOG || message == WM_COMPAREITEM;
}

}  // namespace
}  // namespace vantry::window::detail

using namespace vantry::window::detail;

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(dialog, DWLP_DLGPROC));
  if (proc != nullptr) {
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 0);
    const INT_PTR handled = proc(dialog, message, wParam, lParam);
    if (handled != 0) {
      if (AnswersDirectly(message) || !IsWindow(dialog)) return handled;
      return GetWindowLongPtrA(dialog, DWLP_MSGRESULT);
    }
    if (!IsWindow(dialog)) return 0;
    // FALSE is the procedure's own answer to these: to WM_INITDIALOG, that it
    // set the focus itself.
    if (AnswersDirectly(message)) return 0;
  }
  return DefaultDialogHandling(dialog, message, wParam, lParam);
}

HWND CreateDialogIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM param) {
  const std::optional<DialogTemplate> dialog =
      ReadDialogTemplate(dialogTemplate, kMaxDialogTemplateBytes);
  if (!dialog) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateDialogFromTemplate(instance, *dialog, parent, proc, param);
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM param) {
  HRSRC found = FindResourceA(instance, templateName, RT_DIALOG);
  if (found == nullptr) return nullptr;
  const std::optional<DialogTemplate> dialog = ReadDialogTemplate(
      LockResource(LoadResource(instance, found)), SizeofResource(instance, found));
  if (!dialog) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateDialogFromTemplate(instance, *dialog, parent, proc, param);
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  DialogInfo* info = FindDialogInfo(dialog);
  if (info == nullptr || rect == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  *rect = RECT{MulDiv(rect->left, info->base_x, 4), MulDiv(rect->top, info->base_y, 8),
               MulDiv(rect->right, info->base_x, 4), MulDiv(rect->bottom, info->base_y, 8)};
  return TRUE;
}

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id) {
    CheckDlgButton(dialog, id, id == check ? BST_CHECKED : BST_UNCHECKED);
  }
  return TRUE;
}
