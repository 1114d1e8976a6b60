// cadrelle_page.h: CadrellePage, the tab the add-in adds to Outlook's
// Options dialog: a windowed ActiveX control (page_control.h) whose face is
// dialog template IDD_CADRELLE_PAGE, with three buttons that open the
// Header Format, Appearance and Templates dialogs on the add-in's settings.
//
// - Caption (ICadrellePage, DISPID_CAPTION): "Cadrelle" until put; Outlook
//   titles the tab with it. A put copies the text, marks the control as
//   needing to be saved and raises a view change.
// - PropertyPage: GetPageInfo gives an empty help file and context 0;
//   Dirty is 1 after a dialog's OK and 0 otherwise; Apply clears it and
//   writes nothing (each dialog saved at its OK).
// - The buttons (201 Appearance, 202 General, 203 Templates) run their
//   dialog modally, owned by the active window; after OK the page is dirty
//   and tells its site's PropertyPageSite (if the client site answers one)
//   OnStatusChange, so that Outlook enables Apply. Without settings a button
//   uses the stored settings (below).
// - Layout: when the face is resized the three lines stretch with its width
//   and the three buttons keep their distance to its right edge; each of
//   the six is repainted; nothing else moves.
//
// The page shares the ownership of the settings record: Outlook may keep its
// Options dialog, and the page, after the add-in is gone, and the page's
// buttons must still find the record. A page made without the add-in's
// record (by its class object, as Outlook makes a page it is given by
// ProgID) reads the stored settings into a record of its own when a button
// is first pressed.
//
//   ComPtr<IDispatch> page;
//   CreateCadrellePage(settings, page.GetAddressOf());      // OptionsPagesAdd
//   PropertyPages->Add(VARIANT{VT_DISPATCH, page}, nullptr);
#pragma once

#include <memory>
#include <string>

#include "module/module_lock.h"
#include "platform/com/typeless_dispatch.h"
#include "settings_ui/page_control.h"
#include "settings/quote_settings.h"

namespace vantry::settings {

class CadrellePage final : public TypelessDispatch<PageControl> {
 public:
  CadrellePage();

  // The record the dialogs edit, kept alive by the page.
  void SetSettings(std::shared_ptr<QuoteSettings> settings) { settings_ = std::move(settings); }

  // IDispatch: Caption only (GetIDsOfNames "Caption", Invoke DISPID_CAPTION), no type
  // information.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                                          LCID lcid, DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // ICadrellePage.
  HRESULT STDMETHODCALLTYPE put_Caption(BSTR caption) override;
  HRESULT STDMETHODCALLTYPE get_Caption(BSTR* pbstrCaption) override;

  // PropertyPage.
  HRESULT STDMETHODCALLTYPE GetPageInfo(BSTR* HelpFile, LONG* HelpContext) override;
  HRESULT STDMETHODCALLTYPE get_Dirty(VARIANT_BOOL* Dirty) override;
  HRESULT STDMETHODCALLTYPE Apply() override;

 private:
  struct Anchor {
    int id;
    RECT initial;  // in the face's client coordinates
    bool stretches;  // a line: its right edge keeps its distance; a button moves
  };

  bool OnFaceMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) override;
  HRESULT SaveProperties(IStream* stream) override;
  HRESULT LoadProperties(IStream* stream) override;
  [[nodiscard]] ULONG PropertiesSizeMax() const override;

  void MeasureLayout();
  void ApplyLayout(LONG width);
  void OpenDialog(int button);

  module::ModuleReference module_;
  std::u16string caption_;
  LONG dirty_ = 0;
  std::shared_ptr<QuoteSettings> settings_;
  Anchor anchors_[6]{};
  LONG initial_width_ = 0;
};

// A new page bound to the settings, as the add-in's OptionsPagesAdd makes
// it: its IDispatch through `page`. E_OUTOFMEMORY when it cannot be made.
HRESULT CreateCadrellePage(std::shared_ptr<QuoteSettings> settings, IDispatch** page);

// What the class object of CadrellePage creates (a page without the add-in's
// record): the interface `riid` of a new page.
HRESULT CreateCadrellePageInstance(REFIID riid, void** ppvObject);

}  // namespace vantry::settings
