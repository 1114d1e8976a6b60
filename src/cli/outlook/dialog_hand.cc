#include "cli/outlook/dialog_hand.h"

#include "cli/command.h"
#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/richedit/rich_edit_control.h"
#include "platform/richedit/tom.h"
#include "platform/text/string_convert.h"
#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_item.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::cli {
namespace {

// A position past any story's end: the Text Object Model clamps it there
// (the value of TOM's kStoryEnd).
constexpr LONG kStoryEnd = 0x3FFFFFFF;

std::string ClassOf(HWND window) {
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

ComPtr<ITextDocument> DocumentOf(HWND editor) {
  ComPtr<IRichEditOle> ole;
  SendMessageA(editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
  ComPtr<ITextDocument> document;
  if (!ole || FAILED(ole.As(&document))) throw CommandError("a field without a text model");
  return document;
}

}  // namespace

HWND DialogHand::Control(int id) const {
  HWND found = window::FindControl(dialog_, id);
  if (found == nullptr) throw CommandError("the dialog has no control " + std::to_string(id));
  return found;
}

void DialogHand::Settle() const { window::Settle(dialog_); }

void DialogHand::Click(int id) const {
  if (!window::ClickControl(dialog_, Control(id))) {
    throw CommandError("cannot click control " + std::to_string(id));
  }
}

void DialogHand::ClickAt(HWND window, POINT client) const {
  if (!window::ClickControlAt(dialog_, window, client)) throw CommandError("a click landed nowhere");
}

void DialogHand::Check(int id, bool checked) const {
  if (Checked(id) != checked) Click(id);
}

void DialogHand::Paste(int id, const std::string& text) const {
  HWND field = Control(id);
  if (ClassOf(field) == RICHEDIT_CLASSA) {
    const ComPtr<ITextDocument> document = DocumentOf(field);
    ComPtr<ITextSelection> selection;
    if (FAILED(document->GetSelection(selection.GetAddressOf())) || !selection ||
        FAILED(selection->SetRange(0, kStoryEnd))) {
      throw CommandError("cannot select the field's text");
    }
    // A rich edit control's paragraphs end with CR alone.
    std::u16string wide = text::AnsiToUtf16(text);
    for (std::size_t at = wide.find(u"\r\n"); at != std::u16string::npos; at = wide.find(u"\r\n", at)) {
      wide.erase(at + 1, 1);
    }
    const ComBstr value(wide);
    if (FAILED(selection->SetText(value.Get()))) throw CommandError("the field refused the text");
  } else {
    SendMessageA(field, EM_SETSEL, 0, -1);
    SendMessageA(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  }
  Settle();
}

void DialogHand::PickIndex(int id, int index) const {
  if (!window::PickComboEntry(dialog_, Control(id), index)) {
    throw CommandError("cannot pick entry " + std::to_string(index) + " of list " + std::to_string(id));
  }
}

void DialogHand::SwitchTab(int id, int index) const {
  if (!window::ClickTab(dialog_, Control(id), index)) throw CommandError("no tab " + std::to_string(index));
}

std::string DialogHand::Text(int id) const {
  HWND control = Control(id);
  if (ClassOf(control) == RICHEDIT_CLASSA) {
    const ComPtr<ITextDocument> document = DocumentOf(control);
    ComPtr<ITextRange> story;
    ComBstr text;
    if (FAILED(document->Range(0, kStoryEnd, story.GetAddressOf())) ||
        FAILED(story->GetText(text.ReleaseAndGetAddressOf()))) {
      throw CommandError("cannot read the field");
    }
    std::u16string value(text.View());
    // The story's final paragraph mark is the control's, not the text's.
    if (!value.empty() && value.back() == u'\r') value.pop_back();
    return text::Utf16ToAnsi(value);
  }
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool DialogHand::Checked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

bool DialogHand::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }

int DialogHand::Selected(int id) const {
  return static_cast<int>(SendMessageA(Control(id), CB_GETCURSEL, 0, 0));
}

int DialogHand::EntryCount(int id) const {
  return static_cast<int>(SendMessageA(Control(id), CB_GETCOUNT, 0, 0));
}

std::string DialogHand::EntryText(int id, int index) const {
  HWND combo = Control(id);
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

ULONG_PTR DialogHand::EntryData(int id, int index) const {
  return static_cast<ULONG_PTR>(
      SendMessageA(Control(id), CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

int DialogHand::TabCount(int id) const {
  return static_cast<int>(SendMessageA(Control(id), TCM_GETITEMCOUNT, 0, 0));
}

int DialogHand::SelectedTab(int id) const {
  return static_cast<int>(SendMessageA(Control(id), TCM_GETCURSEL, 0, 0));
}

std::string DialogHand::TabText(int id, int index) const {
  char text[256] = "";
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(Control(id), TCM_GETITEMA, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&item));
  return text;
}

}  // namespace vantry::cli
