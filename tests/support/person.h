// person.h: test helpers that use dialogs as a person does: click, check,
// type, pick a combo entry, switch tabs, press Enter or Escape, and read what
// a control shows.
//
// DialogHand acts on one dialog (or any window with controls). Each action is
// input (clicks posted, keys queued) that is then processed as the dialog's
// own loop would, so the next action sees its effect; the driving is the
// platform's (platform/window/dialog_driver.h, shared with `vantry
// options`), and what it cannot do is a test failure here.
//
// Person acts in modal dialogs: it subclasses the dialogs' owner, and each
// time a modal dialog of that owner is idle (WM_ENTERIDLE) it runs its next
// step on that dialog. A dialog that is idle when no step is left is given
// up by the dialog manager (DialogBox answers -1).
//
//   Person person(owner);
//   person.Then([](DialogHand& dialog) {
//     dialog.Type(222, "72");
//     dialog.Click(IDOK);
//   });
//   RunTheDialog();                       // DialogBoxParamA(..., owner, ...)
//   EXPECT_TRUE(person.done());
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_driver.h"
#include "platform/window/dialog_item.h"
#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/mouse.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_proc.h"

namespace vantry::testing {

class DialogHand {
 public:
  explicit DialogHand(HWND dialog) : dialog_(dialog) {}

  [[nodiscard]] HWND dialog() const { return dialog_; }

  // The control with the ID, among the dialog's descendants.
  [[nodiscard]] HWND Control(int id) const {
    HWND found = window::FindControl(dialog_, id);
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
  }

  // Processes the queued input as the dialog's loop does.
  void Settle() const { window::Settle(dialog_); }

  void Click(int id) const { ClickWindow(Control(id)); }

  void ClickWindow(HWND window) const { EXPECT_TRUE(window::ClickControl(dialog_, window)); }

  void ClickAt(HWND window, POINT client) const {
    EXPECT_TRUE(window::ClickControlAt(dialog_, window, client));
  }

  // Clicks the check box or radio button if it is not in that state already.
  void Check(int id, bool checked = true) const {
    if ((IsDlgButtonChecked(dialog_, id) == BST_CHECKED) != checked) Click(id);
  }

  // Clicks into the field, selects all its text (Ctrl+Home, Ctrl+Shift+End)
  // and types over it; "\r" is Enter.
  void Type(int id, const std::string& text) const {
    Click(id);
    window::TypeShortcut({VK_CONTROL, VK_HOME});
    window::TypeShortcut({VK_CONTROL, VK_SHIFT, VK_END});
    if (text.empty()) {
      window::TypeKey(VK_DELETE);
    } else {
      EXPECT_TRUE(window::TypeText(text)) << "cannot type " << text;
    }
    Settle();
  }

  void Press(BYTE key) const {
    window::TypeKey(key);
    Settle();
  }
  void Enter() const { Press(VK_RETURN); }
  void Escape() const { Press(VK_ESCAPE); }
  void Tab() const { Press(VK_TAB); }
  void Shortcut(std::initializer_list<BYTE> keys) const {
    window::TypeShortcut(keys);
    Settle();
  }

  // Opens the combo box, scrolls its list to the entry and clicks it.
  void Pick(int id, const std::string& text) const {
    const auto index = static_cast<int>(SendMessageA(
        Control(id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    ASSERT_GE(index, 0) << "no entry " << text;
    PickIndex(id, index);
  }
  // The same for an entry known by its item data (entries without text).
  void PickData(int id, ULONG_PTR data) const {
    const int index = window::FindComboData(Control(id), data);
    ASSERT_GE(index, 0) << "no entry with data " << data;
    PickIndex(id, index);
  }
  void PickIndex(int id, int index) const {
    EXPECT_TRUE(window::PickComboEntry(dialog_, Control(id), index)) << "cannot pick " << index;
  }

  // Clicks the tab's header.
  void SwitchTab(int id, int index) const {
    EXPECT_TRUE(window::ClickTab(dialog_, Control(id), index)) << "no tab " << index;
  }

  [[nodiscard]] std::string Text(int id) const {
    HWND control = Control(id);
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  [[nodiscard]] bool Checked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
  [[nodiscard]] bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
  [[nodiscard]] bool Focused(int id) const { return GetFocus() == Control(id); }
  // The selected entry's item data; 0 without a selection.
  [[nodiscard]] ULONG_PTR SelectedData(int id) const {
    HWND combo = Control(id);
    const LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    return index < 0 ? 0 : static_cast<ULONG_PTR>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  }
  [[nodiscard]] bool HasSelection(int id) const {
    return SendMessageA(Control(id), CB_GETCURSEL, 0, 0) >= 0;
  }

 private:
  HWND dialog_;
};

using Person = window::ModalStepsWith<DialogHand>;

}  // namespace vantry::testing
