// options_dialog.h: Outlook's Tools > Options dialog as the add-ins see it:
// the PropertyPages collection that OptionsPagesAdd hands out, one
// PropertyPageSite per page, and the dialog's Apply.
//
// PropertyPages.Add takes a page as its IDispatch (VT_DISPATCH) or as a ProgID
// (VT_BSTR, created through CoCreateInstance); with a null or empty Title the
// tab is titled by the page's Caption property (DISPID_CAPTION, read through
// IDispatch). A page's site answers OnStatusChange by reading the page's
// PropertyPage::Dirty again; the dialog's Apply button is enabled while a
// page reported itself dirty, and Apply calls PropertyPage::Apply on every
// page.
//
// The dialog is a window, "Options": a tab control with one tab per page,
// and OK, Cancel and Apply (ID kApplyButtonId, enabled while a page is
// dirty) below it. A page that is an ActiveX control (IOleObject) is shown
// as Outlook shows one: its site is also its client site (IOleClientSite,
// and IOleInPlaceSite whose window is the dialog's and whose rectangle is the
// page area), SetClientSite hands it over and DoVerb(OLEIVERB_INPLACEACTIVATE)
// puts its face into the page area when its tab is first selected (the first
// tab when the dialog opens); selecting another tab hides it
// (OLEIVERB_HIDE). OK applies every page and closes the dialog, Cancel
// closes it; closing deactivates each shown page (IOleObject::Close) and
// takes its client site back. The dialog becomes the active window, so that
// a page's own dialogs are owned by it. The window's keystrokes go through
// IsDialogMessageA, as a property sheet's do (a page's face is a
// WS_EX_CONTROLPARENT child, so Tab reaches its controls).
//
//   OptionsDialog dialog = app->OpenOptionsDialog();   // raises OptionsPagesAdd
//   dialog.tabs()[0].title;    dialog.tabs()[0].site->OnStatusChange();
//   dialog.apply_enabled();    dialog.Apply();
//   DialogHand(dialog.window()).Click(kApplyButtonId);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/oleidl.h"
#include "platform/outlook/outlook_object.h"

namespace vantry::outlook {

class PropertyPageCollection final : public OutlookChildObject<PropertyPages> {
 public:
  struct Page {
    ComPtr<IDispatch> page;
    std::u16string title;
  };

  explicit PropertyPageCollection(OutlookApplication* app);
  [[nodiscard]] const std::vector<Page>& pages() const { return pages_; }

  HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) override;
  HRESULT STDMETHODCALLTYPE Item(VARIANT Index, IDispatch** Item) override;
  // E_INVALIDARG for a page that is neither an object nor a ProgID; the
  // creation's error for a ProgID that cannot be created.
  HRESULT STDMETHODCALLTYPE Add(VARIANT Page, BSTR Title) override;
  HRESULT STDMETHODCALLTYPE Remove(VARIANT Index) override;

 private:
  std::vector<Page> pages_;
};

// The Apply button of the Options dialog.
inline constexpr int kApplyButtonId = 0x3021;

class OptionsPageSite final
    : public OutlookChildObject<PropertyPageSite, IOleClientSite, IOleInPlaceSite> {
 public:
  OptionsPageSite(OutlookApplication* app, ComPtr<IDispatch> page);

  [[nodiscard]] bool dirty() const { return dirty_; }
  [[nodiscard]] int status_changes() const { return status_changes_; }
  [[nodiscard]] bool in_place_active() const { return in_place_active_; }
  [[nodiscard]] bool ui_active() const { return ui_active_; }

  // Reads the page's Dirty again (also after Apply).
  void ReadDirty();
  // Where the page's face goes, and what to tell when its status changes.
  void Place(HWND window, RECT area, std::function<void()> status_changed);

  // PropertyPageSite.
  HRESULT STDMETHODCALLTYPE OnStatusChange() override;

  // IOleClientSite.
  HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** ppmk) override;
  HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** ppContainer) override;
  HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

  // IOleWindow, IOleInPlaceSite.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override;
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override;
  HRESULT STDMETHODCALLTYPE OnUIActivate() override;
  HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** ppFrame,
                                             IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                             LPRECT lprcClipRect,
                                             LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
  HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override;
  HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override;
  HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }

 private:
  ComPtr<IDispatch> page_;
  bool dirty_ = false;
  int status_changes_ = 0;
  HWND window_ = nullptr;
  RECT area_{};
  std::function<void()> status_changed_;
  bool in_place_active_ = false;
  bool ui_active_ = false;
};

class OptionsDialog {
 public:
  struct Tab {
    std::u16string title;
    ComPtr<IDispatch> page;
    ComPtr<OptionsPageSite> site;
    bool shown = false;  // in-place activated
  };

  OptionsDialog() = default;
  // Opens the window with the first tab's page in it.
  explicit OptionsDialog(std::vector<Tab> tabs);
  OptionsDialog(OptionsDialog&& other) noexcept;
  OptionsDialog& operator=(OptionsDialog&& other) noexcept;
  OptionsDialog(const OptionsDialog&) = delete;
  OptionsDialog& operator=(const OptionsDialog&) = delete;
  ~OptionsDialog();

  [[nodiscard]] const std::vector<Tab>& tabs() const { return tabs_; }
  [[nodiscard]] HWND window() const { return window_; }
  [[nodiscard]] bool apply_enabled() const;
  // PropertyPage::Apply on each page that answers PropertyPage; the first
  // failure, or S_OK.
  HRESULT Apply();
  // Shows the tab's page (the tab control's selection follows).
  void SelectTab(std::size_t index);
  // Deactivates the shown pages and destroys the window (OK and Cancel do
  // this too); nothing to do once closed.
  void Close();

 private:
  class Window;
  void Open();
  void UpdateApplyButton() const;

  std::vector<Tab> tabs_;
  HWND window_ = nullptr;
  // The control that had the focus when the window was last deactivated (a
  // modal dialog of a page opened, say); it gets it back at activation.
  HWND saved_focus_ = nullptr;
  // Where the window's procedure finds the dialog; moves with it.
  std::unique_ptr<OptionsDialog*> self_;
};

}  // namespace vantry::outlook
