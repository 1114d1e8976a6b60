// outlook_item.h: OutlookItem, an Outlook item (mail, post, appointment,
// contact, task, meeting request ...) made from a MailMessage, reached the
// way Outlook's items are: through IDispatch, by name (GetIDsOfNames, without
// regard to case, any locale) or by the DISPID_Item_ constants of msoutl.h.
//
// Properties (get; those marked "put" can be written):
//   Class               OlObjectClass from the message class (item_class.h)
//   MessageClass        the message class
//   Subject             put
//   To, CC              put; the display names of the recipients, whose
//                       addresses the item keeps (a put resolves the names,
//                       recipients.h)
//   Body                put; CR LF lines. While an inspector shows the item in
//                       its body editor, Body is the editor's text, and a put
//                       replaces the editor's text.
//   SenderName, SenderEmailAddress
//   Sent                VT_BOOL; false for an item composed here and for a
//                       draft read from a file
//   SentOn, ReceivedTime  VT_DATE; 1/1/4501 (Outlook's "none") when unsent or
//                       unknown
//   EntryID             a 48-digit hexadecimal identity; empty for an item
//                       composed here and never saved
//   BodyFormat          OlBodyFormat
//   MAPIOBJECT          VT_UNKNOWN, an IMAPIProp whose PR_RTF_COMPRESSED is the
//                       message's RTF body: the one it came with or, for a
//                       message without one and for every item composed
//                       here, RTF encapsulating its HTML or its Body
//                       (item_rtf.h), made as the property is opened; none
//                       when denied (DenyMapiObject)
//   GetInspector        VT_DISPATCH, the item's _Inspector (made when the item
//                       has none, without showing it)
// Methods: Reply, ReplyAll, Forward (the response Outlook makes, response.h,
// with the original as it is under its header block; VT_DISPATCH),
// Display([Modal]) (shows the item's inspector), Close(SaveMode) (closes it).
//
// Events: the item is the source of ItemEvents and ItemEvents_10. Whenever a
// response is made of it (Outlook's own command, however started, or one of
// the three methods) it raises Reply, ReplyAll or Forward(Response, Cancel)
// before the response is shown; a sink that sets Cancel drops the response:
// the command then shows nothing and the method fails with E_ABORT (the
// host's choice: no source says what Outlook's method answers then).
//
// Unknown names answer DISP_E_UNKNOWNNAME, unknown DISPIDs and a put of a
// read-only property DISP_E_MEMBERNOTFOUND, a wrong number of arguments
// DISP_E_BADPARAMCOUNT. Items are made by the application (application.h):
//
//   ComPtr<OutlookItem> item = app->MakeItem(message, ItemOrigin::Received);
//   DISPID id;  LPOLESTR name = const_cast<LPOLESTR>(u"Subject");
//   item->GetIDsOfNames(IID_NULL, &name, 1, 0x400, &id);   // DISPID_Item_Subject
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/mapi/memory_mapi_prop.h"
#include "platform/outlook/mail_message.h"
#include "platform/outlook/msoutl.h"

namespace vantry::outlook {

class OutlookApplication;
class Inspector;
class Explorer;
enum class ResponseAction;
enum class ResponseQuoting;

// Where an item comes from: a message received (read from a file, shown
// read-only) or one composed here (new, a reply or a forward; editable).
enum class ItemOrigin { Received, Composed };

// The date Outlook gives an unset date property: 1 January 4501.
inline constexpr DATE kNoDate = 949998.0;

class OutlookItem final : public ComObject<IDispatch, IConnectionPointContainer> {
 public:
  // `format` is the body format of a composed item; a received item's comes
  // from its RTF body. `entry_id` may be empty.
  OutlookItem(OutlookApplication* app, MailMessage message, ItemOrigin origin, OlBodyFormat format,
              std::u16string entry_id);
  ~OutlookItem() override;

  // The host's view of the item.
  [[nodiscard]] const MailMessage& message() const { return message_; }
  [[nodiscard]] ItemOrigin origin() const { return origin_; }
  // Whether the item was sent: received, and no draft.
  [[nodiscard]] bool sent() const { return origin_ == ItemOrigin::Received && !message_.unsent; }
  [[nodiscard]] OlObjectClass item_class() const { return item_class_; }
  [[nodiscard]] OlBodyFormat body_format() const { return format_; }
  [[nodiscard]] const std::u16string& entry_id() const { return entry_id_; }
  // Body as the Body property gives it.
  [[nodiscard]] std::u16string Body() const;
  // Body put: the item's text and, while shown, its editor's.
  void SetBody(std::u16string body);
  // Keeps the text without touching an editor (what an inspector's editor
  // held when it closed).
  void StoreBody(std::u16string body) {
    message_.body = std::move(body);
    made_rtf_.reset();
  }
  // The RTF body, uncompressed, of the item with `body` as its text: a
  // received item's own RTF when it came with one, else RTF encapsulating
  // the text (what an editor shows for a rich-text item).
  [[nodiscard]] std::string RtfForText(std::u16string_view body) const;
  // Plain Text on a composed item: its body becomes plain text.
  void ConvertToPlainText() { format_ = olFormatPlain; }

  // The item's MAPI message cannot be had, as for an item of a store that
  // gives no MAPI access: MAPIOBJECT answers `hr` when it is a failure, or
  // S_OK with an empty variant.
  void DenyMapiObject(HRESULT hr) { mapi_denied_ = hr; }

  // The inspector that shows the item, set and cleared by Inspector; the
  // explorer whose reading pane shows it as an inline response, set and
  // cleared by Explorer.
  [[nodiscard]] Inspector* inspector() const { return inspector_; }
  void set_inspector(Inspector* inspector) { inspector_ = inspector; }
  [[nodiscard]] Explorer* inline_explorer() const { return inline_explorer_; }
  void set_inline_explorer(Explorer* explorer) { inline_explorer_ = explorer; }

  // Whether Outlook's own command made this item (a response of its
  // Reply, Reply to All or Forward), rather than a method an add-in called.
  [[nodiscard]] bool made_by_outlook() const { return made_by_outlook_; }
  void set_made_by_outlook() { made_by_outlook_ = true; }

  // The response Outlook makes of this item, quoted as `quoting` says
  // (response.h), with its event raised: S_OK and the response, S_FALSE and
  // null when a sink cancelled it.
  HRESULT Respond(ResponseAction action, ResponseQuoting quoting, ComPtr<OutlookItem>* response);

  // IConnectionPointContainer: ItemEvents and ItemEvents_10. Enumerators
  // are not implemented.
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;
  [[nodiscard]] std::size_t EventConnectionCount() const {
    return events_.ConnectionCount() + events10_.ConnectionCount();
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                          DISPID* rgDispId) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                   DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

 private:
  HRESULT GetProperty(DISPID id, VARIANT* result);
  HRESULT PutProperty(DISPID id, const VARIANT& value);
  HRESULT CallMethod(DISPID id, DISPPARAMS* params, VARIANT* result);
  ComPtr<IUnknown> MapiObject();
  // PR_RTF_COMPRESSED's RTF, as the MAPI message answers it when it has no
  // stored value: made from the body the item has at that moment. A
  // received item that no window shows keeps what it made until its body
  // changes, so that each look at its format reads the same RTF.
  [[nodiscard]] std::shared_ptr<const std::string> RtfBodyForMapi() const;

  OutlookApplication* app_;
  ComPtr<IDispatch> app_ref_;  // keeps the application alive
  MailMessage message_;
  ItemOrigin origin_;
  OlObjectClass item_class_;
  OlBodyFormat format_;
  std::u16string entry_id_;
  ComPtr<mapi::MemoryMapiProp> mapi_object_;  // made when first asked for
  std::optional<HRESULT> mapi_denied_;
  // RtfBodyForMapi's answer for the stored body (null: no RTF body).
  mutable std::optional<std::shared_ptr<const std::string>> made_rtf_;
  Inspector* inspector_ = nullptr;
  Explorer* inline_explorer_ = nullptr;
  bool made_by_outlook_ = false;
  ConnectionPoint events_{this, DIID_ItemEvents};
  ConnectionPoint events10_{this, DIID_ItemEvents_10};
};

}  // namespace vantry::outlook
