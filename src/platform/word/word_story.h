// word_story.h: WordStory, the text of one Word document and what Word keeps
// with it: each character's font (name, size, colour), the undo and redo
// lists, the selection, whether the document is saved, and its protection.
// The Word objects (word_document.h) and the editor window (word_window.h)
// work on it.
//
// The text is Word's main story: paragraphs end with a paragraph mark (CR,
// U+000D), and the last paragraph mark, which ends the story, can never be
// deleted or typed past. Positions count characters from 0; the story's
// length counts the final mark.
//
// Every change (an edit through a range, typing, a font change) is one step
// on the undo list and clears the redo list, except that typing continues the
// "Typing" step before it while the caret has not moved between; while the
// application records a custom undo record (UndoRecord), every change joins
// that one record. A change marks the document not saved. A protected
// document (any ProtectionType but wdNoProtection) refuses every change with
// E_ACCESSDENIED. Load replaces the whole text without an undo step (how
// Outlook puts a Body into its editor).
//
//   WordStory story(u"Hello\r", {u"Calibri", 11, wdColorAutomatic}, &recorder);
//   story.Select(5, 5);
//   story.Type(u" world");        // "Hello world\r", one Typing step
//   story.Undo(1);                // "Hello\r"
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/windef.h"
#include "platform/com/hresult.h"

namespace vantry::word {

// WdColor: 0x00BBGGRR, or automatic (the window's text colour).
inline constexpr LONG wdColorAutomatic = -16777216;
// What a property of mixed values reads (Font.Size, Font.Color).
inline constexpr LONG wdUndefined = 9999999;

enum WdProtectionType : LONG {
  wdNoProtection = -1,
  wdAllowOnlyRevisions = 0,
  wdAllowOnlyComments = 1,
  wdAllowOnlyFormFields = 2,
  wdAllowOnlyReading = 3,
};

inline constexpr char16_t kParagraphMark = u'\r';

struct CharFormat {
  std::u16string name;
  float size = 11;
  LONG color = wdColorAutomatic;
  bool operator==(const CharFormat&) const = default;
};

// The application's custom undo record, as a story sees it.
class UndoRecording {
 public:
  // Nonzero while a custom record is being recorded: the same number for the
  // whole of one outermost record, another for the next.
  [[nodiscard]] virtual unsigned long CurrentRecord() const = 0;
  // The name the record's step gets.
  [[nodiscard]] virtual std::u16string CurrentRecordName() const = 0;

 protected:
  ~UndoRecording() = default;
};

class WordStory {
 public:
  // `text` is the story without its final paragraph mark. `recording` may be
  // null (no custom records).
  WordStory(std::u16string_view text, CharFormat format, const UndoRecording* recording);

  [[nodiscard]] const std::u16string& text() const { return text_; }
  [[nodiscard]] LONG length() const { return static_cast<LONG>(text_.size()); }
  [[nodiscard]] const CharFormat& FormatAt(LONG position) const;

  // Replaces the characters from start to end (clamped to the story, the
  // final mark kept) with `text`, whose CR LF and lone LF become paragraph
  // marks; the new characters take the font of the one before them.
  // *new_end (may be null) gets the end of the new text.
  HRESULT Replace(LONG start, LONG end, std::u16string_view text, LONG* new_end = nullptr);
  // Changes one font property of the characters from start to end.
  enum class FontProperty { Name, Size, Color };
  HRESULT SetFont(LONG start, LONG end, FontProperty property, const CharFormat& value);

  // What a person does at the selection: types text (replacing what is
  // selected), deletes the character before or after the caret (or the
  // selection). Each continues a typing step that ended at the caret.
  HRESULT Type(std::u16string_view text);
  HRESULT Backspace();
  HRESULT Delete();

  // The whole text anew (without the final mark, which follows it),
  // formatted with the story's first font; no undo step, the undo and redo
  // lists emptied, the caret at the start.
  void Load(std::u16string_view text);

  // Undoes (redoes) up to `times` steps; the number done. Nothing while a
  // custom record is being recorded (Word refuses it then).
  LONG Undo(LONG times);
  LONG Redo(LONG times);
  void ClearUndo();
  [[nodiscard]] std::size_t undo_steps() const { return undo_.size(); }
  [[nodiscard]] std::size_t redo_steps() const { return redo_.size(); }
  // The name of the step Undo would undo next; empty with none.
  [[nodiscard]] std::u16string NextUndoName() const;

  [[nodiscard]] LONG selection_start() const { return selection_start_; }
  [[nodiscard]] LONG selection_end() const { return selection_end_; }
  // Clamped to the story; an end before the start becomes the start.
  void Select(LONG start, LONG end);

  [[nodiscard]] bool saved() const { return saved_; }
  void set_saved(bool saved) { saved_ = saved; }
  [[nodiscard]] WdProtectionType protection() const { return protection_; }
  void set_protection(WdProtectionType protection) { protection_ = protection; }

 private:
  // One replacement of characters: at `start`, the removed ones (with their
  // fonts) became the inserted ones. A font change replaces characters with
  // themselves in other fonts.
  struct Change {
    LONG start = 0;
    std::u16string removed;
    std::vector<CharFormat> removed_formats;
    std::u16string inserted;
    std::vector<CharFormat> inserted_formats;
  };
  struct Step {
    std::u16string name;
    std::vector<Change> changes;
    LONG selection_before[2] = {0, 0};
    LONG selection_after[2] = {0, 0};
    unsigned long record = 0;  // the custom record it belongs to, 0 for none
    bool typing = false;
    LONG caret = 0;            // where the typing ended
  };

  // E_ACCESSDENIED when protected.
  [[nodiscard]] HRESULT Writable() const;
  // Replaces characters [start, end) with `text` in `formats` (one font per
  // character), as a change of the step being made.
  void Apply(LONG start, LONG end, std::u16string_view text, std::vector<CharFormat> formats);
  // After a change: one step (or part of the step it continues).
  void Commit(std::u16string name, bool typing);
  void ReplaceText(LONG start, LONG end, std::u16string_view text);
  [[nodiscard]] LONG Clamp(LONG position) const;

  // The changes of the step being made, and the selection before it.
  std::vector<Change> pending_;
  LONG pending_selection_[2] = {0, 0};
  std::u16string text_;
  std::vector<CharFormat> formats_;
  const UndoRecording* recording_;
  std::vector<Step> undo_;
  std::vector<Step> redo_;
  LONG selection_start_ = 0;
  LONG selection_end_ = 0;
  bool saved_ = true;
  WdProtectionType protection_ = wdNoProtection;
};

}  // namespace vantry::word
