// dialog_hand.h: a dialog used as a person uses it, for `vantry options`:
// buttons clicked, check boxes and radio buttons clicked into the state
// wanted, combo box entries picked from the dropped-down list, tabs clicked,
// text put into a field as a paste puts it (all of it selected, then
// replaced), and what each control shows read back.
//
// The driving is the platform's (platform/window/dialog_driver.h, shared
// with the dialog tests): each action is input that the dialog's own loop
// then processes, so the next action sees its effect. A control that is not
// there, an entry that the list lacks, or a click that lands nowhere is a
// CommandError naming it.
//
// ModalSteps runs steps in the modal dialogs of an owner window: each time a
// modal dialog of that owner is idle (WM_ENTERIDLE), its next step runs on
// that dialog. A step must end its dialog (OK or Cancel); one that is idle
// with no step left is given up by the dialog manager.
//
//   ModalSteps steps(options_window);
//   steps.Then([&](DialogHand& dialog) { dialog.Paste(218, ">|"); dialog.Click(IDOK); });
//   DialogHand(options_window).Click(202);     // the dialog runs, the step acts in it
#pragma once

#include <string>

#include "platform/window/dialog_driver.h"
#include "platform/window/winuser.h"

namespace vantry::cli {

class DialogHand {
 public:
  explicit DialogHand(HWND dialog) : dialog_(dialog) {}

  [[nodiscard]] HWND dialog() const { return dialog_; }
  // The control with the ID among the dialog's descendants.
  [[nodiscard]] HWND Control(int id) const;

  void Settle() const;
  void Click(int id) const;
  void ClickAt(HWND window, POINT client) const;
  // Clicks the check box or radio button unless it is so already.
  void Check(int id, bool checked = true) const;
  // Selects all of the field's text and replaces it (an edit control or a
  // rich edit control), as pasting does. ANSI text.
  void Paste(int id, const std::string& text) const;
  // Drops the combo box's list down and clicks the entry.
  void PickIndex(int id, int index) const;
  void SwitchTab(int id, int index) const;

  // What the control shows: its text (a rich edit control's paragraphs end
  // with CR), its check state, a combo box's entries.
  [[nodiscard]] std::string Text(int id) const;
  [[nodiscard]] bool Checked(int id) const;
  [[nodiscard]] bool Enabled(int id) const;
  [[nodiscard]] int Selected(int id) const;  // -1 without a selection
  [[nodiscard]] int EntryCount(int id) const;
  [[nodiscard]] std::string EntryText(int id, int index) const;
  [[nodiscard]] ULONG_PTR EntryData(int id, int index) const;
  [[nodiscard]] std::string TabText(int id, int index) const;
  [[nodiscard]] int TabCount(int id) const;
  [[nodiscard]] int SelectedTab(int id) const;

 private:
  HWND dialog_;
};

using ModalSteps = window::ModalStepsWith<DialogHand>;

}  // namespace vantry::cli
