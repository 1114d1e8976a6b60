// Feeds arbitrary RTF to the rich edit control through EM_SETTEXTEX (as a
// whole replacement or into the selection, with or without ST_KEEPUNDO),
// then walks its paragraphs, writes the story back out as RTF and reads that
// into a second control: nothing may crash, hang or leak, and the second
// control must end up with the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/richedit/rich_edit_control.h"
#include "platform/richedit/tom.h"
#include "platform/window/thread_reset.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace {

HWND MakeEditor() {
  return CreateWindowExA(0, RICHEDIT_CLASSA, "", ES_MULTILINE, 0, 0, 10, 10, nullptr, nullptr,
                         nullptr, nullptr);
}

std::u16string TextOf(HWND editor) {
  auto length = SendMessageA(editor, WM_GETTEXTLENGTH, 0, 0);
  std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
  GETTEXTEX settings{static_cast<DWORD>(buffer.size() * 2), GT_DEFAULT, CP_UNICODE, nullptr,
                     nullptr};
  auto n = SendMessageA(editor, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&settings),
                        reinterpret_cast<LPARAM>(buffer.data()));
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = vantry::richedit::RegisterRichEditClass();
  if (!registered || size == 0) return 0;
  DWORD flags = data[0] & (ST_KEEPUNDO | ST_SELECTION);
  std::string rtf = "{\\rtf1 ";
  for (size_t i = 1; i < size; ++i) rtf += data[i] == 0 ? ' ' : static_cast<char>(data[i]);

  HWND editor = MakeEditor();
  SETTEXTEX plain{ST_DEFAULT, 0};
  SendMessageA(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&plain),
               reinterpret_cast<LPARAM>("before\rafter"));
  CHARRANGE selection{2, 8};
  SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  SETTEXTEX settings{flags, 0};
  SendMessageA(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&settings),
               reinterpret_cast<LPARAM>(rtf.c_str()));

  ComPtr<IRichEditOle> ole;
  SendMessageA(editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
  ComPtr<ITextDocument> document;
  ole.As(&document);
  ComPtr<ITextRange> range;
  document->Range(0, 0, range.GetAddressOf());
  for (int guard = 0; guard < 100000; ++guard) {
    range->EndOf(tomParagraph, tomExtend, nullptr);
    ComPtr<ITextFont> font, duplicate;
    range->GetFont(font.GetAddressOf());
    font->GetDuplicate(duplicate.GetAddressOf());
    duplicate->SetForeColor(RGB(static_cast<BYTE>(guard), 0, 0));
    range->SetFont(duplicate.Get());
    LONG moved = 0;
    range->Move(tomParagraph, 1, &moved);
    if (moved < 1) break;
  }

  range->SetStart(0);
  range->EndOf(tomStory, tomExtend, nullptr);
  IUnknown* unknown = nullptr;
  VARIANT out;
  VariantInit(&out);
  out.vt = VT_UNKNOWN | VT_BYREF;
  out.ppunkVal = &unknown;
  if (SUCCEEDED(range->Copy(&out))) {
    ComPtr<IDataObject> copy;
    copy.Attach(reinterpret_cast<IDataObject*>(unknown));
    FORMATETC request{static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Rich Text Format")),
                      nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (SUCCEEDED(copy->GetData(&request, &medium))) {
      HWND second = MakeEditor();
      SETTEXTEX keep{ST_KEEPUNDO, 0};
      SendMessageA(second, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&keep),
                   reinterpret_cast<LPARAM>(GlobalLock(medium.hGlobal)));
      GlobalUnlock(medium.hGlobal);
      ReleaseStgMedium(&medium);
      if (TextOf(second) != TextOf(editor)) std::abort();
    }
  }
  SendMessageA(editor, WM_UNDO, 0, 0);
  range = nullptr;
  document = nullptr;
  ole = nullptr;
  vantry::window::ResetThreadWindowState();
  return 0;
}
