#include "settings_ui/templates_dialog.h"

#include <cctype>
#include <cstring>
#include <optional>

#include "platform/richedit/richedit.h"
#include "platform/text/code_page.h"
#include "platform/text/string_convert.h"
#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
#include "platform/window/focus.h"
#include "platform/window/keyboard.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"
#include "resources/resource_ids.h"

namespace vantry::settings {
namespace {

constexpr const char* kTabCaptions[] = {"&New", "&Reply", "&Forward"};
constexpr int kTabCount = 3;

bool ControlIsDown() { return GetKeyState(VK_CONTROL) < 0; }

std::string AnsiCopy(const std::optional<std::u16string>& text) {
  return text ? text::Utf16ToAnsi(*text) : std::string();
}

}  // namespace

TemplatesDialog::TemplatesDialog(QuoteSettings* settings)
    : ModalDialog(IDD_TEMPLATES),
      settings_(settings),
      texts_{AnsiCopy(settings->TemplateNew), AnsiCopy(settings->TemplateReply),
             AnsiCopy(settings->TemplateForward)} {}

BOOL TemplatesDialog::OnInitDialog() {
  tabs_.Subclass(Item(IDC_TEMPLATES_TABS));
  editor_.Subclass(Item(IDC_TEMPLATES_EDITOR));
  ok_.Subclass(Item(IDOK));
  cancel_.Subclass(Item(IDCANCEL));
  for (int i = 0; i < kTabCount; ++i) {
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<char*>(kTabCaptions[i]);
    SendMessageA(tabs_.hwnd(), TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
  }
  PutText(0);
  SetFocus(editor_.hwnd());
  return FALSE;  // the focus is set
}

LRESULT TemplatesDialog::TabKeys::OnWindowMessage(module::WindowSubclass& from, HWND control,
                                                  UINT message, WPARAM wParam, LPARAM lParam) {
  const bool editor = control == dialog_->editor_.hwnd();
  switch (message) {
    case WM_GETDLGCODE: {
      LRESULT code = from.CallPrevious(control, message, wParam, lParam);
      const auto* key = reinterpret_cast<const MSG*>(lParam);
      if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_TAB) {
        // Ctrl+Tab comes here to change the tab; Tab alone moves the focus.
        code &= ~static_cast<LRESULT>(DLGC_WANTTAB | DLGC_WANTMESSAGE);
        if (ControlIsDown()) code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_TAB && ControlIsDown()) {
        const int step = GetKeyState(VK_SHIFT) < 0 ? kTabCount - 1 : 1;
        dialog_->SelectTab((dialog_->CurrentTab() + step) % kTabCount);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == '\t' && ControlIsDown()) return 0;  // the Ctrl+Tab just handled
      if (editor) break;
      [[fallthrough]];
    case WM_SYSCHAR: {
      const int tab = TabOfAccelerator(static_cast<char>(wParam));
      if (tab < 0) break;
      dialog_->SelectTab(tab);
      return 0;
    }
    default:
      break;
  }
  return from.CallPrevious(control, message, wParam, lParam);
}

void TemplatesDialog::SelectTab(int index) {
  const int current = CurrentTab();
  if (index == current || index < 0 || index >= kTabCount) return;
  // TCM_SETCURSEL sends no notification: this does what they do.
  StoreText(current);
  SendMessageA(tabs_.hwnd(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  PutText(index);
}

int TemplatesDialog::TabOfAccelerator(char letter) {
  const int wanted = std::tolower(static_cast<unsigned char>(letter));
  for (int i = 0; i < kTabCount; ++i) {
    const char* mark = std::strchr(kTabCaptions[i], '&');
    if (mark != nullptr && std::tolower(static_cast<unsigned char>(mark[1])) == wanted) return i;
  }
  return -1;
}

bool TemplatesDialog::OnCommand(int id, WORD code, HWND) {
  if (code != BN_CLICKED) return false;
  if (id == IDCANCEL) {
    End(IDCANCEL);
    return true;
  }
  if (id != IDOK) return false;
  StoreText(CurrentTab());
  End(IDOK);
  // A conversion that runs out of memory stops here: the templates before it
  // have their new text, the one that failed is absent, and nothing is saved.
  std::optional<std::u16string>* templates[] = {&settings_->TemplateNew, &settings_->TemplateReply,
                                                &settings_->TemplateForward};
  for (int i = 0; i < kTabCount; ++i) {
    templates[i]->reset();
    *templates[i] = text::AnsiToUtf16(texts_[static_cast<std::size_t>(i)]);
  }
  settings_->Save();
  return true;
}

bool TemplatesDialog::OnNotify(const NMHDR& header, LRESULT* result) {
  if (header.idFrom != IDC_TEMPLATES_TABS) return false;
  if (header.code == TCN_SELCHANGING) {
    StoreText(CurrentTab());
    *result = 0;  // the change may go ahead
    return true;
  }
  if (header.code == TCN_SELCHANGE) {
    PutText(CurrentTab());
    *result = 0;
    return true;
  }
  return false;
}

int TemplatesDialog::CurrentTab() const {
  return static_cast<int>(SendMessageA(tabs_.hwnd(), TCM_GETCURSEL, 0, 0));
}

void TemplatesDialog::PutText(int index) {
  if (index < 0 || index >= kTabCount) return;
  SETTEXTEX replace{ST_DEFAULT, CP_ACP};
  SendMessageA(editor_.hwnd(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&replace),
               reinterpret_cast<LPARAM>(texts_[static_cast<std::size_t>(index)].c_str()));
}

void TemplatesDialog::StoreText(int index) {
  if (index < 0 || index >= kTabCount) return;
  const auto length = static_cast<std::size_t>(SendMessageA(editor_.hwnd(), WM_GETTEXTLENGTH, 0, 0));
  // GETTEXTEX::cb counts the terminating NUL: one more than the length.
  std::string& text = texts_[static_cast<std::size_t>(index)];
  text.assign(length + 1, '\0');
  GETTEXTEX get{static_cast<DWORD>(text.size()), GT_DEFAULT, CP_ACP, nullptr, nullptr};
  const auto copied = SendMessageA(editor_.hwnd(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

}  // namespace vantry::settings
