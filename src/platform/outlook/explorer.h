// explorer.h: Explorer, one of Outlook's main windows: a folder, the items
// selected in it, its command bars, its window tree (host_windows.h) and the
// ExplorerEvents it raises through its connection point.
//
// Select sets the selection and raises SelectionChange; the reading pane then
// loads the first selected item on the message loop (a message posted to the
// pane) unless that item is the one it shows already, as Outlook's own pane
// does: a plain or rich-text body into the
// read-only editor of ID 8224, an HTML body into the HTML view (the editor
// is then hidden and empty). An add-in that waits a moment after
// SelectionChange finds the body loaded. SwitchFolder raises FolderSwitch
// and, when items were selected, SelectionChange; the selection is then
// empty. Close raises Close, destroys the windows and leaves the Explorers
// collection.
//
// The command bars carry the built-in buttons given at opening (by default,
// up to version 12, New 1757, Reply 354, Reply to All 355, Forward 356; from
// version 14 on none, the ribbon took their place); each runs Outlook's own
// command on the active window (application.h).
//
// From version 12 on the reading pane shows the message in Word, which no
// add-in reaches (no editor of ID 8224 exists). From version 14 on the
// explorer has a ribbon ("Microsoft.Outlook.Explorer", ribbon_host.h):
// ClickRibbon clicks one of its commands, ClickContextMenu one of an item's
// context menu (whose controls' Context is the Selection; the ribbon's is the
// explorer), and ClickReadingPaneButton the Reply, Reply All or Forward
// button in the reading pane's header, which no add-in can repurpose (they
// are on no ribbon). Each click makes the explorer the active window first.
//
// Inline responses (version 15 and later, unless the application's options
// turn them off): Outlook's own Reply, Reply to All and Forward from an
// explorer open the response in the reading pane, in a Word editor, instead
// of an inspector; the explorer raises InlineResponse(Item) through
// ExplorerEvents_10 and answers ActiveInlineResponse and
// ActiveInlineResponseWordEditor by name. Selecting another item, switching
// the folder or closing the explorer discards it (InlineResponseClose);
// PopOutInlineResponse (or the item's Display) moves it into an inspector.
// Every event goes to the sinks of ExplorerEvents and of ExplorerEvents_10.
//
//   ComPtr<Explorer> explorer = app->OpenExplorer(inbox);
//   explorer->Select({0});                      // SelectionChange
//   vantry::window::PumpMessages();             // the reading pane loads
//   EditorText(explorer->reading_pane_editor());
#pragma once

#include <initializer_list>
#include <new>
#include <optional>
#include <vector>

#include "platform/com/connection_point.h"
#include "platform/com/ole_window.h"
#include "platform/outlook/command_bars.h"
#include "platform/outlook/folder.h"
#include "platform/outlook/host_windows.h"
#include "platform/outlook/outlook_object.h"
#include "platform/outlook/response.h"
#include "platform/word/word_document.h"

namespace vantry::outlook {

// The first version whose reading pane shows responses inline (2013).
inline constexpr unsigned kFirstInlineResponseVersion = 15;

struct ExplorerOptions {
  // The built-in buttons of its command bars, in order; unset, those of the
  // application's version.
  std::optional<std::vector<INT>> buttons;
};

class Explorer final : public OutlookWindowObject<_Explorer>, private HostWindowHandler {
 public:
  // Makes the windows (hidden until Show); a failure leaves frame() null.
  Explorer(OutlookApplication* app, ComPtr<Folder> folder, const ExplorerOptions& options);
  ~Explorer() override;

  [[nodiscard]] Folder* folder() const { return folder_.Get(); }
  [[nodiscard]] const std::vector<ComPtr<OutlookItem>>& selected() const { return selection_; }
  [[nodiscard]] HWND frame() const { return frame_; }
  [[nodiscard]] HWND message_list() const { return list_; }
  [[nodiscard]] HWND reading_pane() const { return pane_; }
  // Null from version 12 on, where Word shows the message.
  [[nodiscard]] HWND reading_pane_editor() const { return editor_; }
  [[nodiscard]] HWND html_view() const { return html_view_; }
  // The Word window and document of the reading pane (version 12 and later).
  [[nodiscard]] HWND reading_pane_word() const { return pane_word_; }
  [[nodiscard]] word::WordDocument* reading_pane_document() const { return pane_document_.Get(); }
  [[nodiscard]] CommandBars* command_bars() const { return bars_.Get(); }
  [[nodiscard]] CommandBarButton* Button(INT id) const { return bars_->Button(id); }
  [[nodiscard]] bool closed() const { return closed_; }

  // Selects the folder's items at these indexes (0 from the first; an index
  // past the end is skipped) and raises SelectionChange.
  void Select(std::initializer_list<std::size_t> indexes);
  void SelectItems(std::vector<ComPtr<OutlookItem>> items);
  void SwitchFolder(ComPtr<Folder> folder);
  // Shows the frame (once) and makes the explorer the active window.
  void Show();

  // Clicks on commands (see above). E_NOTIMPL before version 14,
  // E_INVALIDARG for a command Outlook does not carry out here.
  HRESULT ClickRibbon(std::u16string_view id_mso);
  HRESULT ClickContextMenu(std::u16string_view id_mso);
  HRESULT ClickReadingPaneButton(ResponseAction action);

  // The inline response: shown (InlineResponse raised), its text, discarded
  // or moved into an inspector (InlineResponseClose raised).
  void ShowInlineResponse(ComPtr<OutlookItem> response);
  [[nodiscard]] OutlookItem* inline_response() const { return inline_response_.Get(); }
  [[nodiscard]] word::WordDocument* inline_document() const { return inline_document_.Get(); }
  [[nodiscard]] std::optional<std::u16string> InlineResponseBody() const;
  void ShowInlineResponseBody();
  void DiscardInlineResponse();
  HRESULT PopOutInlineResponse();

  // _Explorer
  HRESULT STDMETHODCALLTYPE get_CommandBars(_CommandBars** CommandBars) override;
  HRESULT STDMETHODCALLTYPE get_CurrentFolder(MAPIFolder** CurrentFolder) override;
  HRESULT STDMETHODCALLTYPE putref_CurrentFolder(MAPIFolder* CurrentFolder) override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE Display() override;
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* Caption) override;
  HRESULT STDMETHODCALLTYPE get_CurrentView(VARIANT* CurrentView) override;
  HRESULT STDMETHODCALLTYPE put_CurrentView(VARIANT CurrentView) override;
  HRESULT STDMETHODCALLTYPE get_Height(LONG* Height) override;
  HRESULT STDMETHODCALLTYPE put_Height(LONG Height) override;
  HRESULT STDMETHODCALLTYPE get_Left(LONG* Left) override;
  HRESULT STDMETHODCALLTYPE put_Left(LONG Left) override;
  HRESULT STDMETHODCALLTYPE get_Panes(Panes** Panes) override;
  HRESULT STDMETHODCALLTYPE get_Selection(Selection** Selection) override;

  // ExplorerEvents and ExplorerEvents_10.
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;
  // By name: ActiveInlineResponse, ActiveInlineResponseWordEditor (version
  // 15 on; null without an inline response), CurrentFolder, Selection.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 private:
  bool HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT* result) override;
  void MakeWindows();
  void AddButtons(const std::vector<INT>& ids);
  void PostReadingPaneLoad();
  void LoadReadingPane();
  void DestroyWindows();
  // Every sink of both event interfaces.
  void Raise(DISPID id, DISPPARAMS* params);
  HRESULT Click(std::u16string_view id_mso, IDispatch* context);
  // InlineResponseClose, the item let go.
  void CloseInlineResponse();

  ComPtr<Folder> folder_;
  std::vector<ComPtr<OutlookItem>> selection_;
  ComPtr<CommandBars> bars_;
  HWND list_ = nullptr;
  HWND pane_ = nullptr;
  HWND editor_ = nullptr;
  HWND html_view_ = nullptr;
  HWND pane_word_ = nullptr;
  ComPtr<word::WordDocument> pane_document_;
  ComPtr<OutlookItem> inline_response_;
  ComPtr<word::WordDocument> inline_document_;
  HWND inline_window_ = nullptr;
  ConnectionPoint events10_{this, DIID_ExplorerEvents_10};
  bool load_posted_ = false;
  bool closed_ = false;
};

}  // namespace vantry::outlook
