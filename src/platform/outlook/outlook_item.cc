// outlook_item.cc: an item's members, by name and by DISPID.
#include "platform/outlook/outlook_item.h"

#include <array>
#include <new>

#include "platform/com/com_variant.h"
#include "platform/com/variant_change_type.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/mapi/mapi_prop.h"
#include "platform/outlook/application.h"
#include "platform/outlook/cancel_arguments.h"
#include "platform/outlook/explorer.h"
#include "platform/outlook/inspector.h"
#include "platform/outlook/item_class.h"
#include "platform/outlook/item_rtf.h"
#include "platform/outlook/outlook_object.h"
#include "platform/outlook/recipients.h"
#include "platform/outlook/response.h"
#include "platform/outlook/rtf_body.h"

namespace vantry::outlook {
namespace {

enum class MemberKind { ReadOnly, ReadWrite, Method };

struct Member {
  std::u16string_view name;
  DISPID id;
  MemberKind kind;
};

constexpr std::array kMembers{
    Member{u"Class", DISPID_Item_Class, MemberKind::ReadOnly},
    Member{u"MessageClass", DISPID_Item_MessageClass, MemberKind::ReadOnly},
    Member{u"Subject", DISPID_Item_Subject, MemberKind::ReadWrite},
    Member{u"Body", DISPID_Item_Body, MemberKind::ReadWrite},
    Member{u"To", DISPID_Item_To, MemberKind::ReadWrite},
    Member{u"CC", DISPID_Item_CC, MemberKind::ReadWrite},
    Member{u"SenderName", DISPID_Item_SenderName, MemberKind::ReadOnly},
    Member{u"SenderEmailAddress", DISPID_Item_SenderEmailAddress, MemberKind::ReadOnly},
    Member{u"Sent", DISPID_Item_Sent, MemberKind::ReadOnly},
    Member{u"SentOn", DISPID_Item_SentOn, MemberKind::ReadOnly},
    Member{u"ReceivedTime", DISPID_Item_ReceivedTime, MemberKind::ReadOnly},
    Member{u"EntryID", DISPID_Item_EntryID, MemberKind::ReadOnly},
    Member{u"BodyFormat", DISPID_Item_BodyFormat, MemberKind::ReadOnly},
    Member{u"MAPIOBJECT", DISPID_Item_MAPIOBJECT, MemberKind::ReadOnly},
    Member{u"GetInspector", DISPID_Item_GetInspector, MemberKind::ReadOnly},
    Member{u"Reply", DISPID_Item_Reply, MemberKind::Method},
    Member{u"ReplyAll", DISPID_Item_ReplyAll, MemberKind::Method},
    Member{u"Forward", DISPID_Item_Forward, MemberKind::Method},
    Member{u"Display", DISPID_Item_Display, MemberKind::Method},
    Member{u"Close", DISPID_Item_Close, MemberKind::Method},
};

const Member* FindMember(DISPID id) {
  for (const Member& member : kMembers) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

char16_t Folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameName(std::u16string_view a, const char16_t* b) {
  std::size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == u'\0' || Folded(a[i]) != Folded(b[i])) return false;
  }
  return b[i] == u'\0';
}

HRESULT SetBstr(std::u16string_view text, VARIANT* result) {
  BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (copy == nullptr) return E_OUTOFMEMORY;
  V_VT(result) = VT_BSTR;
  V_BSTR(result) = copy;
  return S_OK;
}

void SetDispatch(IDispatch* object, VARIANT* result) {
  V_VT(result) = VT_DISPATCH;
  V_DISPATCH(result) = object;  // the caller's reference is handed over
}

DATE DateOrNone(const std::optional<double>& date) { return date ? *date : kNoDate; }

}  // namespace

OutlookItem::OutlookItem(OutlookApplication* app, MailMessage message, ItemOrigin origin,
                         OlBodyFormat format, std::u16string entry_id)
    : app_(app),
      app_ref_(AsApplication(app)),
      message_(std::move(message)),
      origin_(origin),
      item_class_(ItemClassOf(message_.message_class)),
      format_(origin == ItemOrigin::Received ? BodyFormatOfMessage(message_) : format),
      entry_id_(std::move(entry_id)) {}

OutlookItem::~OutlookItem() {
  // Whoever still holds the MAPI message finds no RTF body that would ask
  // this item for its text.
  if (mapi_object_) mapi_object_->DeleteProperty(PR_RTF_COMPRESSED);
}

std::u16string OutlookItem::Body() const {
  if (inspector_ != nullptr) {
    if (std::optional<std::u16string> shown = inspector_->EditorBody()) return *shown;
  }
  if (inline_explorer_ != nullptr) {
    if (std::optional<std::u16string> shown = inline_explorer_->InlineResponseBody()) return *shown;
  }
  return message_.body;
}

void OutlookItem::SetBody(std::u16string body) {
  message_.body = std::move(body);
  made_rtf_.reset();
  if (inspector_ != nullptr) inspector_->ShowBody();
  if (inline_explorer_ != nullptr) inline_explorer_->ShowInlineResponseBody();
}

HRESULT OutlookItem::Respond(ResponseAction action, ResponseQuoting quoting,
                             ComPtr<OutlookItem>* response) {
  ComPtr<OutlookItem> keep(this);
  ComPtr<OutlookItem> made;
  const HRESULT hr = CreateResponse(app_, *this, action, quoting, &made);
  if (FAILED(hr)) return hr;
  CancelArguments arguments(made.Get());
  const DISPID event = action == ResponseAction::Reply      ? DISPID_ItemEvents_Reply
                       : action == ResponseAction::ReplyAll ? DISPID_ItemEvents_ReplyAll
                                                            : DISPID_ItemEvents_Forward;
  events_.InvokeEach(event, arguments.params());
  if (!arguments.cancelled()) events10_.InvokeEach(event, arguments.params());
  if (arguments.cancelled()) {
    *response = nullptr;
    return S_FALSE;
  }
  *response = std::move(made);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OutlookItem::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (ppEnum != nullptr) *ppEnum = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookItem::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  return FindConnectionPointIn({&events_, &events10_}, riid, ppCP);
}

std::string OutlookItem::RtfForText(std::u16string_view body) const {
  if (origin_ == ItemOrigin::Received) {
    if (!message_.rtf_compressed.empty()) {
      mapi::DecompressedRtf rtf = mapi::DecompressRtf(message_.rtf_compressed);
      if (rtf.Error == mapi::CompressedRtfError::None) return std::move(rtf.Rtf);
    } else if (message_.html) {
      return EncapsulateHtml(*message_.html, body);
    }
    return RtfForBody(body, olFormatPlain);
  }
  return RtfForBody(body, format_);
}

std::shared_ptr<const std::string> OutlookItem::RtfBodyForMapi() const {
  // The text as Body gives it, without a copy while no window shows it.
  std::optional<std::u16string> shown;
  if (inspector_ != nullptr || inline_explorer_ != nullptr) shown = Body();
  const std::u16string& body = shown ? *shown : message_.body;
  if (origin_ == ItemOrigin::Received) {
    if (shown) return MadeRtfBody(body, message_.html);
    if (!made_rtf_) made_rtf_ = MadeRtfBody(body, message_.html);
    return *made_rtf_;
  }
  std::string rtf = RtfForBody(body, format_);
  // A plain body too long for an RTF one that readers take: the message has
  // none, which tells them it is plain.
  if (format_ == olFormatPlain && rtf.size() > mapi::kMaxRtfRawSize) return nullptr;
  return std::make_shared<const std::string>(std::move(rtf));
}

ComPtr<IUnknown> OutlookItem::MapiObject() {
  if (!mapi_object_) {
    mapi_object_ = MakeComObject<mapi::MemoryMapiProp>();
    if (origin_ == ItemOrigin::Received && !message_.rtf_compressed.empty()) {
      mapi_object_->SetBinaryProperty(PR_RTF_COMPRESSED, message_.rtf_compressed);
    } else {
      // A composed item's RTF, and that of a message that came without one,
      // follows its Body: it is made when it is opened, and compressed only
      // if the compressed bytes themselves are read.
      mapi_object_->SetCompressedRtfSource(PR_RTF_COMPRESSED, [this] { return RtfBodyForMapi(); });
    }
  }
  return ComPtr<IUnknown>(static_cast<IMAPIProp*>(mapi_object_.Get()));
}

HRESULT STDMETHODCALLTYPE OutlookItem::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE OutlookItem::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo != nullptr) *ppTInfo = nullptr;
  return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE OutlookItem::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID,
                                                     DISPID* rgDispId) {
  if (rgszNames == nullptr || rgDispId == nullptr || cNames == 0) return E_INVALIDARG;
  // Names after the first would be argument names; no member takes named
  // arguments.
  for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  if (rgszNames[0] == nullptr) return DISP_E_UNKNOWNNAME;
  for (const Member& member : kMembers) {
    if (SameName(member.name, rgszNames[0])) {
      rgDispId[0] = member.id;
      return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE OutlookItem::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags,
                                              DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                              EXCEPINFO*, UINT*) {
  const Member* member = FindMember(dispIdMember);
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  DISPPARAMS* params = pDispParams != nullptr ? pDispParams : &none;
  ComVariant ignored;
  VARIANT* result = pVarResult != nullptr ? pVarResult : ignored.Get();
  try {
    if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
      if (member->kind != MemberKind::ReadWrite) return DISP_E_MEMBERNOTFOUND;
      if (params->cArgs != 1 || params->cNamedArgs != 1 || params->rgdispidNamedArgs == nullptr ||
          params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
        return DISP_E_BADPARAMCOUNT;
      }
      return PutProperty(dispIdMember, params->rgvarg[0]);
    }
    if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (pVarResult != nullptr) VariantInit(pVarResult);
    if (member->kind == MemberKind::Method) {
      if ((wFlags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
      return CallMethod(dispIdMember, params, result);
    }
    if ((wFlags & DISPATCH_PROPERTYGET) == 0) return DISP_E_MEMBERNOTFOUND;
    if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    return GetProperty(dispIdMember, result);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT OutlookItem::GetProperty(DISPID id, VARIANT* result) {
  switch (id) {
    case DISPID_Item_Class:
    case DISPID_Item_BodyFormat:
      V_VT(result) = VT_I4;
      V_I4(result) =
          id == DISPID_Item_Class ? static_cast<LONG>(item_class_) : static_cast<LONG>(format_);
      return S_OK;
    case DISPID_Item_MessageClass:
      return SetBstr(message_.message_class, result);
    case DISPID_Item_Subject:
      return SetBstr(message_.subject, result);
    case DISPID_Item_Body:
      return SetBstr(Body(), result);
    case DISPID_Item_To:
      return SetBstr(message_.to, result);
    case DISPID_Item_CC:
      return SetBstr(message_.cc, result);
    case DISPID_Item_SenderName:
      return SetBstr(message_.sender_name, result);
    case DISPID_Item_SenderEmailAddress:
      return SetBstr(message_.sender_email_address, result);
    case DISPID_Item_EntryID:
      return SetBstr(entry_id_, result);
    case DISPID_Item_Sent:
      V_VT(result) = VT_BOOL;
      V_BOOL(result) = sent() ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case DISPID_Item_SentOn:
    case DISPID_Item_ReceivedTime:
      V_VT(result) = VT_DATE;
      V_DATE(result) = sent() ? DateOrNone(message_.sent_on) : kNoDate;
      return S_OK;
    case DISPID_Item_MAPIOBJECT:
      if (mapi_denied_) return *mapi_denied_;
      V_VT(result) = VT_UNKNOWN;
      V_UNKNOWN(result) = MapiObject().Detach();
      return S_OK;
    case DISPID_Item_GetInspector: {
      ComPtr<Inspector> inspector;
      HRESULT hr = app_->InspectorFor(this, &inspector);
      if (FAILED(hr)) return hr;
      SetDispatch(static_cast<_Inspector*>(inspector.Detach()), result);
      return S_OK;
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT OutlookItem::PutProperty(DISPID id, const VARIANT& value) {
  ComVariant text;
  HRESULT hr = VariantChangeType(text.Get(), &value, 0, VT_BSTR);
  if (FAILED(hr)) return hr;
  const BSTR bstr = V_BSTR(text.Get());
  std::u16string copy(bstr == nullptr ? u"" : bstr, SysStringLen(bstr));
  switch (id) {
    case DISPID_Item_Subject:
      message_.subject = std::move(copy);
      return S_OK;
    case DISPID_Item_To:
      message_.to_recipients = ResolvedRecipients(copy, message_.to_recipients);
      message_.to = std::move(copy);
      return S_OK;
    case DISPID_Item_CC:
      message_.cc_recipients = ResolvedRecipients(copy, message_.cc_recipients);
      message_.cc = std::move(copy);
      return S_OK;
    case DISPID_Item_Body:
      SetBody(std::move(copy));
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

HRESULT OutlookItem::CallMethod(DISPID id, DISPPARAMS* params, VARIANT* result) {
  switch (id) {
    case DISPID_Item_Reply:
    case DISPID_Item_ReplyAll:
    case DISPID_Item_Forward: {
      if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
      const ResponseAction action = id == DISPID_Item_Reply      ? ResponseAction::Reply
                                    : id == DISPID_Item_ReplyAll ? ResponseAction::ReplyAll
                                                                 : ResponseAction::Forward;
      ComPtr<OutlookItem> response;
      HRESULT hr = Respond(action, ResponseQuoting::AsIs, &response);
      if (FAILED(hr)) return hr;
      if (!response) return E_ABORT;
      SetDispatch(response.Detach(), result);
      return S_OK;
    }
    case DISPID_Item_Display:
      if (params->cArgs > 1) return DISP_E_BADPARAMCOUNT;  // Modal is ignored
      return app_->DisplayItem(this);
    case DISPID_Item_Close:
      if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      if (inspector_ != nullptr) return inspector_->Close(olDiscard);
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace vantry::outlook
