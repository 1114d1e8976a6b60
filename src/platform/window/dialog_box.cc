// Modal dialogs: DialogBoxParamA, DialogBoxIndirectParamA and EndDialog.
#include "platform/base/libloaderapi.h"
#include "platform/window/dialog_info.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_proc.h"

namespace vantry::window::detail {
namespace {

// The top-level window that owns a dialog made with this parent.
HWND OwnerOf(HWND parent) {
  HWND owner = parent;
  while (owner != nullptr && (GetWindowLongA(owner, GWL_STYLE) & WS_CHILD) != 0) {
    owner = GetParent(owner);
  }
  return owner;
}

// Runs the dialog's loop until EndDialog; false when the queue stayed empty
// with nothing left to happen.
bool RunModalLoop(HWND dialog, HWND owner, bool idle_messages) {
  for (;;) {
    const DialogInfo* info = FindDialogInfo(dialog);
    if (info == nullptr || info->ended) return true;
    MSG message;
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // The loop ends; the application's own loop sees the quit again.
        PostQuitMessage(static_cast<int>(message.wParam));
        return true;
      }
      if (!IsDialogMessageA(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      continue;
    }
    if (idle_messages && owner != nullptr) {
      SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
    }
    info = FindDialogInfo(dialog);
    if (info == nullptr || info->ended) return true;
    if (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) return false;
  }
}

INT_PTR RunModal(HINSTANCE instance, const DialogTemplate& dialog, HWND parent, DLGPROC proc,
                 LPARAM param) {
  HWND owner = OwnerOf(parent);
  DialogTemplate popup = dialog;
  popup.style &= ~WS_CHILD;
  HWND hwnd = CreateDialogFromTemplate(instance, popup, owner, proc, param);
  if (hwnd == nullptr) return -1;
  const bool owner_was_enabled = owner != nullptr && IsWindowEnabled(owner);
  if (owner_was_enabled) EnableWindow(owner, FALSE);
  DialogInfo* info = FindDialogInfo(hwnd);
  if (info != nullptr && !info->ended) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetActiveWindow(hwnd);
  }
  const bool ended = RunModalLoop(hwnd, owner, (dialog.style & DS_NOIDLEMSG) == 0);
  info = FindDialogInfo(hwnd);
  const INT_PTR result = ended && info != nullptr ? info->result : -1;
  if (owner_was_enabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (owner != nullptr && IsWindow(owner) && GetActiveWindow() == hwnd) SetActiveWindow(owner);
  if (IsWindow(hwnd)) DestroyWindow(hwnd);
  if (!ended) SetLastError(ERROR_TIMEOUT);
  return result;
}

}  // namespace
}  // namespace vantry::window::detail

using namespace vantry::window::detail;

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, LPCDLGTEMPLATEA dialogTemplate, HWND parent,
                                DLGPROC proc, LPARAM param) {
  const std::optional<DialogTemplate> dialog =
      ReadDialogTemplate(dialogTemplate, kMaxDialogTemplateBytes);
  if (!dialog) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return RunModal(instance, *dialog, parent, proc, param);
}

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                        LPARAM param) {
  HRSRC found = FindResourceA(instance, templateName, RT_DIALOG);
  if (found == nullptr) return -1;
  const std::optional<DialogTemplate> dialog = ReadDialogTemplate(
      LockResource(LoadResource(instance, found)), SizeofResource(instance, found));
  if (!dialog) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  return RunModal(instance, *dialog, parent, proc, param);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogInfo* info = FindDialogInfo(dialog);
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  info->ended = true;
  info->result = result;
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}
