#include "cli/dialog_hand.h"

#include <map>

#include "cli/command.h"
#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/richedit/rich_edit_control.h"
#include "platform/richedit/tom.h"
#include "platform/text/string_convert.h"
#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
#include "platform/window/dialog_item.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/mouse.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::cli {
namespace {

// Messages one Settle processes at most, so that a dialog that keeps posting
// cannot hold the command forever.
constexpr int kSettleBudget = 100000;

// A position past any story's end: the Text Object Model clamps it there
// (the value of TOM's kStoryEnd).
constexpr LONG kStoryEnd = 0x3FFFFFFF;

HWND FindById(HWND parent, int id) {
  for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (GetDlgCtrlID(child) == id) return child;
    if (HWND below = FindById(child, id)) return below;
  }
  return nullptr;
}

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

std::map<HWND, ModalSteps*>& Owners() {
  static std::map<HWND, ModalSteps*> owners;
  return owners;
}

}  // namespace

HWND DialogHand::Control(int id) const {
  HWND found = FindById(dialog_, id);
  if (found == nullptr) throw CommandError("the dialog has no control " + std::to_string(id));
  return found;
}

void DialogHand::Settle() const {
  MSG message;
  for (int n = 0; n < kSettleBudget && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE); ++n) {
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

void DialogHand::Click(int id) const {
  if (!window::Click(Control(id))) throw CommandError("cannot click control " + std::to_string(id));
  Settle();
}

void DialogHand::ClickAt(HWND window, POINT client) const {
  if (!window::Click(window, client)) throw CommandError("a click landed nowhere");
  Settle();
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
  HWND combo = Control(id);
  if (!SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)) {
    if (!window::Click(combo)) throw CommandError("cannot click the list");
    Settle();
  }
  HWND list = FindWindowExA(nullptr, nullptr, "ComboLBox", nullptr);
  if (list == nullptr) throw CommandError("the list did not drop down");
  SendMessageA(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(index)), 0);
  const auto height =
      static_cast<LONG>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
  ClickAt(list, POINT{4, height / 2});
}

void DialogHand::SwitchTab(int id, int index) const {
  HWND tabs = Control(id);
  RECT rect{};
  if (!SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&rect))) {
    throw CommandError("no tab " + std::to_string(index));
  }
  ClickAt(tabs, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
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

ModalSteps::ModalSteps(HWND owner) : owner_(owner) {
  Owners()[owner] = this;
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OwnerProc)));
}

ModalSteps::~ModalSteps() {
  if (IsWindow(owner_) &&
      GetWindowLongPtrA(owner_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(OwnerProc)) {
    SetWindowLongPtrA(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  }
  Owners().erase(owner_);
}

ModalSteps& ModalSteps::Then(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

LRESULT CALLBACK ModalSteps::OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ModalSteps* steps = Owners()[hwnd];
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && !steps->steps_.empty()) {
    Step step = std::move(steps->steps_.front());
    steps->steps_.pop_front();
    DialogHand hand(reinterpret_cast<HWND>(lParam));
    step(hand);
    return 0;
  }
  return CallWindowProcA(steps->previous_, hwnd, message, wParam, lParam);
}

}  // namespace vantry::cli
