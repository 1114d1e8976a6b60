// tom.h: the Text Object Model as the rich edit control offers it: the
// interfaces ITextDocument, ITextRange, ITextSelection, ITextFont, ITextPara
// and IRichEditOle in their documented slot order and with their documented
// IIDs, and the tom* constants.
//
// The control's objects implement what the system calls and answer E_NOTIMPL
// for the rest; every slot exists. Their dispatch side (IDispatch) has no type
// information: GetIDsOfNames and Invoke answer E_NOTIMPL.
//
//   ComPtr<IRichEditOle> ole;
//   SendMessageA(editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
//   ComPtr<ITextDocument> document;
//   ole.As(&document);
//   ComPtr<ITextRange> range;
//   document->Range(0, 0, range.GetAddressOf());
//   range->EndOf(tomParagraph, tomExtend, nullptr);   // the first paragraph, CR included
#pragma once

#include "platform/com/data_object.h"
#include "platform/com/dispatch.h"
#include "platform/richedit/richedit.h"

// Values.
inline constexpr LONG tomFalse = 0;
inline constexpr LONG tomTrue = -1;
inline constexpr LONG tomUndefined = -9999999;
inline constexpr LONG tomToggle = -9999998;
inline constexpr LONG tomAutoColor = -9999997;
inline constexpr LONG tomDefault = -9999996;
inline constexpr LONG tomSuspend = -9999995;
inline constexpr LONG tomResume = -9999994;

// Move and extend.
inline constexpr LONG tomMove = 0;
inline constexpr LONG tomExtend = 1;

// Collapse ends.
inline constexpr LONG tomEnd = 0;
inline constexpr LONG tomStart = 32;

// Units.
inline constexpr LONG tomCharacter = 1;
inline constexpr LONG tomWord = 2;
inline constexpr LONG tomSentence = 3;
inline constexpr LONG tomParagraph = 4;
inline constexpr LONG tomLine = 5;
inline constexpr LONG tomStory = 6;

// Story types.
inline constexpr LONG tomUnknownStory = 0;
inline constexpr LONG tomMainTextStory = 1;

// Selection types.
inline constexpr LONG tomNoSelection = 0;
inline constexpr LONG tomSelectionIP = 1;
inline constexpr LONG tomSelectionNormal = 2;

// What a call on an object of a destroyed control answers.
inline constexpr HRESULT CO_E_RELEASED = MAKE_HRESULT_FROM_BITS(0x800401FD);

// Only named here.
struct ITextStoryRanges;
struct IOleClientSite;
struct IStorage;
struct REOBJECT;
using LPOLECLIENTSITE = IOleClientSite*;
using LPSTORAGE = IStorage*;

struct ITextFont;
struct ITextPara;
struct ITextRange;
struct ITextSelection;

struct ITextDocument : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x8CC497C0, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D});
  using BaseInterface = IDispatch;

  virtual HRESULT GetName(BSTR* pName) = 0;
  virtual HRESULT GetSelection(ITextSelection** ppSel) = 0;
  virtual HRESULT GetStoryCount(LONG* pCount) = 0;
  virtual HRESULT GetStoryRanges(ITextStoryRanges** ppStories) = 0;
  virtual HRESULT GetSaved(LONG* pValue) = 0;
  virtual HRESULT SetSaved(LONG Value) = 0;
  virtual HRESULT GetDefaultTabStop(FLOAT* pValue) = 0;
  virtual HRESULT SetDefaultTabStop(FLOAT Value) = 0;
  virtual HRESULT New() = 0;
  virtual HRESULT Open(VARIANT* pVar, LONG Flags, LONG CodePage) = 0;
  virtual HRESULT Save(VARIANT* pVar, LONG Flags, LONG CodePage) = 0;
  virtual HRESULT Freeze(LONG* pCount) = 0;
  virtual HRESULT Unfreeze(LONG* pCount) = 0;
  virtual HRESULT BeginEditCollection() = 0;
  virtual HRESULT EndEditCollection() = 0;
  virtual HRESULT Undo(LONG Count, LONG* pCount) = 0;
  virtual HRESULT Redo(LONG Count, LONG* pCount) = 0;
  virtual HRESULT Range(LONG cpActive, LONG cpAnchor, ITextRange** ppRange) = 0;
  virtual HRESULT RangeFromPoint(LONG x, LONG y, ITextRange** ppRange) = 0;

 protected:
  ~ITextDocument() = default;
};

struct ITextRange : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x8CC497C2, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D});
  using BaseInterface = IDispatch;

  virtual HRESULT GetText(BSTR* pbstr) = 0;
  virtual HRESULT SetText(BSTR bstr) = 0;
  virtual HRESULT GetChar(LONG* pChar) = 0;
  virtual HRESULT SetChar(LONG Char) = 0;
  virtual HRESULT GetDuplicate(ITextRange** ppRange) = 0;
  virtual HRESULT GetFormattedText(ITextRange** ppRange) = 0;
  virtual HRESULT SetFormattedText(ITextRange* pRange) = 0;
  virtual HRESULT GetStart(LONG* pcpFirst) = 0;
  virtual HRESULT SetStart(LONG cpFirst) = 0;
  virtual HRESULT GetEnd(LONG* pcpLim) = 0;
  virtual HRESULT SetEnd(LONG cpLim) = 0;
  virtual HRESULT GetFont(ITextFont** ppFont) = 0;
  virtual HRESULT SetFont(ITextFont* pFont) = 0;
  virtual HRESULT GetPara(ITextPara** ppPara) = 0;
  virtual HRESULT SetPara(ITextPara* pPara) = 0;
  virtual HRESULT GetStoryLength(LONG* pCount) = 0;
  virtual HRESULT GetStoryType(LONG* pValue) = 0;
  virtual HRESULT Collapse(LONG bStart) = 0;
  virtual HRESULT Expand(LONG Unit, LONG* pDelta) = 0;
  virtual HRESULT GetIndex(LONG Unit, LONG* pIndex) = 0;
  virtual HRESULT SetIndex(LONG Unit, LONG Index, LONG Extend) = 0;
  virtual HRESULT SetRange(LONG cpAnchor, LONG cpActive) = 0;
  virtual HRESULT InRange(ITextRange* pRange, LONG* pValue) = 0;
  virtual HRESULT InStory(ITextRange* pRange, LONG* pValue) = 0;
  virtual HRESULT IsEqual(ITextRange* pRange, LONG* pValue) = 0;
  virtual HRESULT Select() = 0;
  virtual HRESULT StartOf(LONG Unit, LONG Extend, LONG* pDelta) = 0;
  virtual HRESULT EndOf(LONG Unit, LONG Extend, LONG* pDelta) = 0;
  virtual HRESULT Move(LONG Unit, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT MoveStart(LONG Unit, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT MoveEnd(LONG Unit, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT MoveWhile(VARIANT* Cset, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT MoveStartWhile(VARIANT* Cset, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT MoveEndWhile(VARIANT* Cset, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT MoveUntil(VARIANT* Cset, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT MoveStartUntil(VARIANT* Cset, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT MoveEndUntil(VARIANT* Cset, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT FindText(BSTR bstr, LONG Count, LONG Flags, LONG* pLength) = 0;
  virtual HRESULT FindTextStart(BSTR bstr, LONG Count, LONG Flags, LONG* pLength) = 0;
  virtual HRESULT FindTextEnd(BSTR bstr, LONG Count, LONG Flags, LONG* pLength) = 0;
  virtual HRESULT Delete(LONG Unit, LONG Count, LONG* pDelta) = 0;
  virtual HRESULT Cut(VARIANT* pVar) = 0;
  virtual HRESULT Copy(VARIANT* pVar) = 0;
  virtual HRESULT Paste(VARIANT* pVar, LONG Format) = 0;
  virtual HRESULT CanPaste(VARIANT* pVar, LONG Format, LONG* pValue) = 0;
  virtual HRESULT CanEdit(LONG* pValue) = 0;
  virtual HRESULT ChangeCase(LONG Type) = 0;
  virtual HRESULT GetPoint(LONG Type, LONG* px, LONG* py) = 0;
  virtual HRESULT SetPoint(LONG x, LONG y, LONG Type, LONG Extend) = 0;
  virtual HRESULT ScrollIntoView(LONG Value) = 0;
  virtual HRESULT GetEmbeddedObject(IUnknown** ppObject) = 0;

 protected:
  ~ITextRange() = default;
};

struct ITextSelection : ITextRange {
  static constexpr IID kIid =
      MakeGuid(0x8CC497C1, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D});
  using BaseInterface = ITextRange;

  virtual HRESULT GetFlags(LONG* pFlags) = 0;
  virtual HRESULT SetFlags(LONG Flags) = 0;
  virtual HRESULT GetType(LONG* pType) = 0;
  virtual HRESULT MoveLeft(LONG Unit, LONG Count, LONG Extend, LONG* pDelta) = 0;
  virtual HRESULT MoveRight(LONG Unit, LONG Count, LONG Extend, LONG* pDelta) = 0;
  virtual HRESULT MoveUp(LONG Unit, LONG Count, LONG Extend, LONG* pDelta) = 0;
  virtual HRESULT MoveDown(LONG Unit, LONG Count, LONG Extend, LONG* pDelta) = 0;
  virtual HRESULT HomeKey(LONG Unit, LONG Extend, LONG* pDelta) = 0;
  virtual HRESULT EndKey(LONG Unit, LONG Extend, LONG* pDelta) = 0;
  virtual HRESULT TypeText(BSTR bstr) = 0;

 protected:
  ~ITextSelection() = default;
};

struct ITextFont : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x8CC497C3, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D});
  using BaseInterface = IDispatch;

  virtual HRESULT GetDuplicate(ITextFont** ppFont) = 0;
  virtual HRESULT SetDuplicate(ITextFont* pFont) = 0;
  virtual HRESULT CanChange(LONG* pValue) = 0;
  virtual HRESULT IsEqual(ITextFont* pFont, LONG* pValue) = 0;
  virtual HRESULT Reset(LONG Value) = 0;
  virtual HRESULT GetStyle(LONG* pValue) = 0;
  virtual HRESULT SetStyle(LONG Value) = 0;
  virtual HRESULT GetAllCaps(LONG* pValue) = 0;
  virtual HRESULT SetAllCaps(LONG Value) = 0;
  virtual HRESULT GetAnimation(LONG* pValue) = 0;
  virtual HRESULT SetAnimation(LONG Value) = 0;
  virtual HRESULT GetBackColor(LONG* pValue) = 0;
  virtual HRESULT SetBackColor(LONG Value) = 0;
  virtual HRESULT GetBold(LONG* pValue) = 0;
  virtual HRESULT SetBold(LONG Value) = 0;
  virtual HRESULT GetEmboss(LONG* pValue) = 0;
  virtual HRESULT SetEmboss(LONG Value) = 0;
  virtual HRESULT GetForeColor(LONG* pValue) = 0;
  virtual HRESULT SetForeColor(LONG Value) = 0;
  virtual HRESULT GetHidden(LONG* pValue) = 0;
  virtual HRESULT SetHidden(LONG Value) = 0;
  virtual HRESULT GetEngrave(LONG* pValue) = 0;
  virtual HRESULT SetEngrave(LONG Value) = 0;
  virtual HRESULT GetItalic(LONG* pValue) = 0;
  virtual HRESULT SetItalic(LONG Value) = 0;
  virtual HRESULT GetKerning(FLOAT* pValue) = 0;
  virtual HRESULT SetKerning(FLOAT Value) = 0;
  virtual HRESULT GetLanguageID(LONG* pValue) = 0;
  virtual HRESULT SetLanguageID(LONG Value) = 0;
  virtual HRESULT GetName(BSTR* pbstr) = 0;
  virtual HRESULT SetName(BSTR bstr) = 0;
  virtual HRESULT GetOutline(LONG* pValue) = 0;
  virtual HRESULT SetOutline(LONG Value) = 0;
  virtual HRESULT GetPosition(FLOAT* pValue) = 0;
  virtual HRESULT SetPosition(FLOAT Value) = 0;
  virtual HRESULT GetProtected(LONG* pValue) = 0;
  virtual HRESULT SetProtected(LONG Value) = 0;
  virtual HRESULT GetShadow(LONG* pValue) = 0;
  virtual HRESULT SetShadow(LONG Value) = 0;
  virtual HRESULT GetSize(FLOAT* pValue) = 0;
  virtual HRESULT SetSize(FLOAT Value) = 0;
  virtual HRESULT GetSmallCaps(LONG* pValue) = 0;
  virtual HRESULT SetSmallCaps(LONG Value) = 0;
  virtual HRESULT GetSpacing(FLOAT* pValue) = 0;
  virtual HRESULT SetSpacing(FLOAT Value) = 0;
  virtual HRESULT GetStrikeThrough(LONG* pValue) = 0;
  virtual HRESULT SetStrikeThrough(LONG Value) = 0;
  virtual HRESULT GetSubscript(LONG* pValue) = 0;
  virtual HRESULT SetSubscript(LONG Value) = 0;
  virtual HRESULT GetSuperscript(LONG* pValue) = 0;
  virtual HRESULT SetSuperscript(LONG Value) = 0;
  virtual HRESULT GetUnderline(LONG* pValue) = 0;
  virtual HRESULT SetUnderline(LONG Value) = 0;
  virtual HRESULT GetWeight(LONG* pValue) = 0;
  virtual HRESULT SetWeight(LONG Value) = 0;

 protected:
  ~ITextFont() = default;
};

struct ITextPara : IDispatch {
  static constexpr IID kIid =
      MakeGuid(0x8CC497C4, 0xA1DF, 0x11CE, {0x80, 0x98, 0x00, 0xAA, 0x00, 0x47, 0xBE, 0x5D});
  using BaseInterface = IDispatch;

  virtual HRESULT GetDuplicate(ITextPara** ppPara) = 0;
  virtual HRESULT SetDuplicate(ITextPara* pPara) = 0;
  virtual HRESULT CanChange(LONG* pValue) = 0;
  virtual HRESULT IsEqual(ITextPara* pPara, LONG* pValue) = 0;
  virtual HRESULT Reset(LONG Value) = 0;
  virtual HRESULT GetStyle(LONG* pValue) = 0;
  virtual HRESULT SetStyle(LONG Value) = 0;
  virtual HRESULT GetAlignment(LONG* pValue) = 0;
  virtual HRESULT SetAlignment(LONG Value) = 0;
  virtual HRESULT GetHyphenation(LONG* pValue) = 0;
  virtual HRESULT SetHyphenation(LONG Value) = 0;
  virtual HRESULT GetFirstLineIndent(FLOAT* pValue) = 0;
  virtual HRESULT GetKeepTogether(LONG* pValue) = 0;
  virtual HRESULT SetKeepTogether(LONG Value) = 0;
  virtual HRESULT GetKeepWithNext(LONG* pValue) = 0;
  virtual HRESULT SetKeepWithNext(LONG Value) = 0;
  virtual HRESULT GetLeftIndent(FLOAT* pValue) = 0;
  virtual HRESULT GetLineSpacing(FLOAT* pValue) = 0;
  virtual HRESULT GetLineSpacingRule(LONG* pValue) = 0;
  virtual HRESULT GetListAlignment(LONG* pValue) = 0;
  virtual HRESULT SetListAlignment(LONG Value) = 0;
  virtual HRESULT GetListLevelIndex(LONG* pValue) = 0;
  virtual HRESULT SetListLevelIndex(LONG Value) = 0;
  virtual HRESULT GetListStart(LONG* pValue) = 0;
  virtual HRESULT SetListStart(LONG Value) = 0;
  virtual HRESULT GetListTab(FLOAT* pValue) = 0;
  virtual HRESULT SetListTab(FLOAT Value) = 0;
  virtual HRESULT GetListType(LONG* pValue) = 0;
  virtual HRESULT SetListType(LONG Value) = 0;
  virtual HRESULT GetNoLineNumber(LONG* pValue) = 0;
  virtual HRESULT SetNoLineNumber(LONG Value) = 0;
  virtual HRESULT GetPageBreakBefore(LONG* pValue) = 0;
  virtual HRESULT SetPageBreakBefore(LONG Value) = 0;
  virtual HRESULT GetRightIndent(FLOAT* pValue) = 0;
  virtual HRESULT SetRightIndent(FLOAT Value) = 0;
  virtual HRESULT SetIndents(FLOAT StartIndent, FLOAT LeftIndent, FLOAT RightIndent) = 0;
  virtual HRESULT SetLineSpacing(LONG Rule, FLOAT Spacing) = 0;
  virtual HRESULT GetSpaceAfter(FLOAT* pValue) = 0;
  virtual HRESULT SetSpaceAfter(FLOAT Value) = 0;
  virtual HRESULT GetSpaceBefore(FLOAT* pValue) = 0;
  virtual HRESULT SetSpaceBefore(FLOAT Value) = 0;
  virtual HRESULT GetWidowControl(LONG* pValue) = 0;
  virtual HRESULT SetWidowControl(LONG Value) = 0;
  virtual HRESULT GetTabCount(LONG* pCount) = 0;
  virtual HRESULT AddTab(FLOAT tbPos, LONG tbAlign, LONG tbLeader) = 0;
  virtual HRESULT ClearAllTabs() = 0;
  virtual HRESULT DeleteTab(FLOAT tbPos) = 0;
  virtual HRESULT GetTab(LONG iTab, FLOAT* ptbPos, LONG* ptbAlign, LONG* ptbLeader) = 0;

 protected:
  ~ITextPara() = default;
};

struct IRichEditOle : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0x00020D00, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IUnknown;

  virtual HRESULT GetClientSite(LPOLECLIENTSITE* lplpolesite) = 0;
  virtual LONG GetObjectCount() = 0;
  virtual LONG GetLinkCount() = 0;
  virtual HRESULT GetObject(LONG iob, REOBJECT* lpreobject, DWORD dwFlags) = 0;
  virtual HRESULT InsertObject(REOBJECT* lpreobject) = 0;
  virtual HRESULT ConvertObject(LONG iob, REFCLSID rclsidNew, LPCSTR lpstrUserTypeNew) = 0;
  virtual HRESULT ActivateAs(REFCLSID rclsid, REFCLSID rclsidAs) = 0;
  virtual HRESULT SetHostNames(LPCSTR lpstrContainerApp, LPCSTR lpstrContainerObj) = 0;
  virtual HRESULT SetLinkAvailable(LONG iob, BOOL fAvailable) = 0;
  virtual HRESULT SetDvaspect(LONG iob, DWORD dvaspect) = 0;
  virtual HRESULT HandsOffStorage(LONG iob) = 0;
  virtual HRESULT SaveCompleted(LONG iob, LPSTORAGE lpstg) = 0;
  virtual HRESULT InPlaceDeactivate() = 0;
  virtual HRESULT ContextSensitiveHelp(BOOL fEnterMode) = 0;
  virtual HRESULT GetClipboardData(CHARRANGE* lpchrg, DWORD reco, LPDATAOBJECT* lplpdataobj) = 0;
  virtual HRESULT ImportDataObject(LPDATAOBJECT lpdataobj, CLIPFORMAT cf, HGLOBAL hMetaPict) = 0;

 protected:
  ~IRichEditOle() = default;
};

inline constexpr IID IID_ITextDocument = ITextDocument::kIid;
inline constexpr IID IID_ITextRange = ITextRange::kIid;
inline constexpr IID IID_ITextSelection = ITextSelection::kIid;
inline constexpr IID IID_ITextFont = ITextFont::kIid;
inline constexpr IID IID_ITextPara = ITextPara::kIid;
inline constexpr IID IID_IRichEditOle = IRichEditOle::kIid;
