// word_document.h: WordDocument, the document of Outlook's Word editor
// (Inspector.WordEditor), as much of Word's object model as an add-in needs
// to read and format a plain-text message: the story (word_story.h) behind
// Word's Document, Range, Font, Paragraphs, Window and Selection objects,
// all reached by name.
//
// Document: Application, Content (a Range over the whole story),
//   Range([Start], [End]), Paragraphs (Count, Item(i) from 1, First, Last;
//   each Paragraph's Range covers its paragraph mark), ActiveWindow (its
//   Selection), Undo([Times]) and Redo([Times]) (True when something was
//   undone), UndoClear, Saved (get and put), ProtectionType,
//   Protect(Type, [NoReset], [Password]), Unprotect([Password]).
// Range: Start, End (get and put), Text (get; put replaces the range's text
//   and the range then covers the new text), Font, Select, Document.
// Font: Name, Size (points), Color (a WdColor: 0x00BBGGRR, or
//   wdColorAutomatic) over the range's characters: a get of mixed values
//   answers "" (Name) or wdUndefined; a put changes every character.
// Selection: Start, End (get and put), Text, Range, SetRange(Start, End),
//   TypeText(Text).
//
// Word raises no event when the text changes. A Range keeps its positions:
// it does not move with changes made elsewhere. A failed change (a protected
// document) answers E_ACCESSDENIED.
//
//   ComPtr<WordDocument> doc = MakeComObject<WordDocument>(app, u"> quoted\r\nmine", format);
//   doc->story().text() == u"> quoted\rmine\r"
#pragma once

#include <string>
#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/word/word_application.h"
#include "platform/word/word_object.h"
#include "platform/word/word_story.h"

namespace vantry::word {

// The font of a plain-text message in Outlook 2007 and later.
inline const CharFormat kPlainTextFormat{u"Calibri", 11, wdColorAutomatic};

class WordDocument final : public WordObject {
 public:
  WordDocument(WordApplication* app, std::u16string_view text,
               CharFormat format = kPlainTextFormat);

  [[nodiscard]] WordStory& story() { return story_; }
  [[nodiscard]] const WordStory& story() const { return story_; }
  [[nodiscard]] WordApplication* application() const { return app_.Get(); }

  // The text as Outlook's Body gives it: paragraphs joined by CR LF, the
  // final mark left out.
  [[nodiscard]] std::u16string BodyText() const;

 protected:
  [[nodiscard]] std::span<const NamedMember> Members() const override;
  HRESULT Call(const NamedCall& call, VARIANT* result) override;

 private:
  ComPtr<WordApplication> app_;
  WordStory story_;
  std::u16string password_;
};

// A Range over [start, end) of the document (clamped), as IDispatch; the
// document's Paragraphs and its window (word_range.cc).
ComPtr<IDispatch> MakeRange(WordDocument* document, LONG start, LONG end);
ComPtr<IDispatch> MakeParagraphs(WordDocument* document);
ComPtr<IDispatch> MakeWindow(WordDocument* document);

}  // namespace vantry::word
