// inspector_hook.h: InspectorHook and AttachInspector, the colouring of an
// opened plain-text message (an inspector) after every change of its text.
//
// The hook subclasses the inspector's body editor (FindBodyEditor), to see
// undo (WM_UNDO, EM_UNDO) and redo (EM_REDO) requests and what ends a typing
// run, and the editor's parent, to see the editor's EN_CHANGE notifications;
// it asks the editor for them with ENM_CHANGE unless the editor is
// read-only. Each notification of a change runs RecolourInspector: the
// editor's text is copied into a hidden rich edit control, coloured there
// (QuoteSettings::ColourDocument, Outlook's header block replaced when that
// is on), and put back as RTF in the place of the user's change in the
// editor's undo stack, as one step that stands for that change: undo and
// redo work as without the hook (a typing run is one step, as the editor
// makes it; a redo redoes what was undone), the colouring is never a step of
// its own, and after an undo or a redo the selection is where the editor
// put it for the user's change (SelectionHistory). The zoom and the modified
// flag stay as they were. An undo or redo puts back text that is coloured
// already, and only the selection is set. A notification imitated at attach
// gives the first recolouring once the message loop runs. The replacement
// raises EN_CHANGE itself; the hook does not recolour for its own changes.
//
// After AttachInspector the hook owns itself, holding the inspector and a
// share of the settings; an inspector has one hook however often it is
// offered. The inspector's Close detaches it (editor and parent
// procedures restored, events disconnected) and it goes once the event
// source lets go of it. The module's count (module_lock.h) counts hooks.
//
//   AttachInspector(inspector, settings);   // for each new inspector
#pragma once

#include <memory>

#include "editor/selection_history.h"
#include "module/event_sink.h"
#include "module/window_subclass.h"
#include "platform/com/com_ptr.h"
#include "platform/outlook/msoutl.h"
#include "platform/richedit/tom.h"
#include "settings/quote_settings.h"

namespace vantry::editor {

// Hooks an inspector whose EditorType is olEditorText (1); from Outlook 12
// on, one whose editor is Word (olEditorWord, 4) gets a WordInspectorHook
// (word_inspector_hook.h). S_FALSE, doing nothing, for any other editor, and
// for an inspector whose body editor already has a hook (a hook of this
// inspector's colours with these settings from now on). On failure (the
// editor type cannot be read, the
// inspector has no window, its events cannot be connected, memory runs out)
// nothing stays attached and the HRESULT says why.
HRESULT AttachInspector(_Inspector* inspector, std::shared_ptr<settings::QuoteSettings> settings);

class InspectorHook final : public module::EventSink<InspectorEvents>,
                            private module::WindowMessageHandler {
 public:
  InspectorHook(_Inspector* inspector, std::shared_ptr<settings::QuoteSettings> settings);
  ~InspectorHook() override;

  // The creation steps after construction; S_FALSE, with the steps done
  // undone, when the body editor has a hook already.
  HRESULT Attach();
  // The settings it colours with from now on (those of the add-in loaded
  // last).
  void UseSettings(std::shared_ptr<settings::QuoteSettings> settings) {
    settings_ = std::move(settings);
  }

  // Colours the editor's text again after a change, or sets the selection
  // after an undo or redo. S_FALSE when there is nothing to do (no editor,
  // or one that is not visible). On a failure before the coloured text
  // replaces the user's, the editor is left exactly as it was.
  HRESULT RecolourInspector();

 private:
  // The subclasses' map numbers.
  static constexpr int kParentMap = 0;
  static constexpr int kEditorMap = 1;

  void OnEvent(DISPID id) override;
  LRESULT OnWindowMessage(module::WindowSubclass& from, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam) override;
  // The rest of creation, once the editor is subclassed.
  void PrepareEditor(HWND editor);
  // The recolouring of a change of the user's; raises HResultError.
  HRESULT ReplaceWithColouredText(HWND editor, ITextDocument* document, ITextSelection* selection);
  // Whether the editor's message ends a typing run (the focus lost, the
  // selection moved, EM_STOPGROUPTYPING).
  static bool EndsTypingRun(UINT message, WPARAM wParam);
  // Close.
  void Detach();

  ComPtr<_Inspector> inspector_;
  std::shared_ptr<settings::QuoteSettings> settings_;
  module::WindowSubclass parent_{this, kParentMap};
  module::WindowSubclass editor_{this, kEditorMap};
  SelectionHistory selection_history_;
  bool undo_seen_ = false;
  bool redo_seen_ = false;
  // The last step the hook put in the editor stands for a typing run that
  // the next keystroke may go on with.
  bool typing_run_open_ = false;
  // Set while RecolourInspector runs: the editor's notifications of its own
  // changes do not start another.
  bool recolouring_ = false;
};

}  // namespace vantry::editor
