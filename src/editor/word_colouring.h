// word_colouring.h: quote colouring of a plain-text message in Outlook's
// Word editor (2007 and later), through Word's object model: the same rules
// as the rich edit path (QuoteSettings::ColourDocument): every paragraph in
// the style of its quoting level, Outlook's header block replaced by the
// attribution when ReformatOutlookHeader is set, no text lost.
//
// PlanWordColouring works out what the document should be: its text (the
// header block replaced, worked out in a hidden rich edit control by
// ColourDocument itself; should that control not give the text back
// exactly, the text is left alone and only the colours follow) and the
// style of each run of paragraphs. ApplyWordText brings a document's text to
// the plan's by replacing only the part that differs; ApplyWordFonts sets
// the font of each run whose characters are not in its style already
// (colour always, name and size unless KeepDefaultFont), so a document that
// is coloured already is not touched. Plain text keeps no formatting: the
// colours are on the screen only and never reach the mail.
//
//   const WordColourPlan plan = PlanWordColouring(story, settings);
//   ApplyWordText(document, story, plan.text);
//   ApplyWordFonts(document, plan, settings);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "settings/quote_settings.h"

namespace vantry::editor {

struct WordColourPlan {
  // The story as it is to be, its final paragraph mark included.
  std::u16string text;
  // Runs of whole paragraphs of one style, in order, covering the text.
  struct Run {
    LONG start = 0;
    LONG end = 0;
    settings::ElementStyle style;
  };
  std::vector<Run> runs;
};

// `story` is Word's Content.Text (paragraphs ending in CR, the final mark
// included). Raises HResultError(E_OUTOFMEMORY).
WordColourPlan PlanWordColouring(std::u16string_view story, settings::QuoteSettings& settings);

// What ApplyWordText changed: at `start`, `removed` characters became
// `inserted` ones.
struct WordTextEdit {
  LONG start = 0;
  LONG removed = 0;
  LONG inserted = 0;
};

// Where `current` and `target` differ: the one part between their common
// start and end; nothing when they are equal.
std::optional<WordTextEdit> TextDifference(std::u16string_view current, std::u16string_view target);

// Replaces the part of the document's text (now `current`) that differs
// from `target`; nothing when they are equal. Raises HResultError.
std::optional<WordTextEdit> ApplyWordText(IDispatch* document, std::u16string_view current,
                                          std::u16string_view target);

// Whether some run's characters are not in its style.
bool WordFontsDiffer(IDispatch* document, const WordColourPlan& plan,
                     const settings::QuoteSettings& settings);
// Sets the font of each run that differs. Raises HResultError.
void ApplyWordFonts(IDispatch* document, const WordColourPlan& plan,
                    const settings::QuoteSettings& settings);

}  // namespace vantry::editor
