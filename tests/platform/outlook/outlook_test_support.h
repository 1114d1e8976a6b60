// outlook_test_support.h: what the Outlook host's tests share: a fixture with
// an empty registry and a fresh host, messages to fill folders with, late-
// bound item access, and an event sink that records what it is told.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/com/com_bstr.h"
#include "platform/com/com_variant.h"
#include "platform/com/variant_change_type.h"
#include "platform/outlook/outlook_host.h"
#include "platform/registry/temp_hive.h"
#include "platform/richedit/richedit.h"
#include "platform/text/string_convert.h"
#include "platform/window/thread_reset.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::outlook::testing {

inline MailMessage PlainMessage(std::u16string subject, std::u16string body) {
  MailMessage message;
  message.subject = std::move(subject);
  message.sender_name = u"Ann Smith";
  message.sender_email_address = u"ann@example.com";
  message.to = u"Bob Jones";
  message.to_recipients = {{u"Bob Jones", u"bob@example.org"}};
  message.body = std::move(body);
  message.sent_on = 46377.0 + (9 * 60 + 14) / 1440.0;  // Monday, December 21, 2026 9:14 AM
  return message;
}

// A property of an item read through IDispatch by DISPID, as text
// (VariantChangeType to VT_BSTR); "<error>" when the call fails.
inline std::u16string ItemText(IDispatch* item, DISPID id) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ComVariant value;
  if (FAILED(item->Invoke(id, IID_NULL, 0x400, DISPATCH_PROPERTYGET, &none, value.Get(), nullptr,
                          nullptr)) ||
      FAILED(VariantChangeType(value.Get(), value.Get(), 0, VT_BSTR))) {
    return u"<error>";
  }
  return std::u16string(V_BSTR(value.Get()), SysStringLen(V_BSTR(value.Get())));
}

// A VT_I4 argument (an Item index, a control type or ID).
inline VARIANT I4(LONG value) {
  VARIANT v;
  VariantInit(&v);
  V_VT(&v) = VT_I4;
  V_I4(&v) = value;
  return v;
}

// A window's class name.
inline std::string ClassOf(HWND hwnd) {
  char name[256] = "";
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

inline HRESULT PutItemText(IDispatch* item, DISPID id, std::u16string_view text) {
  ComBstr value(text);
  VARIANT argument;
  VariantInit(&argument);
  V_VT(&argument) = VT_BSTR;
  V_BSTR(&argument) = value.Get();
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{&argument, &put, 1, 1};
  return item->Invoke(id, IID_NULL, 0x400, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr,
                      nullptr);
}

// Calls a method of an item with no arguments; the object it answers, if any.
inline ComPtr<IDispatch> CallItem(IDispatch* item, DISPID id, HRESULT* hr = nullptr) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ComVariant result;
  const HRESULT status =
      item->Invoke(id, IID_NULL, 0x400, DISPATCH_METHOD, &none, result.Get(), nullptr, nullptr);
  if (hr != nullptr) *hr = status;
  if (FAILED(status) || result.vt() != VT_DISPATCH) return nullptr;
  return ComPtr<IDispatch>(V_DISPATCH(result.Get()));
}

// An event sink for one dispinterface: every Invoke is written to the log as
// "name:DISPID" (hexadecimal) and handed to `on_event` when set.
class RecordingSink final : public ComObject<IDispatch> {
 public:
  using Handler = std::function<void(DISPID id, DISPPARAMS* params)>;
  RecordingSink(REFIID events, std::string name, std::vector<std::string>* log)
      : events_(events), name_(std::move(name)), log_(log) {}

  Handler on_event;

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    if (IsEqualIID(riid, events_)) {
      *ppvObject = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return ComObject::QueryInterface(riid, ppvObject);
  }
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                 UINT*) override {
    if (log_ == nullptr) return S_OK;
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(id));
    log_->push_back(name_ + ":" + text);
    if (on_event) on_event(id, params);
    return S_OK;
  }
  // The test is over: events that still arrive are not recorded.
  void Mute() {
    log_ = nullptr;
    on_event = nullptr;
  }

 private:
  IID events_;
  std::string name_;
  std::vector<std::string>* log_;
};

// Connects a new recording sink to `source`'s connection point for `events`.
inline ComPtr<RecordingSink> ConnectRecordingSink(IUnknown* source, REFIID events, std::string name,
                                                  std::vector<std::string>* log) {
  ComPtr<RecordingSink> sink = MakeComObject<RecordingSink>(events, std::move(name), log);
  DWORD cookie = 0;
  EXPECT_EQ(ConnectSink(source, events, static_cast<IDispatch*>(sink.Get()), &cookie), S_OK);
  return sink;
}

// An empty registry, a clean window layer and a host that reports add-in
// failures into `errors`.
class HostTest : public ::testing::Test {
 protected:
  explicit HostTest(HostOptions options = {}) : host_(WithErrors(std::move(options), &errors_)) {}
  ~HostTest() override {
    for (const ComPtr<RecordingSink>& sink : sinks_) sink->Mute();
    host_.Quit();
    window::ResetThreadWindowState();
  }

  static HostOptions WithErrors(HostOptions options, std::ostringstream* errors) {
    options.errors = errors;
    return options;
  }

  // Connects a recording sink, muted when the test ends (before the host
  // quits and its windows raise Close).
  ComPtr<RecordingSink> Listen(IUnknown* source, REFIID events, std::string name,
                               std::vector<std::string>* log) {
    sinks_.push_back(ConnectRecordingSink(source, events, std::move(name), log));
    return sinks_.back();
  }
  // The same for one of the host's event sources (which answer several
  // interfaces).
  template <typename Source,
            typename = std::enable_if_t<std::is_base_of_v<IConnectionPointContainer, Source>>>
  ComPtr<RecordingSink> Listen(Source* source, REFIID events, std::string name,
                               std::vector<std::string>* log) {
    return Listen(static_cast<IUnknown*>(static_cast<IConnectionPointContainer*>(source)), events,
                  std::move(name), log);
  }

  std::vector<ComPtr<RecordingSink>> sinks_;
  TempHive hive_;
  std::ostringstream errors_;
  OutlookHost host_;
};

}  // namespace vantry::outlook::testing
