// text_document.h: the control's document object, which answers both
// IRichEditOle (what EM_GETOLEINTERFACE gives) and ITextDocument, and its
// selection (ITextSelection, one object per control, the control's own
// selection).
//
// ITextDocument: Range, GetSelection, GetStoryCount (1), GetSaved / SetSaved
// (the inverse of the modified flag), Freeze / Unfreeze (a count that stays at
// 0 or above: Freeze answers S_OK, Unfreeze S_OK once the count is 0 and
// S_FALSE while it is not), Undo / Redo (Count steps, *pCount the steps done,
// S_OK when all were done, S_FALSE otherwise; Undo(tomFalse) turns undo off
// and empties the stacks, tomTrue turns it back on, tomSuspend / tomResume
// stop and restart recording). Everything else answers E_NOTIMPL.
//
// IRichEditOle: the control has no embedded objects: GetObjectCount and
// GetLinkCount answer 0, GetClientSite and the object methods E_NOTIMPL;
// GetClipboardData gives the data object of the character range.
//
// ITextSelection: a range over the control's selection (text_range.h), with
// GetType (tomSelectionIP or tomSelectionNormal) and GetFlags (0); the
// keyboard-like movements and TypeText answer E_NOTIMPL.
#pragma once

#include <memory>
#include <optional>

#include "platform/com/com_ptr.h"
#include "platform/richedit/rich_edit_core.h"
#include "platform/richedit/tom.h"

namespace vantry::richedit {

ComPtr<IRichEditOle> MakeTextDocument(std::shared_ptr<RichEditCore> core);

// The text and runs of the story of a document that MakeTextDocument made,
// without its final paragraph mark, read straight from the control's store;
// none for any other document or one whose control is gone.
std::optional<RichText> StoryContent(ITextDocument* document);

}  // namespace vantry::richedit
