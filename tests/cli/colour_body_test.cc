#include "cli/colour_body.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/colour_html.h"
#include "cli/colour_terminal.h"
#include "cli/command.h"

namespace vantry::cli {
namespace {

enum class Output { Plain, Ansi, Html };

std::string Colour(const std::string& body, std::size_t target, Output output) {
  settings::QuoteSettings settings;
  std::istringstream in(body);
  BodyPieces pieces(in, "body", settings, target);
  std::ostringstream out;
  std::unique_ptr<ColourWriter> writer;
  if (output == Output::Html) {
    writer = std::make_unique<HtmlWriter>(out, u"body");
  } else {
    writer = std::make_unique<TerminalWriter>(
        out, output == Output::Ansi ? TerminalColours::TrueColour : TerminalColours::None);
  }
  ColourBody(pieces, settings, *writer, out);
  return out.str();
}

// Header blocks, plain and quoted, ended by a blank line, by text and by the
// end of a piece; quoted blank lines; CR LF and lone CR line ends; blanks
// alone behind a field line, with a field line and a line with a blank in
// front below them (the block goes on past the first, not the second).
const std::string kThread =
    "Hi\n\n-----Original Message-----\nFrom: Ann <ann@x.example>\nSent: Monday\n"
    "To: Bob <bob@x.example>,\n  Carl <carl@x.example>\nSubject: plans\n\n"
    "> text\r\n>\r\n> -----Original Message-----\r\n> From: Dee [mailto:dee@x.example]\r\n"
    "> Sent: Tuesday\r\n> \r\n>> deeper\r>> still\r\r"
    "-----Original Message-----\nFrom: Eve\nno blank line after the fields\n\n"
    "-----Original Message-----\nFrom: Fay <fay@x.example>\n \nTo: Gus\n \n  kept\n\nend";

TEST(ColourBody, PiecesGiveWhatTheWholeGives) {
  for (Output output : {Output::Plain, Output::Ansi, Output::Html}) {
    const std::string whole = Colour(kThread, kMaxPieceBytes, output);
    EXPECT_EQ(Colour(kThread, 1, output), whole) << static_cast<int>(output);
    EXPECT_EQ(Colour(kThread, 40, output), whole) << static_cast<int>(output);
  }
  const std::string plain = Colour(kThread, 1, Output::Plain);
  EXPECT_EQ(plain.find("Original Message"), std::string::npos) << plain;
  EXPECT_NE(plain.find("> Tuesday Dee <dee@x.example> wrote:\n>> deeper"), std::string::npos)
      << plain;
  EXPECT_NE(plain.find("\nFay <fay@x.example> wrote:\n  kept\n"), std::string::npos) << plain;
}

// A field line that fills the wrap width, its continuation, and a line of
// prefix alone behind a blank (" > "), which continues the field too: no
// piece ends there (fuzz_colour found it).
TEST(ColourBody, APieceNeverEndsInsideAHeaderBlock) {
  const std::string body("www.y.example,  continued\000\012-----Original Message-----\012From: Ann <ann@x.example>texttext\015\012Sent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: MondaySent: Monday \015  continued\015\012 > \012\000http://x.example/(a). \011  continued\000 http://x.example/(a).", 682);
  const std::string whole = Colour(body, kMaxPieceBytes, Output::Plain);
  for (const std::size_t target : {1, 21, 40}) {
    EXPECT_EQ(Colour(body, target, Output::Plain), whole) << target;
  }
}

TEST(ColourBody, BlanksAloneBehindAContinuationLineGoOnWithTheBlock) {
  // Former fault: a piece ended at the blank line, so that the To line
  // after it, which the whole body's block takes in, showed as text.
  const std::string body =
      "-----Original Message-----\nSent: Monday\n \xC3\xA9\n \r\nTo: Bob [mailto:bob@x.example]";
  const std::string whole = Colour(body, kMaxPieceBytes, Output::Plain);
  for (const std::size_t target : {1, 42}) {
    EXPECT_EQ(Colour(body, target, Output::Plain), whole) << target;
  }
  // Former fault: a piece cut at an earlier blank line forgot the field line
  // it had already looked at, and the next piece ended at the blanks below it.
  const std::string behind = "\r-----Original Message-----\nFrom: Ann <ann@x.example>\r \rTo: Bob";
  EXPECT_EQ(Colour(behind, 46, Output::Plain), Colour(behind, kMaxPieceBytes, Output::Plain));
  // Blanks alone with the field line's prefix, behind a continuation that
  // has a prefix of its own.
  const std::string quoted = "-----Original Message-----\nTo: Bob [mailto:bob@x.example]\n"
                             "\tJD> From: Ann <ann@x.example> JD> more\n \r  continued";
  EXPECT_EQ(Colour(quoted, 38, Output::Plain), Colour(quoted, kMaxPieceBytes, Output::Plain));
  // The wrap cut a continuation's trailing blank onto a line of its own,
  // unquoted and quoted, and the block goes on below.
  for (const std::string cut : {
           "-----Original Message-----\nFrom: Ann <ann@x.example>\nSent: Monday\n"
           "  continued\n \nTo: Bob\n\ntext\n",
           "> -----Original Message-----\n> From: Ann <ann@x.example>\n"
           ">   continued\n>   \n> To: Bob\n>\n> text\n",
       }) {
    for (const std::size_t target : {1, 30, 60}) {
      EXPECT_EQ(Colour(cut, target, Output::Plain), Colour(cut, kMaxPieceBytes, Output::Plain))
          << target << "\n" << cut;
    }
  }
}

TEST(ColourBody, AFailingOutputStopsTheReading) {
  settings::QuoteSettings settings;
  std::istringstream in("one\n\ntwo\n\nthree\n");
  BodyPieces pieces(in, "body", settings, 1);
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  TerminalWriter writer(out, TerminalColours::None);
  EXPECT_THROW(ColourBody(pieces, settings, writer, out), CommandError);
  std::u16string rest;
  EXPECT_TRUE(pieces.Next(rest));  // the pieces after the first were never read
}

}  // namespace
}  // namespace vantry::cli
