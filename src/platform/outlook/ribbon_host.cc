#include "platform/outlook/ribbon_host.h"

#include <array>
#include <ostream>

#include "platform/com/com_bstr.h"
#include "platform/com/hresult_meaning.h"
#include "platform/com/named_dispatch.h"
#include "platform/formats/formats_library.h"
#include "platform/outlook/cancel_arguments.h"
#include "platform/text/string_convert.h"

namespace vantry::outlook {
namespace {

// Callbacks are called as Office calls them, with the user's locale.
constexpr LCID kCallbackLocale = 0x400;

constexpr std::array kControlMembers{
    NamedMember{u"Id", DISPID_IRibbonControl_Id, kGet},
    NamedMember{u"Context", DISPID_IRibbonControl_Context, kGet},
    NamedMember{u"Tag", DISPID_IRibbonControl_Tag, kGet},
};

std::u16string FromUtf8(const std::string& text) {
  return text::Utf8ToUtf16(text).value_or(std::u16string());
}

unsigned AcceptedNamespaces(unsigned major_version) {
  return major_version >= kFirstExplorerRibbonVersion
             ? formats::kCustomUi2006 | formats::kCustomUi2009
             : formats::kCustomUi2006;
}

}  // namespace

HRESULT STDMETHODCALLTYPE RibbonControl::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames,
                                                       LCID, DISPID* rgDispId) {
  return NamedIdsOfNames(kControlMembers, rgszNames, cNames, rgDispId);
}

HRESULT STDMETHODCALLTYPE RibbonControl::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                                DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                                EXCEPINFO*, UINT*) {
  NamedCall call;
  const HRESULT hr = CheckNamedCall(kControlMembers, dispIdMember, wFlags, pDispParams, &call);
  if (FAILED(hr)) return hr;
  if (pVarResult != nullptr) VariantInit(pVarResult);
  switch (dispIdMember) {
    case DISPID_IRibbonControl_Id:
      return ReturnText(id_, pVarResult);
    case DISPID_IRibbonControl_Context:
      ReturnDispatch(ComPtr<IDispatch>(context_).Detach(), pVarResult);
      return S_OK;
    default:
      return ReturnText(u"", pVarResult);
  }
}

HRESULT STDMETHODCALLTYPE RibbonControl::get_Id(BSTR* Id) { return ReturnBstr(id_, Id); }

HRESULT STDMETHODCALLTYPE RibbonControl::get_Context(IDispatch** Context) {
  return ReturnObject(context_, Context);
}

HRESULT STDMETHODCALLTYPE RibbonControl::get_Tag(BSTR* Tag) { return ReturnBstr(u"", Tag); }

RibbonHost::RibbonHost(std::ostream* errors, unsigned major_version)
    : errors_(errors), accepted_(AcceptedNamespaces(major_version)) {
  if (major_version >= kFirstExplorerRibbonVersion) shown_.emplace_back(kExplorerRibbon);
}

RibbonHost::~RibbonHost() = default;

void RibbonHost::Report(const AddIn& addin, const std::string& what) const {
  if (errors_ != nullptr) {
    *errors_ << "vantry: add-in \"" << text::Utf16ToUtf8(addin.prog_id) << "\" " << what << "\n";
  }
}

void RibbonHost::Connected(std::u16string prog_id, IUnknown* addin) {
  if (addin == nullptr) return;
  AddIn entry{std::move(prog_id), nullptr, nullptr, {}};
  if (FAILED(addin->QueryInterface(IID_IRibbonExtensibility,
                                   reinterpret_cast<void**>(entry.ribbon.GetAddressOf()))) ||
      !entry.ribbon) {
    return;
  }
  // The callbacks are the IDispatch of the object that customises the ribbon.
  addin->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(entry.callbacks.GetAddressOf()));
  const std::u16string name = entry.prog_id;
  addins_.push_back(std::move(entry));
  const std::vector<std::u16string> shown = shown_;
  for (const std::u16string& ribbon_id : shown) Load(name, ribbon_id);
}

void RibbonHost::Disconnected(std::u16string_view prog_id) {
  std::erase_if(addins_, [prog_id](const AddIn& addin) { return addin.prog_id == prog_id; });
}

void RibbonHost::Show(std::u16string_view ribbon_id) {
  for (const std::u16string& shown : shown_) {
    if (shown == ribbon_id) return;
  }
  shown_.emplace_back(ribbon_id);
  std::vector<std::u16string> names;
  for (const AddIn& addin : addins_) names.push_back(addin.prog_id);
  for (const std::u16string& name : names) Load(name, ribbon_id);
}

RibbonHost::AddIn* RibbonHost::Find(std::u16string_view prog_id) {
  for (AddIn& addin : addins_) {
    if (addin.prog_id == prog_id) return &addin;
  }
  return nullptr;
}

void RibbonHost::Load(const std::u16string& prog_id, std::u16string_view ribbon_id) {
  const AddIn* addin = Find(prog_id);
  if (addin == nullptr) return;
  const ComPtr<IRibbonExtensibility> ribbon = addin->ribbon;
  Customization customization{std::u16string(ribbon_id), {}};
  const std::string where = " for " + text::Utf16ToUtf8(ribbon_id);
  ComBstr id(ribbon_id);
  ComBstr xml;
  HRESULT hr = E_UNEXPECTED;
  try {
    hr = ribbon->GetCustomUI(id.Get(), xml.ReleaseAndGetAddressOf());
  } catch (...) {
  }
  // The add-in's call may have connected or disconnected add-ins.
  AddIn* loaded = Find(prog_id);
  if (loaded == nullptr) return;
  if (FAILED(hr)) {
    Report(*loaded, "GetCustomUI" + where + " failed (" + HResultCode(hr) + ")");
  } else if (!xml.View().empty()) {
    formats::CustomUi ui;
    std::string error;
    if (!formats::CustomUiParser().Parse(text::Utf16ToUtf8(xml.View()), accepted_, ui, error)) {
      Report(*loaded, "customUI" + where + " ignored: " + error);
    } else {
      for (const formats::CustomUiCommand& command : ui.commands) {
        if (command.id_mso.empty()) continue;
        customization.commands.push_back(Command{
            FromUtf8(command.id_mso), FromUtf8(command.on_action), command.enabled.value_or(true)});
      }
    }
  }
  loaded->loaded.push_back(std::move(customization));
}

RibbonClick RibbonHost::Click(std::u16string_view ribbon_id, std::u16string_view id_mso,
                              IDispatch* context) {
  Show(ribbon_id);
  // Callbacks may unload add-ins: take what they need first.
  struct Call {
    ComPtr<IDispatch> callbacks;
    std::u16string name;
    std::u16string prog_id;
  };
  std::vector<Call> calls;
  for (const AddIn& addin : addins_) {
    for (const Customization& customization : addin.loaded) {
      if (customization.ribbon_id != ribbon_id) continue;
      for (const Command& command : customization.commands) {
        if (command.id_mso != id_mso) continue;
        if (!command.enabled) return RibbonClick::Disabled;
        if (!command.on_action.empty()) {
          calls.push_back(Call{addin.callbacks, command.on_action, addin.prog_id});
        }
      }
    }
  }
  const ComPtr<RibbonControl> control =
      MakeComObject<RibbonControl>(std::u16string(id_mso), ComPtr<IDispatch>(context));
  for (const Call& call : calls) {
    CancelArguments arguments(static_cast<IRibbonControl*>(control.Get()));
    HRESULT hr = E_NOINTERFACE;
    DISPID dispid = DISPID_UNKNOWN;
    try {
      if (call.callbacks) {
        LPOLESTR names[] = {const_cast<LPOLESTR>(call.name.c_str())};
        hr = call.callbacks->GetIDsOfNames(IID_NULL, names, 1, kCallbackLocale, &dispid);
        if (SUCCEEDED(hr)) {
          hr = call.callbacks->Invoke(dispid, IID_NULL, kCallbackLocale, DISPATCH_METHOD,
                                      arguments.params(), nullptr, nullptr, nullptr);
        }
      }
    } catch (...) {
      hr = E_UNEXPECTED;
    }
    if (FAILED(hr)) {
      if (errors_ != nullptr) {
        *errors_ << "vantry: add-in \"" << text::Utf16ToUtf8(call.prog_id) << "\" callback "
                 << text::Utf16ToUtf8(call.name) << " for " << text::Utf16ToUtf8(id_mso)
                 << " failed (" << HResultCode(hr) << ")\n";
      }
      continue;
    }
    if (arguments.cancelled()) return RibbonClick::Cancelled;
  }
  return RibbonClick::Outlook;
}

std::vector<std::u16string> RibbonHost::Repurposed(std::u16string_view ribbon_id) const {
  std::vector<std::u16string> ids;
  for (const AddIn& addin : addins_) {
    for (const Customization& customization : addin.loaded) {
      if (customization.ribbon_id != ribbon_id) continue;
      for (const Command& command : customization.commands) ids.push_back(command.id_mso);
    }
  }
  return ids;
}

}  // namespace vantry::outlook
