#include "settings/templates_dialog.h"

#include <optional>

#include "platform/richedit/richedit.h"
#include "platform/text/code_page.h"
#include "platform/text/string_convert.h"
#include "platform/window/commctrl.h"
#include "platform/window/window.h"
#include "resources/resource_ids.h"

namespace vantry::settings {
namespace {

constexpr const char* kTabCaptions[] = {"&New", "&Reply", "&Forward"};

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
  for (int i = 0; i < 3; ++i) {
    TCITEMA tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = const_cast<char*>(kTabCaptions[i]);
    SendMessageA(tabs_.hwnd(), TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
  }
  PutText(0);
  return TRUE;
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
  for (int i = 0; i < 3; ++i) {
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
  if (index < 0 || index >= 3) return;
  SETTEXTEX replace{ST_DEFAULT, CP_ACP};
  SendMessageA(editor_.hwnd(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&replace),
               reinterpret_cast<LPARAM>(texts_[static_cast<std::size_t>(index)].c_str()));
}

void TemplatesDialog::StoreText(int index) {
  if (index < 0 || index >= 3) return;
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
