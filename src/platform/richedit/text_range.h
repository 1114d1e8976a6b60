// text_range.h: the control's ITextRange objects and the range behaviour that
// its ITextSelection shares (TextRangeBase).
//
// A range is a live pair of positions in the story: it follows edits as
// TextStory describes (text_story.h). Its positions stay inside the story
// (0 to the story length), and an insertion point stands at most just before
// the final CR: SetStart past End moves End along, SetEnd before Start moves
// Start along, and positions beyond the story are clamped to it.
//
// Units: tomCharacter, tomParagraph (a paragraph and its CR) and tomStory;
// other units answer E_NOTIMPL.
// - StartOf / EndOf move Start (End) to the start (end) of the first (last)
//   unit the range overlaps; tomExtend moves only that end, tomMove collapses
//   the range there. EndOf(tomParagraph, tomExtend) on an insertion point at a
//   paragraph's start covers the paragraph, CR included.
// - Move(Unit, Count) collapses a nondegenerate range first (to End for
//   Count > 0, to Start for Count < 0), goes on to a unit boundary if not at
//   one, and moves Count - 1 more units; the collapse counts as one unit. An
//   insertion point moves Count units. The range never leaves the story, and
//   *pDelta is the number of units actually moved: Move(tomParagraph, 1) on
//   the last paragraph moves 0 units (the insertion point cannot stand behind
//   the final CR).
// - MoveStart / MoveEnd move one end by Count units, dragging the other along
//   when it would be passed.
// - SetText replaces the text and leaves the range covering the new text;
//   text set over the final CR keeps a final CR behind it (a trailing CR of
//   the new text takes its place). SetFormattedText does the same with the
//   formatted text of another range of this control or another one.
// - Copy(pVar) with pVar of type VT_UNKNOWN | VT_BYREF fills *pVar->ppunkVal
//   with an IDataObject (rich_data_object.h); the clipboard is not
//   supported (E_NOTIMPL).
// A read-only control refuses SetText, SetFormattedText and SetFont with
// E_ACCESSDENIED.
#pragma once

#include <memory>

#include "platform/richedit/tom_object.h"

namespace vantry::richedit {

// What every range object of the control has, to recognise them among
// ITextRange pointers (SetFormattedText, IsEqual, InRange).
class RangeAccess {
 public:
  RangeAccess(std::shared_ptr<RichEditCore> core, Anchor* anchor)
      : core_(std::move(core)), anchor_(anchor) {}
  virtual ~RangeAccess() = default;
  RangeAccess(const RangeAccess&) = delete;
  RangeAccess& operator=(const RangeAccess&) = delete;

  [[nodiscard]] const std::shared_ptr<RichEditCore>& core() const { return core_; }
  [[nodiscard]] const Anchor& anchor() const { return *anchor_; }

 protected:
  std::shared_ptr<RichEditCore> core_;
  Anchor* anchor_;
};

template <typename Interface>
class TextRangeBase : public TomDispatch<ComObject<Interface>>, public RangeAccess {
 public:
  HRESULT GetText(BSTR* pbstr) override;
  HRESULT SetText(BSTR bstr) override;
  HRESULT GetChar(LONG* pChar) override;
  HRESULT SetChar(LONG) override { return E_NOTIMPL; }
  HRESULT GetDuplicate(ITextRange** ppRange) override;
  HRESULT GetFormattedText(ITextRange** ppRange) override { return GetDuplicate(ppRange); }
  HRESULT SetFormattedText(ITextRange* pRange) override;
  HRESULT GetStart(LONG* pcpFirst) override;
  HRESULT SetStart(LONG cpFirst) override;
  HRESULT GetEnd(LONG* pcpLim) override;
  HRESULT SetEnd(LONG cpLim) override;
  HRESULT GetFont(ITextFont** ppFont) override;
  HRESULT SetFont(ITextFont* pFont) override;
  HRESULT GetPara(ITextPara**) override { return E_NOTIMPL; }
  HRESULT SetPara(ITextPara*) override { return E_NOTIMPL; }
  HRESULT GetStoryLength(LONG* pCount) override;
  HRESULT GetStoryType(LONG* pValue) override;
  HRESULT Collapse(LONG bStart) override;
  HRESULT Expand(LONG Unit, LONG* pDelta) override;
  HRESULT GetIndex(LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT SetIndex(LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT SetRange(LONG cpAnchor, LONG cpActive) override;
  HRESULT InRange(ITextRange* pRange, LONG* pValue) override;
  HRESULT InStory(ITextRange* pRange, LONG* pValue) override;
  HRESULT IsEqual(ITextRange* pRange, LONG* pValue) override;
  HRESULT Select() override;
  HRESULT StartOf(LONG Unit, LONG Extend, LONG* pDelta) override;
  HRESULT EndOf(LONG Unit, LONG Extend, LONG* pDelta) override;
  HRESULT Move(LONG Unit, LONG Count, LONG* pDelta) override;
  HRESULT MoveStart(LONG Unit, LONG Count, LONG* pDelta) override;
  HRESULT MoveEnd(LONG Unit, LONG Count, LONG* pDelta) override;
  HRESULT MoveWhile(VARIANT*, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT MoveStartWhile(VARIANT*, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT MoveEndWhile(VARIANT*, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT MoveUntil(VARIANT*, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT MoveStartUntil(VARIANT*, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT MoveEndUntil(VARIANT*, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT FindText(BSTR, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT FindTextStart(BSTR, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT FindTextEnd(BSTR, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT Delete(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT Cut(VARIANT*) override { return E_NOTIMPL; }
  HRESULT Copy(VARIANT* pVar) override;
  HRESULT Paste(VARIANT*, LONG) override { return E_NOTIMPL; }
  HRESULT CanPaste(VARIANT*, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT CanEdit(LONG* pValue) override;
  HRESULT ChangeCase(LONG) override { return E_NOTIMPL; }
  HRESULT GetPoint(LONG, LONG*, LONG*) override { return E_NOTIMPL; }
  HRESULT SetPoint(LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT ScrollIntoView(LONG) override { return E_NOTIMPL; }
  HRESULT GetEmbeddedObject(IUnknown**) override { return E_NOTIMPL; }

 protected:
  TextRangeBase(std::shared_ptr<RichEditCore> core, Anchor* anchor)
      : RangeAccess(std::move(core), anchor) {}

  // Runs body with the control alive; positions are normalized afterwards.
  template <typename F>
  HRESULT Run(F&& body);
  // Moves one end by Count units; answers the units moved.
  LONG MoveEndpoint(LONG unit, LONG count, bool start);
  HRESULT MoveOneEnd(LONG unit, LONG count, LONG* pDelta, bool start);
  // *out = value(), for the getters.
  template <typename F>
  HRESULT Report(LONG* out, F&& value);
  // Whether holds(other's positions) for another range of this control.
  template <typename F>
  HRESULT Compare(ITextRange* pRange, LONG* pValue, F&& holds);
  // Text in the format it takes at this range.
  [[nodiscard]] RichText PlainContent(std::u16string_view text) const;
  // Replaces the range's text; the range then covers the new text.
  HRESULT ReplaceWith(const RichText& content);
};

extern template class TextRangeBase<ITextRange>;
extern template class TextRangeBase<ITextSelection>;

// A new range of the control over [start, end) (in either order, clamped).
ComPtr<ITextRange> MakeTextRange(std::shared_ptr<RichEditCore> core, LONG start, LONG end);

}  // namespace vantry::richedit
