// inspector_hook.h: InspectorHook and AttachInspector, the colouring of an
// opened plain-text message (an inspector) after every change of its text.
//
// The hook subclasses the inspector's body editor (FindBodyEditor), to see
// undo (WM_UNDO) and redo (EM_REDO) requests, and the editor's parent, to see
// the editor's EN_CHANGE notifications; it asks the editor for them with
// ENM_CHANGE unless the editor is read-only. Each notification runs
// RecolourInspector: the editor's text is copied into a hidden rich edit
// control, coloured there (QuoteSettings::ColourDocument, Outlook's header
// block replaced when that is on), and put back as RTF in one undoable step
// in place of the user's last step, with the selection (SelectionHistory)
// and the zoom as they were. A notification imitated at attach gives the
// first recolouring once the message loop runs; it leaves a message that was
// not modified unmodified. The replacement raises EN_CHANGE itself; the hook
// does not recolour for its own changes.
//
// After AttachInspector the hook owns itself, holding the inspector and a
// share of the settings; the inspector's Close detaches it (editor and parent
// procedures restored, events disconnected) and it goes once the event
// source lets go of it. AttachedCount (attached_count.h) counts hooks.
//
//   AttachInspector(inspector, settings);   // for each new inspector
#pragma once

#include <memory>

#include "editor/event_sink.h"
#include "editor/selection_history.h"
#include "editor/window_subclass.h"
#include "platform/com/com_ptr.h"
#include "platform/outlook/msoutl.h"
#include "settings/quote_settings.h"

namespace vantry::editor {

// Hooks an inspector whose EditorType is olEditorText (1); from Outlook 12
// on, one whose editor is Word (olEditorWord, 4) gets a WordInspectorHook
// (word_inspector_hook.h). S_FALSE, doing nothing, for any other editor, and
// for an inspector whose body editor already has a hook. On failure (the editor type cannot be read, the
// inspector has no window, its events cannot be connected, memory runs out)
// nothing stays attached and the HRESULT says why.
HRESULT AttachInspector(_Inspector* inspector, std::shared_ptr<settings::QuoteSettings> settings);

class InspectorHook final : public EventSink<InspectorEvents>, private WindowMessageHandler {
 public:
  InspectorHook(_Inspector* inspector, std::shared_ptr<settings::QuoteSettings> settings);
  ~InspectorHook() override;

  // The creation steps after construction; S_FALSE, with the steps done
  // undone, when the body editor has a hook already.
  HRESULT Attach();

  // Colours the editor's text again. S_FALSE when there is nothing to do (no
  // editor, or one that is not visible). On a failure before the coloured
  // text replaces the user's, the editor is left exactly as it was.
  HRESULT RecolourInspector();

 private:
  // The subclasses' map numbers.
  static constexpr int kParentMap = 0;
  static constexpr int kEditorMap = 1;

  void OnEvent(DISPID id) override;
  LRESULT OnWindowMessage(WindowSubclass& from, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam) override;
  // Steps 4 to 6 of creation, once the editor is subclassed.
  void PrepareEditor(HWND editor);
  // Close.
  void Detach();

  ComPtr<_Inspector> inspector_;
  std::shared_ptr<settings::QuoteSettings> settings_;
  WindowSubclass parent_{this, kParentMap};
  WindowSubclass editor_{this, kEditorMap};
  SelectionHistory selection_history_;
  bool undo_seen_ = false;
  bool redo_seen_ = false;
  // Set while RecolourInspector runs: the editor's notifications of its own
  // changes do not start another.
  bool recolouring_ = false;
};

}  // namespace vantry::editor
