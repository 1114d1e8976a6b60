// word_inspector_hook.h: WordInspectorHook, the colouring of an opened
// plain-text message in Outlook's Word editor (Outlook 2007 and later),
// which AttachInspector (inspector_hook.h) attaches to every inspector whose
// editor is Word from version 12 on, when its item is a plain-text mail or
// post item.
//
// Word raises no event when the text changes; its WindowSelectionChange is
// raised for the selection (no source says typing raises it) and for every
// document of the application, and the inspector's own events tell only of
// activation. So the hook has a timer of its own on the inspector's frame
// window: every 500 ms it reads the document's text, and when the text
// differs from what it coloured last it colours again (word_colouring.h).
// Reading an unchanged document changes nothing, and a document that is in
// its colours already is not touched.
//
// The first colouring, once the document is there (the inspector's
// WordEditor, given once the window is up), comes as soon as the message
// loop runs; the undo list is then emptied, as the rich edit path empties
// its editor's undo buffer, and a protected document (a message read in its
// window) is unprotected for it and protected again. Later colourings never
// become an undo step of their own: the user's last step is undone and done
// again together with the colouring, as one step, in a custom undo record
// (UndoRecord, Word 2010 on); where Word has none (2007), the message is
// coloured when it opens only. After any colouring the selection is where
// the user left it, and a document that was not modified (Saved) is
// reported unmodified again. Close detaches the hook.
//
//   AttachInspector(inspector, settings);   // a Word inspector on 12+: this hook
#pragma once

#include <memory>
#include <string>

#include "module/event_sink.h"
#include "module/window_subclass.h"
#include "platform/com/com_ptr.h"
#include "platform/outlook/msoutl.h"
#include "settings/quote_settings.h"

namespace vantry::editor {

// The polling interval of the Word editor's colouring.
inline constexpr UINT kWordRecolourIntervalMs = 500;
// The first Outlook whose inspectors edit in Word whatever the format.
inline constexpr unsigned kFirstWordEditorVersion = 12;

// Hooks an inspector whose item is a plain-text mail or post item; S_FALSE,
// doing nothing, for any other item and for an inspector whose window has a
// hook already. Called by AttachInspector for Word editors from version 12
// on.
HRESULT AttachWordInspector(_Inspector* inspector,
                            std::shared_ptr<settings::QuoteSettings> settings);

class WordInspectorHook final : public module::EventSink<InspectorEvents>,
                                private module::WindowMessageHandler {
 public:
  WordInspectorHook(_Inspector* inspector, std::shared_ptr<settings::QuoteSettings> settings);
  ~WordInspectorHook() override;

  // Connects the events and starts the timer on the frame (or at the
  // inspector's Activate, when it has no window yet).
  HRESULT Attach();
  // The settings of the add-in that offers the inspector last (a reload).
  void UseSettings(std::shared_ptr<settings::QuoteSettings> settings) {
    settings_ = std::move(settings);
  }

  // Colours the document if it changed: S_OK when it coloured, S_FALSE when
  // there was nothing to do (no document yet, an invisible window, text
  // unchanged). Raises nothing.
  HRESULT Recolour();

 private:
  void OnEvent(DISPID id) override;
  LRESULT OnWindowMessage(module::WindowSubclass& from, HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam) override;
  void Start();
  // Raises HResultError.
  bool RecolourDocument(IDispatch* document);
  [[nodiscard]] UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }
  void Detach();

  ComPtr<_Inspector> inspector_;
  std::shared_ptr<settings::QuoteSettings> settings_;
  module::WindowSubclass frame_{this, 0};
  std::u16string last_text_;
  bool coloured_ = false;
  bool recolouring_ = false;
};

}  // namespace vantry::editor
