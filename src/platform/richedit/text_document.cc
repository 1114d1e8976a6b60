#include "platform/richedit/text_document.h"

#include <utility>

#include "platform/richedit/rich_data_object.h"
#include "platform/richedit/text_range.h"

namespace vantry::richedit {

namespace {

class TextSelection : public TextRangeBase<ITextSelection> {
 public:
  explicit TextSelection(std::shared_ptr<RichEditCore> core)
      : TextRangeBase<ITextSelection>(core, &core->selection()) {}

  HRESULT GetFlags(LONG* pFlags) override {
    if (pFlags == nullptr) return E_INVALIDARG;
    *pFlags = 0;
    return S_OK;
  }
  HRESULT SetFlags(LONG) override { return E_NOTIMPL; }
  HRESULT GetType(LONG* pType) override {
    if (pType == nullptr) return E_INVALIDARG;
    return TomCall(core_, [&] {
      *pType = anchor_->start == anchor_->end ? tomSelectionIP : tomSelectionNormal;
      return S_OK;
    });
  }
  HRESULT MoveLeft(LONG, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT MoveRight(LONG, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT MoveUp(LONG, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT MoveDown(LONG, LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT HomeKey(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT EndKey(LONG, LONG, LONG*) override { return E_NOTIMPL; }
  HRESULT TypeText(BSTR) override { return E_NOTIMPL; }
};

class TextDocument : public TomDispatch<ComObject<IRichEditOle, ITextDocument>> {
 public:
  explicit TextDocument(std::shared_ptr<RichEditCore> core) : core_(std::move(core)) {}

  [[nodiscard]] RichEditCore& core() const { return *core_; }

  // IRichEditOle.
  HRESULT GetClientSite(LPOLECLIENTSITE*) override { return E_NOTIMPL; }
  LONG GetObjectCount() override { return 0; }
  LONG GetLinkCount() override { return 0; }
  HRESULT GetObject(LONG, REOBJECT*, DWORD) override { return E_NOTIMPL; }
  HRESULT InsertObject(REOBJECT*) override { return E_NOTIMPL; }
  HRESULT ConvertObject(LONG, REFCLSID, LPCSTR) override { return E_NOTIMPL; }
  HRESULT ActivateAs(REFCLSID, REFCLSID) override { return E_NOTIMPL; }
  HRESULT SetHostNames(LPCSTR, LPCSTR) override { return E_NOTIMPL; }
  HRESULT SetLinkAvailable(LONG, BOOL) override { return E_NOTIMPL; }
  HRESULT SetDvaspect(LONG, DWORD) override { return E_NOTIMPL; }
  HRESULT HandsOffStorage(LONG) override { return E_NOTIMPL; }
  HRESULT SaveCompleted(LONG, LPSTORAGE) override { return E_NOTIMPL; }
  HRESULT InPlaceDeactivate() override { return E_NOTIMPL; }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT GetClipboardData(CHARRANGE* lpchrg, DWORD, LPDATAOBJECT* lplpdataobj) override {
    if (lpchrg == nullptr || lplpdataobj == nullptr) return E_INVALIDARG;
    *lplpdataobj = nullptr;
    return TomCall(core_, [&] {
      LONG end = lpchrg->cpMax < 0 ? core_->story().length() : lpchrg->cpMax;
      *lplpdataobj = MakeRichDataObject(core_->story().Rich(lpchrg->cpMin, end)).Detach();
      return S_OK;
    });
  }
  HRESULT ImportDataObject(LPDATAOBJECT, CLIPFORMAT, HGLOBAL) override { return E_NOTIMPL; }

  // ITextDocument.
  HRESULT GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetSelection(ITextSelection** ppSel) override {
    if (ppSel == nullptr) return E_INVALIDARG;
    *ppSel = nullptr;
    return TomCall(core_, [&] {
      if (!selection_) selection_ = MakeComObject<TextSelection>(core_);
      ITextSelection* selection = selection_.Get();
      selection->AddRef();
      *ppSel = selection;
      return S_OK;
    });
  }
  HRESULT GetStoryCount(LONG* pCount) override {
    if (pCount == nullptr) return E_INVALIDARG;
    *pCount = 1;
    return S_OK;
  }
  HRESULT GetStoryRanges(ITextStoryRanges**) override { return E_NOTIMPL; }
  HRESULT GetSaved(LONG* pValue) override {
    if (pValue == nullptr) return E_INVALIDARG;
    return TomCall(core_, [&] {
      *pValue = core_->modified ? tomFalse : tomTrue;
      return S_OK;
    });
  }
  HRESULT SetSaved(LONG Value) override {
    return TomCall(core_, [&] {
      core_->modified = Value == tomFalse;
      return S_OK;
    });
  }
  HRESULT GetDefaultTabStop(FLOAT*) override { return E_NOTIMPL; }
  HRESULT SetDefaultTabStop(FLOAT) override { return E_NOTIMPL; }
  HRESULT New() override { return E_NOTIMPL; }
  HRESULT Open(VARIANT*, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT Save(VARIANT*, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT Freeze(LONG* pCount) override {
    return TomCall(core_, [&] {
      ++core_->freeze_count;
      if (pCount != nullptr) *pCount = core_->freeze_count;
      return S_OK;
    });
  }
  HRESULT Unfreeze(LONG* pCount) override {
    return TomCall(core_, [&] {
      if (core_->freeze_count > 0) --core_->freeze_count;
      if (pCount != nullptr) *pCount = core_->freeze_count;
      return core_->freeze_count == 0 ? S_OK : S_FALSE;
    });
  }
  HRESULT BeginEditCollection() override { return E_NOTIMPL; }
  HRESULT EndEditCollection() override { return E_NOTIMPL; }
  HRESULT Undo(LONG Count, LONG* pCount) override {
    return TomCall(core_, [&] { return Steps(Count, pCount, true); });
  }
  HRESULT Redo(LONG Count, LONG* pCount) override {
    return TomCall(core_, [&] { return Steps(Count, pCount, false); });
  }
  HRESULT Range(LONG cpActive, LONG cpAnchor, ITextRange** ppRange) override {
    if (ppRange == nullptr) return E_INVALIDARG;
    *ppRange = nullptr;
    return TomCall(core_, [&] {
      *ppRange = MakeTextRange(core_, cpActive, cpAnchor).Detach();
      return S_OK;
    });
  }
  HRESULT RangeFromPoint(LONG, LONG, ITextRange**) override { return E_NOTIMPL; }

 private:
  HRESULT Steps(LONG count, LONG* done, bool undo) {
    if (done != nullptr) *done = 0;
    UndoStack& stack = core_->undo();
    switch (count) {
      case tomFalse:
        stack.SetEnabled(false);
        return S_OK;
      case tomTrue:
        stack.SetEnabled(true);
        return S_OK;
      case tomSuspend:
        stack.SetSuspended(true);
        return S_OK;
      case tomResume:
        stack.SetSuspended(false);
        return S_OK;
      default:
        break;
    }
    LONG n = 0;
    while (n < count && (undo ? core_->Undo() : core_->Redo())) ++n;
    if (done != nullptr) *done = n;
    return n == count ? S_OK : S_FALSE;
  }

  std::shared_ptr<RichEditCore> core_;
  ComPtr<TextSelection> selection_;
};

}  // namespace

ComPtr<IRichEditOle> MakeTextDocument(std::shared_ptr<RichEditCore> core) {
  return MakeComObject<TextDocument>(std::move(core));
}

std::optional<RichText> StoryContent(ITextDocument* document) {
  auto* own = dynamic_cast<TextDocument*>(document);
  if (own == nullptr || !own->core().alive()) return std::nullopt;
  const TextStory& story = own->core().story();
  return story.Rich(0, story.length() - 1);
}

}  // namespace vantry::richedit
