#include "settings_ui/cadrelle_page.h"

#include <algorithm>
#include <cctype>

#include "platform/com/com_bstr.h"
#include "platform/com/hresult_error.h"
#include "platform/com/variant_change_type.h"
#include "platform/window/message_queue.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "resources/resource_ids.h"
#include "settings_ui/appearance_dialog.h"
#include "settings_ui/header_format_dialog.h"
#include "settings_ui/templates_dialog.h"

namespace vantry::settings {
namespace {

constexpr char16_t kDefaultCaption[] = u"Cadrelle";
constexpr char16_t kCaptionName[] = u"Caption";
// The longest caption the stream form holds.
constexpr ULONG kMaxCaptionLength = 1024;

bool IsCaptionName(LPCOLESTR name) {
  const char16_t* at = reinterpret_cast<const char16_t*>(name);
  const char16_t* want = kCaptionName;
  for (; *at != u'\0' && *want != u'\0'; ++at, ++want) {
    if (*at > 0x7F || std::tolower(static_cast<int>(*at)) != std::tolower(static_cast<int>(*want))) {
      return false;
    }
  }
  return *at == u'\0' && *want == u'\0';
}

}  // namespace

CadrellePage::CadrellePage()
    : TypelessDispatch(IDD_CADRELLE_PAGE, CLSID_CadrellePage), caption_(kDefaultCaption) {}

HRESULT STDMETHODCALLTYPE CadrellePage::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames,
                                                      LCID, DISPID* rgDispId) {
  if (rgszNames == nullptr || rgDispId == nullptr) return E_POINTER;
  HRESULT result = S_OK;
  for (UINT i = 0; i < cNames; ++i) {
    const bool caption = i == 0 && rgszNames[i] != nullptr && IsCaptionName(rgszNames[i]);
    rgDispId[i] = caption ? DISPID_CAPTION : DISPID_UNKNOWN;
    if (!caption) result = DISP_E_UNKNOWNNAME;
  }
  return result;
}

HRESULT STDMETHODCALLTYPE CadrellePage::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                               DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                               EXCEPINFO*, UINT* puArgErr) {
  if (dispIdMember != DISPID_CAPTION) return DISP_E_MEMBERNOTFOUND;
  if ((wFlags & DISPATCH_PROPERTYGET) != 0 && (pDispParams == nullptr || pDispParams->cArgs == 0)) {
    if (pVarResult == nullptr) return E_POINTER;
    VariantInit(pVarResult);
    BSTR caption = nullptr;
    const HRESULT hr = get_Caption(&caption);
    if (FAILED(hr)) return hr;
    pVarResult->vt = VT_BSTR;
    pVarResult->bstrVal = caption;
    return S_OK;
  }
  if ((wFlags & DISPATCH_PROPERTYPUT) != 0) {
    if (pDispParams == nullptr || pDispParams->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    VARIANT text;
    VariantInit(&text);
    const HRESULT hr = VariantChangeType(&text, &pDispParams->rgvarg[0], 0, VT_BSTR);
    if (FAILED(hr)) {
      if (puArgErr != nullptr) *puArgErr = 0;
      return DISP_E_TYPEMISMATCH;
    }
    const HRESULT put = put_Caption(text.bstrVal);
    VariantClear(&text);
    return put;
  }
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT STDMETHODCALLTYPE CadrellePage::put_Caption(BSTR caption) {
  const HRESULT assigned = ComBoundary([&] {
    caption_.assign(caption == nullptr ? u"" : reinterpret_cast<const char16_t*>(caption),
                    SysStringLen(caption));
  });
  if (FAILED(assigned)) return assigned;
  SetPersistDirty();
  // The property-changed notification has no listener: the page answers no
  // IConnectionPointContainer, so no property sink can connect.
  FireViewChange();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CadrellePage::get_Caption(BSTR* pbstrCaption) {
  if (pbstrCaption == nullptr) return E_POINTER;
  *pbstrCaption = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(caption_.data()),
                                    static_cast<UINT>(caption_.size()));
  return *pbstrCaption == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT STDMETHODCALLTYPE CadrellePage::GetPageInfo(BSTR* HelpFile, LONG* HelpContext) {
  if (HelpFile == nullptr || HelpContext == nullptr) return E_POINTER;
  *HelpFile = SysAllocString(reinterpret_cast<const OLECHAR*>(u""));
  *HelpContext = 0;
  return *HelpFile == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT STDMETHODCALLTYPE CadrellePage::get_Dirty(VARIANT_BOOL* Dirty) {
  if (Dirty == nullptr) return E_POINTER;
  *Dirty = static_cast<VARIANT_BOOL>(dirty_ & 0xFFFF);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CadrellePage::Apply() {
  dirty_ = 0;
  return S_OK;
}

bool CadrellePage::OnFaceMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  switch (message) {
    case WM_INITDIALOG:
      MeasureLayout();
      FireViewChange();
      // Right after it is made the control becomes UI-active.
      PostMessageA(face(), WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(face()), 0);
      *result = TRUE;  // the dialog sets the default focus
      return true;
    case WM_SIZE:
      ApplyLayout(LOWORD(static_cast<DWORD_PTR>(lParam)));
      *result = TRUE;
      return true;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) != BN_CLICKED ||
          (id != IDC_PAGE_APPEARANCE && id != IDC_PAGE_GENERAL && id != IDC_PAGE_TEMPLATES)) {
        return false;
      }
      OpenDialog(id);
      SetWindowLongPtrA(face(), DWLP_MSGRESULT, 0);
      *result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

void CadrellePage::MeasureLayout() {
  RECT client{};
  GetClientRect(face(), &client);
  initial_width_ = client.right;
  const int lines[] = {IDC_PAGE_GENERAL_LINE, IDC_PAGE_APPEARANCE_LINE, IDC_PAGE_TEMPLATES_LINE};
  const int buttons[] = {IDC_PAGE_GENERAL, IDC_PAGE_APPEARANCE, IDC_PAGE_TEMPLATES};
  for (int i = 0; i < 3; ++i) {
    anchors_[i] = Anchor{lines[i], {}, true};
    anchors_[i + 3] = Anchor{buttons[i], {}, false};
  }
  for (Anchor& anchor : anchors_) {
    HWND control = GetDlgItem(face(), anchor.id);
    GetWindowRect(control, &anchor.initial);
    MapWindowPoints(nullptr, face(), reinterpret_cast<POINT*>(&anchor.initial), 2);
  }
}

void CadrellePage::ApplyLayout(LONG width) {
  if (initial_width_ == 0) return;
  const LONG grown = width - initial_width_;
  for (const Anchor& anchor : anchors_) {
    HWND control = GetDlgItem(face(), anchor.id);
    const RECT& at = anchor.initial;
    if (anchor.stretches) {
      MoveWindow(control, at.left, at.top, at.right - at.left + grown, at.bottom - at.top, FALSE);
    } else {
      MoveWindow(control, at.left + grown, at.top, at.right - at.left, at.bottom - at.top, FALSE);
    }
    InvalidateRect(control, nullptr, TRUE);
  }
}

void CadrellePage::OpenDialog(int button) {
  if (!settings_) settings_ = std::make_shared<QuoteSettings>();  // the stored settings
  // The page's own reference keeps the record for the dialog's whole run.
  const std::shared_ptr<QuoteSettings> settings = settings_;
  INT_PTR result = -1;
  HWND owner = GetActiveWindow();
  if (button == IDC_PAGE_APPEARANCE) {
    AppearanceDialog dialog(settings.get());
    result = dialog.Run(owner);
  } else if (button == IDC_PAGE_GENERAL) {
    HeaderFormatDialog dialog(settings.get());
    result = dialog.Run(owner);
  } else {
    TemplatesDialog dialog(settings.get());
    result = dialog.Run(owner);
  }
  if (result != IDOK) return;
  dirty_ = 1;
  ComPtr<PropertyPageSite> site;
  if (client_site() != nullptr &&
      SUCCEEDED(client_site()->QueryInterface(UuidOf<PropertyPageSite>(),
                                              reinterpret_cast<void**>(site.GetAddressOf()))) &&
      site) {
    site->OnStatusChange();
  }
}

HRESULT CadrellePage::SaveProperties(IStream* stream) {
  const auto length = static_cast<DWORD>(std::min<std::size_t>(caption_.size(), kMaxCaptionLength));
  HRESULT hr = stream->Write(&length, sizeof length, nullptr);
  if (SUCCEEDED(hr)) hr = stream->Write(caption_.data(), length * sizeof(char16_t), nullptr);
  return hr;
}

HRESULT CadrellePage::LoadProperties(IStream* stream) {
  DWORD length = 0;
  ULONG read = 0;
  HRESULT hr = stream->Read(&length, sizeof length, &read);
  if (FAILED(hr)) return hr;
  if (read != sizeof length || length > kMaxCaptionLength) return E_FAIL;
  std::u16string caption(length, u'\0');
  hr = stream->Read(caption.data(), length * sizeof(char16_t), &read);
  if (FAILED(hr)) return hr;
  if (read != length * sizeof(char16_t)) return E_FAIL;
  caption_ = std::move(caption);
  return S_OK;
}

ULONG CadrellePage::PropertiesSizeMax() const {
  return sizeof(DWORD) + kMaxCaptionLength * sizeof(char16_t);
}

HRESULT CreateCadrellePage(std::shared_ptr<QuoteSettings> settings, IDispatch** page) {
  if (page == nullptr) return E_POINTER;
  *page = nullptr;
  return ComBoundary([&] {
    ComPtr<CadrellePage> created = MakeComObject<CadrellePage>();
    created->SetSettings(std::move(settings));
    *page = static_cast<ICadrellePage*>(created.Detach());
  });
}

HRESULT CreateCadrellePageInstance(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  return ComBoundary([&] {
    ComPtr<CadrellePage> created = MakeComObject<CadrellePage>();
    return created->QueryInterface(riid, ppvObject);
  });
}

}  // namespace vantry::settings
