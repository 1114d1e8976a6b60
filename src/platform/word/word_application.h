// word_application.h: WordApplication, Word's Application object as the
// documents of Outlook's Word editor answer it, and its UndoRecord.
//
// Members (by name): Name ("Microsoft Word"), Version (the Word of Outlook's
// version, "14.0" with Outlook 2010), and from version 14 on UndoRecord:
// StartCustomRecord([Name]) and EndCustomRecord group every change made in
// between, in every document, into one undo step named by the outermost
// call's Name (at most 64 characters, "Custom Record" when none); nested
// calls only count levels (CustomRecordLevel, IsRecordingCustomRecord,
// CustomRecordName). Version 12 (Word 2007) has no UndoRecord: the name is
// unknown to GetIDsOfNames there.
//
//   ComPtr<WordApplication> word = MakeComObject<WordApplication>(u"14.0");
//   ComPtr<WordDocument> document = MakeComObject<WordDocument>(word.Get(), u"text", ...);
#pragma once

#include <string>

#include "platform/word/word_object.h"
#include "platform/word/word_story.h"

namespace vantry::word {

// The longest custom record name Word keeps.
inline constexpr std::size_t kMaxCustomRecordName = 64;
// The first Word with UndoRecord (2010).
inline constexpr unsigned kFirstVersionWithUndoRecord = 14;

class WordApplication final : public WordObject, public UndoRecording {
 public:
  explicit WordApplication(std::u16string version);

  [[nodiscard]] unsigned MajorVersion() const;
  [[nodiscard]] bool has_undo_record() const {
    return MajorVersion() >= kFirstVersionWithUndoRecord;
  }

  // UndoRecord's methods.
  void StartCustomRecord(std::u16string name);
  void EndCustomRecord();
  [[nodiscard]] LONG custom_record_level() const { return level_; }

  [[nodiscard]] unsigned long CurrentRecord() const override { return level_ > 0 ? record_ : 0; }
  [[nodiscard]] std::u16string CurrentRecordName() const override { return name_; }

 protected:
  [[nodiscard]] std::span<const NamedMember> Members() const override;
  HRESULT Call(const NamedCall& call, VARIANT* result) override;

 private:
  std::u16string version_;
  LONG level_ = 0;
  unsigned long record_ = 0;
  std::u16string name_;
};

}  // namespace vantry::word
