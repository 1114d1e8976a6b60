#include "platform/word/word_application.h"

#include <array>

namespace vantry::word {
namespace {

constexpr char16_t kName[] = u"Microsoft Word";
constexpr char16_t kDefaultRecordName[] = u"Custom Record";

enum : DISPID { kNameId = 1, kVersionId, kUndoRecordId };

constexpr std::array kMembers{
    NamedMember{u"Name", kNameId, kGet},
    NamedMember{u"Version", kVersionId, kGet},
    NamedMember{u"UndoRecord", kUndoRecordId, kGet},
};
constexpr std::span<const NamedMember> kMembersBefore14{kMembers.data(), 2};

class UndoRecord final : public WordObject {
 public:
  explicit UndoRecord(WordApplication* app) : app_(app) {}

 protected:
  enum : DISPID { kStart = 1, kEnd, kIsRecording, kLevel, kRecordName, kApplication };
  [[nodiscard]] std::span<const NamedMember> Members() const override {
    static constexpr std::array members{
        NamedMember{u"StartCustomRecord", kStart, kMethod, 0, 1},
        NamedMember{u"EndCustomRecord", kEnd, kMethod},
        NamedMember{u"IsRecordingCustomRecord", kIsRecording, kGet},
        NamedMember{u"CustomRecordLevel", kLevel, kGet},
        NamedMember{u"CustomRecordName", kRecordName, kGet},
        NamedMember{u"Application", kApplication, kGet},
    };
    return members;
  }
  HRESULT Call(const NamedCall& call, VARIANT* result) override {
    switch (call.member->id) {
      case kStart: {
        std::u16string name;
        if (call.Argument(0) != nullptr) {
          const HRESULT hr = call.Text(0, &name);
          if (FAILED(hr)) return hr;
        }
        app_->StartCustomRecord(std::move(name));
        return S_OK;
      }
      case kEnd:
        app_->EndCustomRecord();
        return S_OK;
      case kIsRecording:
        ReturnBool(app_->custom_record_level() > 0, result);
        return S_OK;
      case kLevel:
        ReturnLong(app_->custom_record_level(), result);
        return S_OK;
      case kRecordName:
        return ReturnText(app_->custom_record_level() > 0 ? app_->CurrentRecordName() : u"",
                          result);
      case kApplication:
        app_->AddRef();
        ReturnDispatch(app_.Get(), result);
        return S_OK;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

 private:
  ComPtr<WordApplication> app_;
};

}  // namespace

WordApplication::WordApplication(std::u16string version) : version_(std::move(version)) {}

unsigned WordApplication::MajorVersion() const {
  unsigned major = 0;
  for (char16_t c : version_) {
    if (c < u'0' || c > u'9' || major > 100000) break;
    major = major * 10 + (c - u'0');
  }
  return major;
}

void WordApplication::StartCustomRecord(std::u16string name) {
  if (level_++ > 0) return;  // a nested record only counts
  ++record_;
  if (name.empty()) name = kDefaultRecordName;
  if (name.size() > kMaxCustomRecordName) name.resize(kMaxCustomRecordName);
  name_ = std::move(name);
}

void WordApplication::EndCustomRecord() {
  if (level_ > 0) --level_;
}

std::span<const NamedMember> WordApplication::Members() const {
  return has_undo_record() ? std::span<const NamedMember>(kMembers) : kMembersBefore14;
}

HRESULT WordApplication::Call(const NamedCall& call, VARIANT* result) {
  switch (call.member->id) {
    case kNameId:
      return ReturnText(kName, result);
    case kVersionId:
      return ReturnText(version_, result);
    case kUndoRecordId:
      ReturnDispatch(MakeComObject<UndoRecord>(this).Detach(), result);
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace vantry::word
