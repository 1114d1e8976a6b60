// colour_html.h: the body as a standalone HTML page, the way a browser shows
// what the reading pane shows.
//
//   HtmlWriter page(std::cout, u"thread.txt");
//   for (const StyledRun& run : runs) page.Write(run);
//   page.Finish();
//
// The page has a meta charset (UTF-8) and a title, a white background with
// black text (the reading pane's), and the body in one <pre> whose lines wrap
// inside the window (white-space: pre-wrap), so long paragraphs stay in
// view. Each stretch of one style is a span with its font (the font name,
// then a generic family: monospace for fixed-pitch fonts), size in points and
// colour; the automatic colour sets none, so the page's own text colour
// shows. Every character of the text, the title and the font names is
// escaped. Web and mail addresses in the text (http://, https://, ftp://,
// mailto:, www.) are links; trailing punctuation and an unmatched closing
// bracket stay outside the link.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "cli/colour/colour_writer.h"

namespace vantry::cli {

// The CSS font-family value of a font name: the name as a CSS string, then
// monospace, serif or sans-serif as the name suggests.
std::string CssFontFamily(std::u16string_view name);

// The text HTML-escaped, with every web or mail address in it as a link.
std::string HtmlWithLinks(std::u16string_view text);

class HtmlWriter : public ColourWriter {
 public:
  HtmlWriter(std::ostream& out, std::u16string_view title);

  void Write(const StyledRun& run) override;
  void Finish() override;

 private:
  void Start();

  std::ostream& out_;
  std::u16string title_;
  bool started_ = false;
  std::optional<StyledRun> span_;  // the style of the open span, text left empty
};

}  // namespace vantry::cli
