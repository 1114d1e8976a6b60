#include "editor/editor_document.h"

#include "platform/richedit/richedit.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::editor {

ComPtr<ITextDocument> EditorDocument(HWND editor) {
  ComPtr<IRichEditOle> ole;
  SendMessageA(editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
  ComPtr<ITextDocument> document;
  if (ole) ole.As(&document);
  return document;
}

HiddenEditor::HiddenEditor() {
  LoadLibraryA("riched20.dll");
  hwnd_ = CreateWindowExA(0, RICHEDIT_CLASSA, "", ES_MULTILINE, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

HiddenEditor::~HiddenEditor() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

}  // namespace vantry::editor
