// shown_item.h: what an Outlook window shows of an item, written out
// through a ColourWriter: a few header lines ("To: ...", "Subject: ...") in
// the style of non-quoted text, an empty line, then the body as the window's
// editor holds it, run by run in its fonts and colours.
//
//   ShownItem shown;
//   shown.headers = {{u"To", u"Dana Whitfield"}, {u"Subject", u"RE: Lunch"}};
//   shown.runs = EditorRuns(inspector->body_editor());
//   WriteShownItem(shown, settings, *writer);
//
// A window whose body is in neither a rich edit control nor Word (an HTML
// view) gives its item's Body as one run of text in the default style
// (BodyRuns). Paragraph marks are CR, as in the editor.
#pragma once

#include <string>
#include <vector>

#include "cli/colour_writer.h"
#include "cli/styled_runs.h"
#include "platform/window/winuser.h"
#include "platform/word/word_story.h"
#include "settings/quote_settings.h"

namespace vantry::cli {

struct ShownHeader {
  std::u16string name;
  std::u16string value;  // empty: the line is left out
};

struct ShownItem {
  std::vector<ShownHeader> headers;
  std::vector<StyledRun> runs;
};

// The styled runs of a rich edit control's document. CommandError when the
// control gives no Text Object Model; HResultError when the model fails.
std::vector<StyledRun> EditorRuns(HWND editor);

// The styled runs of a Word document's story (the Word editor of Outlook
// 2007 and later), its final paragraph mark left out.
std::vector<StyledRun> WordRuns(const word::WordStory& story);

// Body text (CR LF line ends) as one run of the non-quoted text's style,
// without colour.
std::vector<StyledRun> BodyRuns(std::u16string_view body, settings::QuoteSettings& settings);

// Writes the item and finishes the writer.
void WriteShownItem(const ShownItem& item, settings::QuoteSettings& settings,
                    ColourWriter& writer);

}  // namespace vantry::cli
