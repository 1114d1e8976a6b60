// templates_dialog.h: TemplatesDialog, the dialog that edits the three
// message templates (template IDD_TEMPLATES) on three tabs, New, Reply and
// Forward, with one editor.
//
// The dialog works on its own ANSI copies of TemplateNew, TemplateReply and
// TemplateForward (an absent template gives an empty copy), made when the
// object is constructed; the tab index is the index of the copy. Leaving a
// tab (TCN_SELCHANGING) stores the editor's text into its copy, a newly
// selected tab puts its copy into the editor. OK stores the current tab,
// ends the dialog, converts the three copies back to UTF-16 and replaces the
// templates with them in that order, and saves the record; Cancel ends the
// dialog and leaves the record as it was.
//
// The focus starts in the editor; Tab goes from the tabs to the editor, OK
// and Cancel. Ctrl+Tab and Ctrl+Shift+Tab show the next and the previous
// tab, and Alt with a tab's accelerator (Alt+N, Alt+R, Alt+F) shows that
// tab, wherever the focus is; a tab changed by key stores and puts the texts
// as a click does. In the editor, Tab leaves it (a template holds no typed
// tab character; a pasted one stays).
//
// The editor gives its text with each line break as one carriage return (no
// CR LF), so a template shown on its tab comes back with single CRs; a
// template whose tab was never shown keeps its line breaks. Characters that
// the ANSI code page lacks do not survive the dialog. The buffer that takes
// the editor's text has room for its length and the terminating NUL, so no
// character of a text of any length is lost.
#pragma once

#include <array>
#include <string>

#include "module/window_subclass.h"
#include "resources/resource_ids.h"
#include "settings_ui/modal_dialog.h"
#include "settings/quote_settings.h"

namespace vantry::settings {

class TemplatesDialog : public ModalDialog {
 public:
  explicit TemplatesDialog(QuoteSettings* settings);

  // The copies, index 0 New, 1 Reply, 2 Forward.
  [[nodiscard]] const std::array<std::string, 3>& texts() const { return texts_; }

 protected:
  BOOL OnInitDialog() override;
  bool OnCommand(int id, WORD code, HWND control) override;
  bool OnNotify(const NMHDR& header, LRESULT* result) override;

 private:
  // A control of this dialog that gives it the keys that change the tab.
  class TabKeys : private module::WindowMessageHandler {
   public:
    explicit TabKeys(TemplatesDialog* dialog) : dialog_(dialog) {}
    bool Subclass(HWND control) { return subclass_.Attach(control); }
    [[nodiscard]] HWND hwnd() const { return subclass_.hwnd(); }

   private:
    LRESULT OnWindowMessage(module::WindowSubclass& from, HWND control, UINT message,
                            WPARAM wParam, LPARAM lParam) override;

    TemplatesDialog* dialog_;
    module::WindowSubclass subclass_{this, 0};
  };

  // Shows the tab as a click on it does; nothing for the current one.
  void SelectTab(int index);
  // The tab whose caption has the accelerator, or -1.
  [[nodiscard]] static int TabOfAccelerator(char letter);

  void PutText(int index);
  void StoreText(int index);
  [[nodiscard]] int CurrentTab() const;

  QuoteSettings* settings_;
  std::array<std::string, 3> texts_;
  TabKeys tabs_{this};
  TabKeys editor_{this};
  TabKeys ok_{this};
  TabKeys cancel_{this};
};

}  // namespace vantry::settings
