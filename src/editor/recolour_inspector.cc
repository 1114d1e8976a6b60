// recolour_inspector.cc: InspectorHook::RecolourInspector, the recolouring
// of an inspector's body editor after a change of its text.
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "editor/editor_document.h"
#include "editor/inspector_hook.h"
#include "platform/com/com_variant.h"
#include "platform/com/data_object.h"
#include "platform/com/hglobal.h"
#include "platform/com/hresult_error.h"
#include "platform/richedit/richedit.h"
#include "platform/richedit/tom.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::editor {
namespace {

// The clipboard format in which the coloured copy goes back.
constexpr char kRtfFormatName[] = "Rich Text Format";

// Step 2's hidden rich edit control, destroyed on every path (step 15).
class HiddenEditor {
 public:
  HiddenEditor()
      : hwnd_(CreateWindowExA(0, RICHEDIT_CLASSA, "", ES_MULTILINE, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr)) {}
  ~HiddenEditor() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  }
  HiddenEditor(const HiddenEditor&) = delete;
  HiddenEditor& operator=(const HiddenEditor&) = delete;
  [[nodiscard]] HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

// The editor's document frozen from step 7 until step 13 or any failure.
class Freeze {
 public:
  explicit Freeze(ITextDocument* document) : document_(document) {
    LONG count = 0;
    ThrowIfFailed(document_->Freeze(&count));
  }
  ~Freeze() { End(); }
  Freeze(const Freeze&) = delete;
  Freeze& operator=(const Freeze&) = delete;
  void End() {
    if (document_ == nullptr) return;
    LONG count = 0;
    document_->Unfreeze(&count);
    document_ = nullptr;
  }

 private:
  ITextDocument* document_;
};

// What GetData handed out, released on every path.
struct Medium {
  STGMEDIUM medium{};
  ~Medium() {
    if (medium.tymed != TYMED_NULL) ReleaseStgMedium(&medium);
  }
};

// Resets a flag on every path.
struct Raised {
  explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
  ~Raised() { flag_ = false; }
  bool& flag_;
};

// A range over the whole story: Range(0, 0), then EndOf(tomStory, tomExtend).
ComPtr<ITextRange> WholeStory(ITextDocument* document) {
  ComPtr<ITextRange> range;
  ThrowIfFailed(document->Range(0, 0, range.GetAddressOf()));
  if (!range) throw HResultError(E_POINTER);
  ThrowIfFailed(range->EndOf(tomStory, tomExtend, nullptr));
  return range;
}

// Steps 9 and 10: the range as RTF, through the data object that Copy fills.
std::string RtfOf(ITextRange* range) {
  IUnknown* copied = nullptr;
  ComVariant target;
  V_VT(target.Get()) = VT_BYREF | VT_UNKNOWN;
  target.Get()->ppunkVal = &copied;
  const HRESULT hr = range->Copy(target.Get());
  ComPtr<IUnknown> unknown;
  unknown.Attach(copied);
  V_VT(target.Get()) = VT_EMPTY;  // the variant only pointed at `copied`
  ThrowIfFailed(hr);
  ComPtr<IDataObject> data;
  ThrowIfFailed(unknown.As(&data));

  FORMATETC format{static_cast<CLIPFORMAT>(RegisterClipboardFormatA(kRtfFormatName)), nullptr,
                   DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  Medium rtf;
  ThrowIfFailed(data->GetData(&format, &rtf.medium));
  if (rtf.medium.tymed != TYMED_HGLOBAL || rtf.medium.hGlobal == nullptr) {
    throw HResultError(DV_E_TYMED);
  }
  const auto* bytes = static_cast<const char*>(GlobalLock(rtf.medium.hGlobal));
  if (bytes == nullptr) throw HResultError(E_OUTOFMEMORY);
  // The block may be larger than the text; the text ends at its NUL.
  std::string text(bytes, strnlen(bytes, GlobalSize(rtf.medium.hGlobal)));
  GlobalUnlock(rtf.medium.hGlobal);
  return text;
}

// The selection as the history says; each end set on its own, so an end
// before the start takes the start along.
void Select(ITextSelection* selection, const SelectionHistory::Entry& entry) {
  ThrowIfFailed(selection->SetStart(entry.start));
  ThrowIfFailed(selection->SetEnd(entry.end));
}

}  // namespace

HRESULT InspectorHook::RecolourInspector() {
  const HWND editor = editor_.hwnd();
  // Step 1.
  if (editor == nullptr || !IsWindowVisible(editor)) return S_FALSE;
  ComPtr<InspectorHook> keep(this);
  const Raised recolouring(recolouring_);
  try {
    // Step 2.
    const HiddenEditor hidden;
    if (hidden.hwnd() == nullptr) return E_FAIL;
    // Step 3.
    const ComPtr<ITextDocument> document = EditorDocument(editor);
    if (!document) return E_NOINTERFACE;
    // Step 4.
    ComPtr<ITextSelection> selection;
    ThrowIfFailed(document->GetSelection(selection.GetAddressOf()));
    if (!selection) return E_POINTER;
    SelectionHistory::Entry at_edit;
    ThrowIfFailed(selection->GetStart(&at_edit.start));
    ThrowIfFailed(selection->GetEnd(&at_edit.end));
    // Step 5.
    const ComPtr<ITextDocument> copy = EditorDocument(hidden.hwnd());
    if (!copy) return E_NOINTERFACE;
    ThrowIfFailed(WholeStory(copy.Get())->SetFormattedText(WholeStory(document.Get()).Get()));
    // Step 6; its result is not examined: what it coloured stays coloured.
    settings_->ColourDocument(copy.Get());
    // Steps 9 and 10 come before the editor is touched: nothing of the
    // user's is undone unless the coloured text is in hand.
    const std::string rtf = RtfOf(WholeStory(copy.Get()).Get());
    // Step 7.
    Freeze frozen(document.Get());
    // Step 8: the user's last step out (the copy holds its effect), to be
    // put back coloured.
    const LRESULT modified = SendMessageA(editor, EM_GETMODIFY, 0, 0);
    LONG undone = 0;
    ThrowIfFailed(document->Undo(1, &undone));
    // Step 11.
    int zoom_numerator = 0;
    int zoom_denominator = 0;
    SendMessageA(editor, EM_GETZOOM, reinterpret_cast<WPARAM>(&zoom_numerator),
                 reinterpret_cast<LPARAM>(&zoom_denominator));
    SETTEXTEX replace{ST_KEEPUNDO, 0};
    const LRESULT replaced = SendMessageA(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&replace),
                                          reinterpret_cast<LPARAM>(rtf.c_str()));
    SendMessageA(editor, EM_SETZOOM, static_cast<WPARAM>(zoom_numerator),
                 static_cast<LPARAM>(zoom_denominator));
    if (replaced == 0) {
      // The user's step goes back in, and the editor is as they left it.
      if (undone > 0) document->Redo(undone, nullptr);
      Select(selection.Get(), at_edit);
      SendMessageA(editor, EM_SETMODIFY, static_cast<WPARAM>(modified), 0);
      return E_FAIL;
    }
    // Step 12. The flags are spent whatever the history answers: the
    // content has been replaced.
    std::optional<SelectionHistory::Entry> restore;
    const HRESULT history = selection_history_.Next(at_edit, undo_seen_, redo_seen_, &restore);
    undo_seen_ = redo_seen_ = false;
    if (FAILED(history)) return history;  // the selection stays where the replacement put it
    if (restore) Select(selection.Get(), *restore);
    // Step 13.
    frozen.End();
    // The replacement is no change of the user's: the modified flag goes
    // back as the recolouring found it, so a message unchanged since it
    // opened stays unmodified (whichever recolouring is the first to run)
    // and one the user changed stays modified.
    if (modified == 0) SendMessageA(editor, EM_SETMODIFY, 0, 0);
    return S_OK;
  } catch (const HResultError& e) {
    return e.hr();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // Step 15: the references and the hidden window go with their holders.
}

}  // namespace vantry::editor
