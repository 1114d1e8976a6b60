// recolour_inspector.cc: InspectorHook::RecolourInspector, the recolouring
// of an inspector's body editor after a change of its text.
#include <cstring>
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

// The editor's document frozen while its text is replaced, until the
// selection is back or the recolouring fails.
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

// The range as RTF, through the data object that Copy fills.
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
void Select(ITextSelection* selection, const SelectionHistory::Selection& to) {
  ThrowIfFailed(selection->SetStart(to.start));
  ThrowIfFailed(selection->SetEnd(to.end));
}

SelectionHistory::Selection SelectionOf(ITextSelection* selection) {
  SelectionHistory::Selection read;
  ThrowIfFailed(selection->GetStart(&read.start));
  ThrowIfFailed(selection->GetEnd(&read.end));
  return read;
}

// The user's steps that the recolouring took out of the editor's undo
// stack, put back by Redo unless the coloured text replaced them.
class UndoneSteps {
 public:
  explicit UndoneSteps(ITextDocument* document) : document_(document) {}
  ~UndoneSteps() { Restore(); }
  UndoneSteps(const UndoneSteps&) = delete;
  UndoneSteps& operator=(const UndoneSteps&) = delete;

  // Undoes one more step; whether there was one.
  bool UndoOne() {
    LONG undone = 0;
    ThrowIfFailed(document_->Undo(1, &undone));
    count_ += undone;
    return undone == 1;
  }
  [[nodiscard]] LONG count() const { return count_; }
  // The steps redone.
  void Restore() {
    if (count_ > 0) document_->Redo(count_, nullptr);
    count_ = 0;
  }
  // The replacement stands for them now.
  void Replaced() { count_ = 0; }

 private:
  ITextDocument* document_;
  LONG count_ = 0;
};

}  // namespace

HRESULT InspectorHook::RecolourInspector() {
  const HWND editor = editor_.hwnd();
  if (editor == nullptr || !IsWindowVisible(editor)) return S_FALSE;
  ComPtr<InspectorHook> keep(this);
  const Raised recolouring(recolouring_);
  // The flags are spent whatever happens next.
  const bool undo = undo_seen_;
  const bool redo = redo_seen_;
  undo_seen_ = redo_seen_ = false;
  return ComBoundary([&]() -> HRESULT {
    const ComPtr<ITextDocument> document = EditorDocument(editor);
    if (!document) return E_NOINTERFACE;
    ComPtr<ITextSelection> selection;
    ThrowIfFailed(document->GetSelection(selection.GetAddressOf()));
    if (!selection) return E_POINTER;
    if (undo || redo) {
      // The editor took one of the hook's own steps back or forward: the
      // text it put back is coloured already, and must stay as it is, so
      // that the steps around it can still be undone and redone. Only the
      // selection goes where the user's change had it.
      typing_run_open_ = false;
      const std::optional<SelectionHistory::Selection> to =
          undo ? selection_history_.Undo() : selection_history_.Redo();
      if (to) Select(selection.Get(), *to);
      return S_OK;
    }
    return ReplaceWithColouredText(editor, document.Get(), selection.Get());
  });
}

HRESULT InspectorHook::ReplaceWithColouredText(HWND editor, ITextDocument* document,
                                               ITextSelection* selection) {
  // Where the user's change left the selection.
  const SelectionHistory::Selection done = SelectionOf(selection);
  // The text copied into a hidden control and coloured there; its RTF is in
  // hand before the editor is touched, so that nothing of the user's is
  // undone unless the coloured text can take its place.
  const HiddenEditor hidden;
  if (hidden.hwnd() == nullptr) return E_FAIL;
  const ComPtr<ITextDocument> copy = EditorDocument(hidden.hwnd());
  if (!copy) return E_NOINTERFACE;
  ThrowIfFailed(WholeStory(copy.Get())->SetFormattedText(WholeStory(document).Get()));
  // Its result is not examined: what it coloured stays coloured.
  settings_->ColourDocument(copy.Get());
  const std::string rtf = RtfOf(WholeStory(copy.Get()).Get());

  Freeze frozen(document);
  const LRESULT modified = SendMessageA(editor, EM_GETMODIFY, 0, 0);
  const bool typing = SendMessageA(editor, EM_GETUNDONAME, 0, 0) == UID_TYPING;
  // The user's change out of the editor (the copy holds it), to go back in
  // coloured as the one step that stands for it. Where the editor puts the
  // selection when it undoes the change is where an undo of that step must
  // put it.
  UndoneSteps undone(document);
  SelectionHistory::Selection before{};
  bool joins = false;
  if (undone.UndoOne()) {
    before = SelectionOf(selection);
    // A keystroke that goes on with the typing run of the hook's last step
    // (typed where that run left the caret, nothing between that ends a
    // run) joins that step, as the editor joins the keystrokes of a run:
    // both are taken out and replaced by one step.
    const SelectionHistory::Step* last = selection_history_.Top();
    joins = typing && typing_run_open_ && last != nullptr && last->done == before &&
            undone.UndoOne();
  }

  int zoom_numerator = 0;
  int zoom_denominator = 0;
  SendMessageA(editor, EM_GETZOOM, reinterpret_cast<WPARAM>(&zoom_numerator),
               reinterpret_cast<LPARAM>(&zoom_denominator));
  SETTEXTEX replace{ST_KEEPUNDO, 0};
  const LRESULT replaced = SendMessageA(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&replace),
                                        reinterpret_cast<LPARAM>(rtf.c_str()));
  SendMessageA(editor, EM_SETZOOM, static_cast<WPARAM>(zoom_numerator),
               static_cast<LPARAM>(zoom_denominator));
  typing_run_open_ = false;
  if (replaced == 0) {
    // The user's steps go back in, and the editor is as they left it.
    undone.Restore();
    Select(selection, done);
    SendMessageA(editor, EM_SETMODIFY, static_cast<WPARAM>(modified), 0);
    return E_FAIL;
  }
  const bool stands_for_a_step = undone.count() > 0;
  undone.Replaced();
  if (!stands_for_a_step) {
    // The change was no undo step of the editor's (the first recolouring,
    // text loaded afresh): the replacement must not become one either.
    SendMessageA(editor, EM_EMPTYUNDOBUFFER, 0, 0);
    selection_history_.Clear();
  } else if (joins) {
    selection_history_.Extend(done);
  } else {
    selection_history_.Push({before, done});
  }
  typing_run_open_ = typing && stands_for_a_step;
  Select(selection, done);
  frozen.End();
  // The replacement is no change of the user's: the modified flag goes
  // back as the recolouring found it, so a message unchanged since it
  // opened stays unmodified (whichever recolouring is the first to run)
  // and one the user changed stays modified.
  if (modified == 0) SendMessageA(editor, EM_SETMODIFY, 0, 0);
  return S_OK;
}

}  // namespace vantry::editor
