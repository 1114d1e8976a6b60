#include "cli/colour/colour_html.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vantry::cli {
namespace {

std::string Page(const std::vector<StyledRun>& runs, std::u16string_view title = u"t") {
  std::ostringstream out;
  HtmlWriter writer(out, title);
  for (const StyledRun& run : runs) writer.Write(run);
  writer.Finish();
  return out.str();
}

TEST(CssFontFamily, EndsWithAGenericFamily) {
  struct {
    std::u16string name;
    const char* family;
  } const cases[] = {
      {u"Courier New", "'Courier New', monospace"},
      {u"Consolas", "'Consolas', monospace"},
      {u"DejaVu Sans Mono", "'DejaVu Sans Mono', monospace"},
      {u"Times New Roman", "'Times New Roman', serif"},
      {u"Liberation Serif", "'Liberation Serif', serif"},
      {u"Microsoft Sans Serif", "'Microsoft Sans Serif', sans-serif"},
      {u"Arial", "'Arial', sans-serif"},
      {u"", "sans-serif"},
      {u"A'b;}", "'A\\27 b\\3B \\7D ', sans-serif"},
  };
  for (const auto& c : cases) EXPECT_EQ(CssFontFamily(c.name), c.family);
}

TEST(HtmlWithLinks, AddressesBecomeEscapedLinks) {
  struct {
    std::u16string text;
    const char* html;
  } const cases[] = {
      {u"see https://example.com/a?b=1&c=2.",
       "see <a href=\"https://example.com/a?b=1&amp;c=2\">https://example.com/a?b=1&amp;c=2</a>."},
      {u"(http://x.example/wiki/A_(b)) and", "(<a href=\"http://x.example/wiki/A_(b)\">"
                                              "http://x.example/wiki/A_(b)</a>) and"},
      {u"<http://x.example/\"q>", "&lt;<a href=\"http://x.example/\">http://x.example/</a>&quot;q&gt;"},
      {u"Dana [mailto:dana@example.com]",
       "Dana [<a href=\"mailto:dana@example.com\">mailto:dana@example.com</a>]"},
      {u"at www.example.com, or", "at <a href=\"http://www.example.com\">www.example.com</a>, or"},
      {u"HTTP://EXAMPLE.COM", "<a href=\"HTTP://EXAMPLE.COM\">HTTP://EXAMPLE.COM</a>"},
      {u"ftp://h/x'", "<a href=\"ftp://h/x\">ftp://h/x</a>&#39;"},
      // Not addresses: no scheme we link, a scheme alone, inside a word.
      {u"javascript:alert(1) data:x", "javascript:alert(1) data:x"},
      {u"http:// and mailto:", "http:// and mailto:"},
      {u"xhttp://a.example notwww.example", "xhttp://a.example notwww.example"},
      {u"a<b>&'\"\r", "a&lt;b&gt;&amp;&#39;&quot;\n"},
      // Closing brackets that nothing opened are left out of the address,
      // however many there are and whatever stands between them.
      {u"(see [http://x.example/a_(b)]).", "(see [<a href=\"http://x.example/a_(b)\">"
                                           "http://x.example/a_(b)</a>])."},
      {u"http://x.example/(a)]).)", "<a href=\"http://x.example/(a)\">http://x.example/(a)</a>])."
                                     ")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HtmlWithLinks(c.text), c.html);
  }
}

TEST(HtmlWriter, PageWrapsLinesAndShowsTheAutomaticColourAsThePagesOwn) {
  const std::string page = Page({{u"Hi\r", u"Arial", 10, RGB(0, 0, 0)},
                                 {u"\r", u"Arial", 10, std::nullopt},
                                 {u"> q\r", u"Courier New", 12.5f, RGB(0, 0, 255)}},
                                u"a<b>.txt");
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
  EXPECT_NE(page.find("<title>a&lt;b&gt;.txt</title>"), std::string::npos);
  EXPECT_NE(page.find("white-space: pre-wrap"), std::string::npos);
  EXPECT_NE(page.find("<pre><span style=\"font-family:&#39;Arial&#39;, sans-serif;font-size:10pt;"
                      "color:#000000\">Hi\n</span><span style=\"font-family:&#39;Arial&#39;, "
                      "sans-serif;font-size:10pt\">\n</span><span style=\"font-family:&#39;Courier "
                      "New&#39;, monospace;font-size:12.5pt;color:#0000FF\">&gt; q\n</span></pre>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("836967"), std::string::npos);
  EXPECT_TRUE(page.ends_with("</pre>\n</body>\n</html>\n"));
}

TEST(HtmlWriter, HowTheRunsAreCutChangesNothing) {
  const StyledRun blue{u"", u"Arial", 10, RGB(0, 0, 255)};
  auto with = [](StyledRun run, std::u16string text) {
    run.text = std::move(text);
    return run;
  };
  EXPECT_EQ(Page({with(blue, u"> a http://x.example/\r> b\r")}),
            Page({with(blue, u"> a http://x.example/\r"), with(blue, u"> b\r")}));
  EXPECT_EQ(Page({}), Page({with(blue, u"")}));
}

}  // namespace
}  // namespace vantry::cli
