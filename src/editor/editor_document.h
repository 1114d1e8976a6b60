// editor_document.h: EditorDocument, the Text Object Model document of a rich
// edit control: EM_GETOLEINTERFACE gives its IRichEditOle, queried for
// ITextDocument.
//
//   ComPtr<ITextDocument> document = EditorDocument(editor);   // null when it has none
//
// HiddenEditor, a rich edit control of no window's, to work on a copy of a
// text in: destroyed on every path.
//
//   const HiddenEditor hidden;
//   if (hidden.hwnd() == nullptr) return E_FAIL;
//   ComPtr<ITextDocument> copy = EditorDocument(hidden.hwnd());
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/richedit/tom.h"
#include "platform/window/winuser.h"

namespace vantry::editor {

ComPtr<ITextDocument> EditorDocument(HWND editor);

class HiddenEditor {
 public:
  // Loads the control's library first: Outlook 2007 and later need not have.
  HiddenEditor();
  ~HiddenEditor();
  HiddenEditor(const HiddenEditor&) = delete;
  HiddenEditor& operator=(const HiddenEditor&) = delete;
  // Null when the control could not be made.
  [[nodiscard]] HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

}  // namespace vantry::editor
