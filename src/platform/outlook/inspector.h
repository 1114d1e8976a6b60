// inspector.h: Inspector, the window that shows one item: its editor type,
// its frame and body editor (host_windows.h), its command bars and the
// InspectorEvents it raises through its connection point.
//
// The editor type follows the item: olEditorHTML for an HTML body,
// olEditorRTF for rich text, olEditorText for plain text (a composed item
// takes the application's compose editor); from version 12 on every item is
// edited in Word (olEditorWord). Plain and rich text show in a "RichEdit20A"
// of ID 8224, editable for a composed item and read-only for a received one;
// while it is shown, the item's Body is that editor's text. The Word editor
// is a "_WwG" window over a Word document (platform/word) that holds the
// Body's text, editable for a composed item and protected as the
// application's options say for a received one; while it is shown the Body
// is the document's text. An HTML editor is another window, and the Body
// stays the item's own.
//
// Up to version 11 a received item's inspector carries Reply, Reply to All
// and Forward buttons; below version 10 every inspector also carries Plain
// Text (5563), which turns a rich-text editor into the plain-text one. From
// version 12 on the commands are on the inspector's ribbon (ribbon_host.h:
// "Microsoft.Outlook.Mail.Read" for a received mail item, ...Compose for a
// composed one, Post.Read and Post.Compose for post items), which ClickRibbon
// clicks; the Context of its controls is the inspector. Close raises Close,
// destroys the windows and leaves the Inspectors collection.
//
// Members reached by name (IDispatch): EditorType, CurrentItem, IsWordMail()
// and WordEditor, the Word document once the inspector has been shown (null
// before, and for other editors).
//
//   app->DisplayItem(item);                     // NewInspector, then shown
//   Inspector* inspector = item->inspector();
//   EditorText(inspector->body_editor());
#pragma once

#include <optional>
#include <string>

#include "platform/com/connection_point.h"
#include "platform/com/ole_window.h"
#include "platform/outlook/command_bars.h"
#include "platform/outlook/host_windows.h"
#include "platform/outlook/outlook_item.h"
#include "platform/outlook/outlook_object.h"
#include "platform/word/word_document.h"

namespace vantry::outlook {

class Inspector final : public OutlookWindowObject<_Inspector>, private HostWindowHandler {
 public:
  // Makes the windows (hidden until Show) with the item's body loaded.
  Inspector(OutlookApplication* app, ComPtr<OutlookItem> item, OlEditorType editor_type);
  ~Inspector() override;

  [[nodiscard]] OutlookItem* item() const { return item_.Get(); }
  [[nodiscard]] OlEditorType editor_type() const { return editor_type_; }
  [[nodiscard]] HWND frame() const { return frame_; }
  // The "RichEdit20A" of ID 8224, or null for HTML and Word editors.
  [[nodiscard]] HWND body_editor() const { return body_editor_; }
  // The Word editor's document, or null for other editors.
  [[nodiscard]] word::WordDocument* word_document() const { return document_.Get(); }
  // The ribbon's ID, or empty when the inspector has no ribbon (before
  // version 12, and for items other than mail and post).
  [[nodiscard]] std::u16string_view ribbon_id() const { return ribbon_id_; }
  // Whatever window edits the body (the HTML view or Word's window included).
  [[nodiscard]] HWND editor_window() const { return editor_window_; }
  [[nodiscard]] CommandBars* command_bars() const { return bars_.Get(); }
  [[nodiscard]] CommandBarButton* Button(INT id) const { return bars_->Button(id); }
  [[nodiscard]] bool closed() const { return closed_; }
  [[nodiscard]] bool shown() const { return shown_; }

  // The body editor's text, or nothing without one.
  [[nodiscard]] std::optional<std::u16string> EditorBody() const;
  // Loads the item's Body into the editor again (a Word document then reads
  // as changed).
  void ShowBody();
  // Plain Text: a rich-text editor becomes the plain-text editor, keeping the
  // text. Nothing happens to other editors.
  void ConvertToPlainText();
  // Shows the frame, makes the inspector the active window and gives the
  // editor the keyboard focus.
  void Show();
  // A click on a command of the ribbon: the inspector becomes the active
  // window, the repurposing add-ins are called, and unless one cancels,
  // Outlook's own command runs. E_NOTIMPL without a ribbon, E_INVALIDARG for
  // a command Outlook does not carry out here.
  HRESULT ClickRibbon(std::u16string_view id_mso);

  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // _Inspector
  HRESULT STDMETHODCALLTYPE get_CommandBars(_CommandBars** CommandBars) override;
  HRESULT STDMETHODCALLTYPE get_CurrentItem(IDispatch** CurrentItem) override;
  HRESULT STDMETHODCALLTYPE get_EditorType(OlEditorType* EditorType) override;
  HRESULT STDMETHODCALLTYPE get_ModifiedFormPages(IDispatch** ModifiedFormPages) override;
  HRESULT STDMETHODCALLTYPE Close(OlInspectorClose SaveMode) override;
  HRESULT STDMETHODCALLTYPE Display(VARIANT Modal) override;

 private:
  bool HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT* result) override;
  void MakeWindows();
  void MakeEditor();
  void MakeWordEditor();
  void DestroyWindows();

  ComPtr<OutlookItem> item_;
  OlEditorType editor_type_;
  std::u16string ribbon_id_;
  ComPtr<word::WordDocument> document_;
  ComPtr<CommandBars> bars_;
  HWND pane_ = nullptr;
  HWND body_editor_ = nullptr;
  HWND editor_window_ = nullptr;
  bool shown_ = false;
  bool closed_ = false;
};

}  // namespace vantry::outlook
