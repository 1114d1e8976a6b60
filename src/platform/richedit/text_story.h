// text_story.h: TextStory, the text of one rich edit control: paragraphs
// that each end in a carriage return (CR), with runs of character formats,
// and the positions (Anchors) that follow the text through edits.
//
// Character positions (cp) count UTF-16 code units from 0 to length(); the
// story always ends with a final CR, so an empty story has length 1.
//
// Cost: the paragraphs are a ParagraphList (paragraph_list.h), so a walk from
// the first paragraph to the last that edits as it goes costs time in
// proportion to the story, and an edit near the last one or a lookup costs
// time in proportion to the paragraphs it touches (plus a binary search).
//
// Edits and anchors: after Replace(cp, end, ...) an anchor position before cp
// stays, one inside the replaced stretch moves to cp, and one at or after its
// end moves with the text behind it (so text inserted where an anchor stands
// lands before it). Formatting changes never move anchors.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/richedit/char_format.h"
#include "platform/richedit/paragraph_list.h"

namespace vantry::richedit {

// The most characters a story holds; a change beyond it fails with
// E_OUTOFMEMORY and leaves the story as it was.
inline constexpr LONG kMaxStoryLength = 1 << 25;

inline constexpr char16_t kParagraphMark = u'\r';

// Text with its line breaks (CR LF, LF, CR) as paragraph marks.
std::u16string ToParagraphMarks(std::u16string_view text);

// A pair of positions kept up to date by the story it is attached to.
struct Anchor {
  LONG start = 0;
  LONG end = 0;
};

class TextStory {
 public:
  TextStory();
  TextStory(const TextStory&) = delete;
  TextStory& operator=(const TextStory&) = delete;

  [[nodiscard]] LONG length() const { return paragraphs_.length(); }
  [[nodiscard]] std::size_t paragraph_count() const { return paragraphs_.size(); }

  // The paragraph holding cp (the last one for cp == length()), its first
  // position and the position behind its CR.
  [[nodiscard]] std::size_t ParagraphAt(LONG cp) const;
  [[nodiscard]] LONG ParagraphStart(std::size_t index) const;
  [[nodiscard]] LONG ParagraphEnd(std::size_t index) const;

  // Text and formatted text of [cp, end), both clamped to the story.
  [[nodiscard]] std::u16string Text(LONG cp, LONG end) const;
  [[nodiscard]] RichText Rich(LONG cp, LONG end) const;
  // The number of characters Text(cp, end) has, and those characters copied
  // to out.
  [[nodiscard]] LONG TextLength(LONG cp, LONG end) const;
  void CopyText(LONG cp, LONG end, char16_t* out) const;

  // The format of the character at cp (clamped to the story).
  [[nodiscard]] const CharFormat& FormatAt(LONG cp) const;

  // Calls visit for the format of every run that overlaps [cp, end) until it
  // answers false.
  void VisitFormats(LONG cp, LONG end, const std::function<bool(const CharFormat&)>& visit) const;

  // Replaces [cp, end) with content and answers where the content now
  // starts. The final CR cannot be removed: when end is length() and the
  // content ends with a CR, that CR takes the final CR's place; otherwise
  // the final CR stays behind the content. Raises HResultError(E_OUTOFMEMORY)
  // when the story would grow beyond kMaxStoryLength. Content with the same
  // text as the replaced stretch only changes the formats.
  LONG Replace(LONG cp, LONG end, const RichText& content);

  // The stretch that Replace(cp, end, content) actually replaces.
  [[nodiscard]] std::pair<LONG, LONG> Resolve(LONG cp, LONG end, const RichText& content) const;

  // The formats of [cp, end) (clamped) as runs of format ids, and such runs
  // put back from cp on (the text stays; ids stay valid for the story's
  // lifetime).
  [[nodiscard]] std::vector<Run> Runs(LONG cp, LONG end) const;
  void SetRuns(LONG cp, const std::vector<Run>& runs);

  // Passes the format of every character in [cp, end) through change.
  void Reformat(LONG cp, LONG end, const std::function<CharFormat(const CharFormat&)>& change);
  // The same, and the runs of [cp, end) (clamped) before and after it, as
  // Runs would answer them, appended to before and after.
  void Reformat(LONG cp, LONG end, const std::function<CharFormat(const CharFormat&)>& change,
                std::vector<Run>& before, std::vector<Run>& after);

  void Attach(Anchor* anchor);
  void Detach(Anchor* anchor);

 private:
  class Builder;

  [[nodiscard]] LONG Clamp(LONG cp) const;
  void ReplaceRaw(LONG cp, LONG end, const RichText& content);
  void SetFormats(LONG cp, const RichText& content);
  // Rebuilds the runs of every paragraph overlapping [cp, end): those
  // before the overlap [a, b) stay, middle appends the overlap's, those
  // behind it stay.
  template <typename F>
  void RebuildRuns(LONG cp, LONG end, F&& middle);
  void MoveAnchors(LONG cp, LONG removed, LONG inserted);

  ParagraphList paragraphs_;
  std::vector<Run> scratch_runs_;  // reused by RebuildRuns
  std::vector<std::pair<FormatId, FormatId>> scratch_changes_;  // reused by Reformat
  FormatTable formats_;
  std::vector<Anchor*> anchors_;
};

}  // namespace vantry::richedit
