#include "platform/word/word_document.h"

#include <array>

namespace vantry::word {
namespace {

enum : DISPID {
  kApplication = 1,
  kContent,
  kRange,
  kParagraphs,
  kActiveWindow,
  kUndo,
  kRedo,
  kUndoClear,
  kSaved,
  kProtectionType,
  kProtect,
  kUnprotect,
};

constexpr std::array kMembers{
    NamedMember{u"Application", kApplication, kGet},
    NamedMember{u"Content", kContent, kGet},
    NamedMember{u"Range", kRange, kMethod, 0, 2},
    NamedMember{u"Paragraphs", kParagraphs, kGet},
    NamedMember{u"ActiveWindow", kActiveWindow, kGet},
    NamedMember{u"Undo", kUndo, kMethod, 0, 1},
    NamedMember{u"Redo", kRedo, kMethod, 0, 1},
    NamedMember{u"UndoClear", kUndoClear, kMethod},
    NamedMember{u"Saved", kSaved, kGetPut},
    NamedMember{u"ProtectionType", kProtectionType, kGet},
    // Type, NoReset, Password, UseIRM, EnforceStyleLock.
    NamedMember{u"Protect", kProtect, kMethod, 1, 5},
    NamedMember{u"Unprotect", kUnprotect, kMethod, 0, 1},
};

// An optional count argument: 1 when it is omitted.
HRESULT Times(const NamedCall& call, LONG* times) {
  *times = 1;
  return call.Argument(0) == nullptr ? S_OK : call.Long(0, times);
}

}  // namespace

WordDocument::WordDocument(WordApplication* app, std::u16string_view text, CharFormat format)
    : app_(app), story_(text, std::move(format), app) {}

std::u16string WordDocument::BodyText() const {
  const std::u16string& text = story_.text();
  std::u16string body;
  body.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == kParagraphMark) {
      body += u"\r\n";
    } else {
      body += text[i];
    }
  }
  return body;
}

std::span<const NamedMember> WordDocument::Members() const { return kMembers; }

HRESULT WordDocument::Call(const NamedCall& call, VARIANT* result) {
  switch (call.member->id) {
    case kApplication:
      ReturnDispatch(ComPtr<IDispatch>(app_.Get()).Detach(), result);
      return S_OK;
    case kContent:
      ReturnDispatch(MakeRange(this, 0, story_.length()).Detach(), result);
      return S_OK;
    case kRange: {
      LONG start = 0;
      LONG end = story_.length();
      HRESULT hr = call.Argument(0) != nullptr ? call.Long(0, &start) : S_OK;
      if (SUCCEEDED(hr) && call.Argument(1) != nullptr) hr = call.Long(1, &end);
      if (FAILED(hr)) return hr;
      ReturnDispatch(MakeRange(this, start, end).Detach(), result);
      return S_OK;
    }
    case kParagraphs:
      ReturnDispatch(MakeParagraphs(this).Detach(), result);
      return S_OK;
    case kActiveWindow:
      ReturnDispatch(MakeWindow(this).Detach(), result);
      return S_OK;
    case kUndo:
    case kRedo: {
      LONG times = 1;
      const HRESULT hr = Times(call, &times);
      if (FAILED(hr)) return hr;
      const LONG done = call.member->id == kUndo ? story_.Undo(times) : story_.Redo(times);
      ReturnBool(done > 0, result);
      return S_OK;
    }
    case kUndoClear:
      story_.ClearUndo();
      return S_OK;
    case kSaved: {
      if (!call.put) {
        ReturnBool(story_.saved(), result);
        return S_OK;
      }
      bool saved = false;
      const HRESULT hr = call.Bool(NamedCall::kValue, &saved);
      if (FAILED(hr)) return hr;
      story_.set_saved(saved);
      return S_OK;
    }
    case kProtectionType:
      ReturnLong(story_.protection(), result);
      return S_OK;
    case kProtect: {
      LONG type = wdNoProtection;
      HRESULT hr = call.Long(0, &type);
      if (FAILED(hr)) return hr;
      if (type < wdAllowOnlyRevisions || type > wdAllowOnlyReading) return E_INVALIDARG;
      // Word: "This method or property is not available because the document is protected."
      if (story_.protection() != wdNoProtection) return E_ACCESSDENIED;
      std::u16string password;
      if (call.Argument(2) != nullptr) {
        hr = call.Text(2, &password);
        if (FAILED(hr)) return hr;
      }
      password_ = std::move(password);
      story_.set_protection(static_cast<WdProtectionType>(type));
      return S_OK;
    }
    case kUnprotect: {
      if (story_.protection() == wdNoProtection) return S_OK;
      std::u16string password;
      if (call.Argument(0) != nullptr) {
        const HRESULT hr = call.Text(0, &password);
        if (FAILED(hr)) return hr;
      }
      // Word: "The password is incorrect."
      if (password != password_) return E_ACCESSDENIED;
      story_.set_protection(wdNoProtection);
      password_.clear();
      return S_OK;
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace vantry::word
