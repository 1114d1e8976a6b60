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


TEST(RtfReader, ReadsOneBytePerCall) {
  struct Spy : vantry::test_support::ReadOnlyTestStream {
    ComPtr<IStream> inner;
    ULONG largest = 0;
    ULONG calls = 0;
    HRESULT STDMETHODCALLTYPE Read(void* pv, ULONG cb, ULONG* read) override {
      largest = std::max(largest, cb);
      ++calls;
      return inner->Read(pv, cb, read);
    }
  };
  ComPtr<Spy> spy = MakeComObject<Spy>();
  spy->inner = StreamOver("{\\rtf1 abc}");
  RtfReader reader(spy.Get());
  EXPECT_EQ(reader.Result(), S_OK);
  EXPECT_EQ(spy->largest, 1u);
  EXPECT_EQ(spy->calls, 12u);  // 11 bytes and the end
}

}  // namespace
}  // namespace vantry::editor
