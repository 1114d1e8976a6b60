// person.h: test helpers that use dialogs as a person does: click, check,
// type, pick a combo entry, switch tabs, press Enter or Escape, and read what
// a control shows.
//
// DialogHand acts on one dialog (or any window with controls). Each action is
// input (clicks posted, keys queued) that is then processed as the dialog's
// own loop would (Settle: IsDialogMessageA, else translated and dispatched)
// until the queue is empty, so the next action sees its effect.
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

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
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
    HWND found = FindById(dialog_, id);
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
  }

  // Processes the queued input as the dialog's loop does.
  void Settle() const {
    MSG message;
    for (int guard = 0; guard < 100000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
         ++guard) {
      if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      if (!IsWindow(dialog_) || !IsDialogMessageA(dialog_, &message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
    }
  }

  void Click(int id) const { ClickWindow(Control(id)); }

  void ClickWindow(HWND window) const {
    EXPECT_TRUE(window::Click(window));
    Settle();
  }

  void ClickAt(HWND window, POINT client) const {
    EXPECT_TRUE(window::Click(window, client));
    Settle();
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
    HWND combo = Control(id);
    const auto count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      if (static_cast<ULONG_PTR>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
          data) {
        PickIndex(id, i);
        return;
      }
    }
    ADD_FAILURE() << "no entry with data " << data;
  }
  void PickIndex(int id, int index) const {
    HWND combo = Control(id);
    if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) ClickWindow(combo);
    HWND list = FindWindowExA(nullptr, nullptr, "ComboLBox", nullptr);
    ASSERT_NE(list, nullptr) << "the list did not drop down";
    SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(index)), 0);
    const auto height = static_cast<LONG>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
    ClickAt(list, POINT{4, height / 2});
  }

  // Clicks the tab's header.
  void SwitchTab(int id, int index) const {
    HWND tabs = Control(id);
    RECT rect{};
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&rect)));
    ClickAt(tabs, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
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
  static HWND FindById(HWND parent, int id) {
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetDlgCtrlID(child) == id) return child;
      if (HWND below = FindById(child, id)) return below;
    }
    return nullptr;
  }

  HWND dialog_;
};

class Person {
 public:
  using Step = std::function<void(DialogHand&)>;

  explicit Person(HWND owner) : owner_(owner) {
    People()[owner] = this;
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerProc)));
  }
  ~Person() {
    if (IsWindow(owner_) &&
        GetWindowLongPtrA(owner_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(OwnerProc)) {
      SetWindowLongPtrA(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    }
    People().erase(owner_);
  }
  Person(const Person&) = delete;
  Person& operator=(const Person&) = delete;

  Person& Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  [[nodiscard]] bool done() const { return steps_.empty(); }

 private:
  static std::map<HWND, Person*>& People() {
    static std::map<HWND, Person*> people;
    return people;
  }

  static LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Person* person = People()[hwnd];
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && !person->steps_.empty()) {
      Step step = std::move(person->steps_.front());
      person->steps_.pop_front();
      DialogHand hand(reinterpret_cast<HWND>(lParam));
      step(hand);
      return 0;
    }
    return CallWindowProcA(person->previous_, hwnd, message, wParam, lParam);
  }

  HWND owner_;
  WNDPROC previous_ = nullptr;
  std::deque<Step> steps_;
};

}  // namespace vantry::testing
