#include "editor/rtf_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "platform/com/bstr.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/hglobal_stream.h"
#include "platform/mapi/read_only_stream.h"
#include "support/stream_test_support.h"

namespace vantry::editor {
namespace {

ComPtr<IStream> StreamOver(std::string bytes) {
  ComPtr<IStream> stream;
  EXPECT_EQ(mapi::CreateReadOnlyStream(std::make_shared<const std::string>(std::move(bytes)),
                                       stream.ReleaseAndGetAddressOf()),
            S_OK);
  return stream;
}

using vantry::test_support::TakeErrorDescription;

std::string Contents(IStream* stream) {
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return vantry::test_support::ReadToEnd(stream);
}

// Writes text from the start (no suppressed prologue) and records every
// control word; "stop" fails with E_ABORT.
class RecordingReader : public RtfReader {
 public:
  RecordingReader(IStream* input, IStream* output) : RtfReader(kDeferRead, input, output) {
    SetSuppress(false);
    Read();
  }
  std::string words;

 protected:
  HRESULT HandleControlWord(const std::string& name, bool has_parameter, LONG parameter) override {
    words += "[" + name + (has_parameter ? "=" + std::to_string(parameter) : "") + "]";
    if (name == "stop") return E_ABORT;
    return RtfReader::HandleControlWord(name, has_parameter, parameter);
  }
};

struct ReadResult {
  std::string text;
  std::string words;
  HRESULT hr;
  std::u16string error;
};

ReadResult ReadRtf(const std::string& rtf) {
  ComPtr<IStream> output;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, output.ReleaseAndGetAddressOf()), S_OK);
  SetErrorInfo(0, nullptr);
  RecordingReader reader(StreamOver(rtf).Get(), output.Get());
  return {Contents(output.Get()), reader.words, reader.Result(), TakeErrorDescription()};
}

TEST(RtfReader, TextAndControlWords) {
  struct {
    const char* rtf;
    const char* text;
    const char* words;
  } const cases[] = {
      {"plain text", "plain text", ""},
      {"a\\{b\\}c\\\\d", "a{b}c\\d", "[{][}][\\]"},
      {"\\'41\\'e9\\'Fe", "A\xe9\xfe", "[']['][']"},
      {"line\r\nbreaks\rdropped\n", "linebreaksdropped", ""},
      {"\\par x\\\ry\\\nz", "\nx\ry\nz", "[par][\r][\n]"},
      {"a b  c", "a b  c", ""},
      {"\\b bold\\b0 x", "boldx", "[b][b=0]"},  // the space delimits
      {"\\f0;", ";", "[f=0]"},                  // the semicolon is text
      {"\\fs24x\\cf-1y", "xy", "[fs=24][cf=-1]"},
      {"\\ab-3-", "-", "[ab=-3]"},              // a second "-" ends the parameter
      {"\\u-x", "x", "[u=0]"},                  // a lone "-" is no number
      {"\\fs99999999999 x", "x", "[fs=0]"},     // nor is one past LONG
      {"\\-12 x", "x", "[=-12]"},               // no name, a parameter
      {"\\~\\ \\*\\|x", "x", "[~][ ][*][|]"},   // control symbols
      {"\\\\\\{", "\\{", "[\\][{]"},
      {"\\{\\{\\}\\}\\}", "{{}}}", "[{][{][}][}][}]"},  // escaped braces are no groups
      {"\\caf\xe9x1 ", "", "[caf\xe9x=1]"},     // letters of the code page
      {"x\\par", "x", ""},                   // a word the stream ends in is not handed on
      {"\\x\xb2y", "\xb2y", "[x]"},             // a superscript digit is no letter
      {"\\f0\\f1{\\i}", "", "[f=0][f=1][i]"},
  };
  for (const auto& c : cases) {
    const ReadResult r = ReadRtf(c.rtf);
    EXPECT_EQ(r.hr, S_OK) << c.rtf;
    EXPECT_EQ(r.text, c.text) << c.rtf;
    EXPECT_EQ(r.words, c.words) << c.rtf;
  }
}

TEST(RtfReader, GroupsSuppressSkippedDestinations) {
  struct {
    const char* rtf;
    const char* text;
  } const cases[] = {
      {"a{\\fonttbl{\\f0 Arial;}}b", "ab"},
      {"{\\info{\\title T}{\\author A}}{\\colortbl;\\red255;}x", "x"},
      {"{\\stylesheet s}{\\pict 0a0b}{\\header h}{\\footnote n}y", "y"},
      // "private1" is on the list, but its digit makes it the word "private" with a parameter.
      {"{\\private1 p}", "p"},
      {"{\\*\\comment c}{\\b kept}", "kept"},
      {"{\\Fonttbl case matters}", "case matters"},
      {"{\\fonttblx not the word}", "not the word"},
      {"{\\xe a}{\\tc b}{\\rxe c}{\\txe d}{\\ftncn e}{\\ftnsep f}{\\ftnsepc g}z", "z"},
  };
  for (const auto& c : cases) {
    const ReadResult r = ReadRtf(c.rtf);
    EXPECT_EQ(r.hr, S_OK) << c.rtf;
    EXPECT_EQ(r.text, c.text) << c.rtf;
  }
}

TEST(RtfReader, BinaryDataIsTakenByteForByte) {
  struct {
    const char* rtf;
    const char* text;
  } const cases[] = {
      {"{\\bin5 {}\\{x}y", "{}\\{xy"},  // braces and backslashes inside are data
      {"\\bin0 ab", "ab"},                // a count of zero still takes one byte
      {"\\bin-5 {b", "{b"},               // as does a negative one
      {"\\bin2 \r\n!", "\r\n!"},
      {"\\bin3X123", "X123"},            // the ending byte is text, then three bytes of data
  };
  for (const auto& c : cases) {
    const ReadResult r = ReadRtf(c.rtf);
    EXPECT_EQ(r.hr, S_OK) << c.rtf;
    EXPECT_EQ(r.text, c.text) << c.rtf;
  }
}

TEST(RtfReader, ErrorsStopWithTheirText) {
  struct {
    const char* rtf;
    const char* text;  // what was written before the stop
    HRESULT hr;
    std::u16string error;
  } const cases[] = {
      {"a}b", "a", E_FAIL, u"Unmatched group closing brace"},
      {"{a}}b", "a", E_FAIL, u"Unmatched group closing brace"},
      {"{a{b}", "ab", E_FAIL, u"Unmatched group opening brace"},
      {"x\\'4g", "x", E_FAIL, u"Invalid hex code"},
      {"x\\'", "x", S_OK, u""},
      {"x\\stop y", "x", E_ABORT, u""},
      {"{\\bin1 {", "{", E_FAIL, u"Unmatched group opening brace"},
  };
  for (const auto& c : cases) {
    const ReadResult r = ReadRtf(c.rtf);
    EXPECT_EQ(r.hr, c.hr) << c.rtf;
    EXPECT_EQ(r.text, c.text) << c.rtf;
    EXPECT_EQ(r.error, c.error) << c.rtf;
  }
}

TEST(RtfReader, SuppressedFromTheStartAndOutputFailuresStop) {
  // The reader's own handler never clears the suppress flag: no text.
  ComPtr<IStream> output;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, output.ReleaseAndGetAddressOf()), S_OK);
  RtfReader quiet(StreamOver("{\\rtf1 hello\\par}").Get(), output.Get());
  EXPECT_EQ(quiet.Result(), S_OK);
  EXPECT_EQ(Contents(output.Get()), "");

  ComPtr<IStream> read_only = StreamOver("");
  RecordingReader reader(StreamOver("ab").Get(), read_only.Get());
  EXPECT_EQ(reader.Result(), STG_E_ACCESSDENIED);
  RtfReader no_input(nullptr);
  EXPECT_EQ(no_input.Result(), E_POINTER);
}


// A stream over bytes that hands out at most `piece` bytes a read and fails
// every read once `fail_at` bytes are gone.
struct PieceStream : vantry::test_support::ReadOnlyTestStream {
  std::string bytes;
  std::size_t piece = 1;
  std::size_t fail_at = std::string::npos;
  std::size_t at = 0;
  ULONG largest = 0;
  HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* read) override {
    largest = std::max(largest, cb);
    *read = 0;
    if (at >= fail_at) return STG_E_READFAULT;
    std::size_t n = std::min({static_cast<std::size_t>(cb), piece, bytes.size() - at});
    if (at + n > fail_at) return STG_E_READFAULT;  // the read would cross the damage
    std::copy_n(bytes.data() + at, n, static_cast<char*>(pv));
    at += n;
    *read = static_cast<ULONG>(n);
    return S_OK;
  }
};

// Records every control word and never writes text, so that the reader
// passes over text that goes nowhere.
class QuietRecorder : public RtfReader {
 public:
  explicit QuietRecorder(IStream* input) : RtfReader(kDeferRead, input, nullptr) { Read(); }
  std::string words;

 protected:
  HRESULT HandleControlWord(const std::string& name, bool has_parameter, LONG parameter) override {
    words += "[" + name + (has_parameter ? "=" + std::to_string(parameter) : "") + "]";
    return RtfReader::HandleControlWord(name, has_parameter, parameter);
  }
};

TEST(RtfReader, ReadsInBlocksAndKeepsWhatAFailingReadGave) {
  ComPtr<PieceStream> whole = MakeComObject<PieceStream>();
  whole->bytes = "{\\rtf1 abc}";
  whole->piece = 1 << 20;
  RtfReader reader(whole.Get());
  EXPECT_EQ(reader.Result(), S_OK);
  EXPECT_GT(whole->largest, 1000u);

  // The block that crosses the damage fails; the bytes before it are read.
  ComPtr<PieceStream> damaged = MakeComObject<PieceStream>();
  damaged->bytes = "{\\rtf1\\fromhtml1 x}garbage";
  damaged->piece = 1 << 20;
  damaged->fail_at = damaged->bytes.find('}') + 1;
  QuietRecorder recorder(damaged.Get());
  EXPECT_EQ(recorder.Result(), S_OK);
  EXPECT_EQ(recorder.words, "[rtf=1][fromhtml=1]");
}

// The control words a reader hands out are the same whether its text goes
// anywhere or not and however the stream cuts the bytes.
TEST(RtfReader, QuietReadingSeesTheSameControlWords) {
  std::vector<std::string> inputs = {
      "{\\rtf1\\ansi\\fromtext \\deff0{\\fonttbl{\\f0 Arial;}}\\pard Hi \\par\r\nthere}",
      "{\\bin9 \\fromhtml}\\fromtext {\\bin0 \\x}{\\bin-2 {}}\\'4a\\'zz",
      "a\\{b\\}c\\\\d\\\r\\\ne{\\*\\htmltag0 <p>\\par}\\u-10179?}}",
  };
  // Random text made mostly of the bytes that matter to the reader.
  unsigned seed = 12345;
  const std::string alphabet = "\\\\{}{} \r\n'0a9-binfromtextparx;";
  for (int n = 0; n < 300; ++n) {
    std::string text;
    for (int k = 0; k < 60; ++k) {
      seed = seed * 1103515245 + 12345;
      text += alphabet[(seed >> 16) % alphabet.size()];
    }
    inputs.push_back(text);
  }
  for (const std::string& input : inputs) {
    const ReadResult talking = ReadRtf(input);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
      ComPtr<PieceStream> stream = MakeComObject<PieceStream>();
      stream->bytes = input;
      stream->piece = piece;
      SetErrorInfo(0, nullptr);
      QuietRecorder quiet(stream.Get());
      EXPECT_EQ(quiet.words, talking.words) << input << " in pieces of " << piece;
      EXPECT_EQ(quiet.Result(), talking.hr) << input;
      EXPECT_EQ(TakeErrorDescription(), talking.error) << input;
    }
  }
}

}  // namespace
}  // namespace vantry::editor
