#include "editor/body_format_sniffer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "platform/mapi/read_only_stream.h"

namespace vantry::editor {
namespace {

BodyFormat Sniff(const std::string& rtf) {
  ComPtr<IStream> stream;
  EXPECT_EQ(mapi::CreateReadOnlyStream(std::make_shared<const std::string>(rtf),
                                       stream.ReleaseAndGetAddressOf()),
            S_OK);
  return BodyFormatSniffer(stream.Get()).format();
}

TEST(BodyFormatSniffer, FindsTheMarkers) {
  struct {
    const char* rtf;
    BodyFormat format;
  } const cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1252\\fromtext \\deff0{\\fonttbl{\\f0 Courier;}}\\f0 hi\\par}",
       BodyFormat::Plain},
      {"{\\rtf1\\ansi\\fromhtml1 \\deff0 x}", BodyFormat::Html},
      {"{\\rtf1\\ansi\\fromhtml x}", BodyFormat::Html},
      {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 rich}", BodyFormat::Rich},
      {"", BodyFormat::Rich},
      // Exact names only.
      {"{\\rtf1\\FROMTEXT x}", BodyFormat::Rich},
      {"{\\rtf1\\FromHtml1 x}", BodyFormat::Rich},
      {"{\\rtf1\\fromtextual x}", BodyFormat::Rich},
      {"{\\rtf1 fromtext, as text}", BodyFormat::Rich},
      // Inside a group or a skipped destination it still counts.
      {"{\\rtf1{\\fonttbl{\\f0\\fromtext Arial;}}}", BodyFormat::Plain},
      {"{\\rtf1{\\*\\comment{\\fromhtml1}}}", BodyFormat::Html},
      // The last marker wins.
      {"{\\rtf1\\fromtext\\fromhtml1 x}", BodyFormat::Html},
      {"{\\rtf1\\fromhtml1\\fromtext x}", BodyFormat::Plain},
      // Errors later in the stream keep what was found.
      {"{\\rtf1\\fromtext {{ x", BodyFormat::Plain},
      {"{\\rtf1\\fromhtml1 x}}}", BodyFormat::Html},
      {"{\\rtf1\\fromhtml1 \\'zz \\fromtext}", BodyFormat::Html},
      // Escaped braces do not open or close groups.
      {"{\\rtf1 \\}\\}\\}\\{ \\fromtext}", BodyFormat::Plain},
      // Binary data hides what looks like a word.
      {"{\\rtf1 \\bin9 \\fromhtml}", BodyFormat::Rich},
      {"{\\rtf1 \\bin8 \\fromhtml}", BodyFormat::Rich},  // "l" left over is text
      {"{\\rtf1 \\bin3 {{{\\fromtext}", BodyFormat::Plain},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Sniff(c.rtf), c.format) << c.rtf;
  }
}

TEST(BodyFormatSniffer, ReadsOnPastTheHeaderAndReportsErrors) {
  ComPtr<IStream> stream;
  ASSERT_EQ(mapi::CreateReadOnlyStream(std::make_shared<const std::string>("{\\rtf1\\fromtext }}"),
                                       stream.ReleaseAndGetAddressOf()),
            S_OK);
  BodyFormatSniffer sniffer(stream.Get());
  EXPECT_EQ(sniffer.format(), BodyFormat::Plain);
  EXPECT_EQ(sniffer.Result(), E_FAIL);
  // The whole stream was read.
  ULARGE_INTEGER at{};
  LARGE_INTEGER none{};
  stream->Seek(none, STREAM_SEEK_CUR, &at);
  EXPECT_EQ(at.QuadPart, 18u);
}

TEST(BodyFormatSniffer, RealRichBody) {
  std::ifstream file(std::string(VANTRY_SHARED_DIR) + "/data/rtf/poi_quick-contents_message.rtf",
                     std::ios::binary);
  ASSERT_TRUE(file);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(Sniff(bytes.str()), BodyFormat::Rich);
}

}  // namespace
}  // namespace vantry::editor
