// mail_test_support.h: what the tests of the message file loaders share: a
// fixed time zone, the fixtures' paths, temporary files, and the body
// format of a loaded message as the add-in's sniffer finds it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "editor/body_format_sniffer.h"
#include "platform/mapi/compressed_rtf.h"
#include "platform/mapi/read_only_stream.h"
#include "platform/mapi/wrap_compressed_rtf_stream.h"
#include "platform/outlook/item_rtf.h"
#include "platform/outlook/mail_message.h"
#include "support/date_test_support.h"

namespace vantry::outlook::testing {

// Local time is UTC in these tests, so that sent times are the file's own.
class UtcEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

inline ::testing::Environment* const kUtcEnvironment =
    ::testing::AddGlobalTestEnvironment(new UtcEnvironment);

inline std::string Fixture(const std::string& name) {
  return std::string(VANTRY_SOURCE_DIR) + "/tests/platform/outlook/mail/" + name;
}

// Real mail of tests/data/mail (PROVENANCE.md there).
inline std::string RealMail(const std::string& name) {
  return std::string(VANTRY_SOURCE_DIR) + "/tests/data/mail/" + name;
}

inline std::string SharedMessage(const std::string& name) {
  return std::string(VANTRY_SHARED_DIR) + "/data/rtf/" + name;
}

// A file of the test's own under the build folder.
inline std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = std::string(VANTRY_BINARY_DIR) + "/outlook_test_" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The DATE of a UTC time (local time is UTC here).
inline DATE UtcDate(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  return test_support::MakeDate(year, month, day, hour, minute, second);
}

// The message's RTF body as PR_RTF_COMPRESSED holds it: the stored value,
// or the RTF made for it compressed; empty when it has none.
inline std::string CompressedRtfBody(const MailMessage& message) {
  if (!message.rtf_compressed.empty()) return message.rtf_compressed;
  const std::shared_ptr<const std::string> made = MadeRtfBody(message.body, message.html);
  return made ? mapi::CompressRtf(*made) : "";
}

// What the add-in's sniffer makes of the message's RTF body, read as a
// reader of the property reads it (a message without one is plain).
inline editor::BodyFormat SniffedFormat(const MailMessage& message) {
  const std::string value = CompressedRtfBody(message);
  if (value.empty()) return editor::BodyFormat::Plain;
  ComPtr<IStream> compressed;
  EXPECT_EQ(mapi::CreateReadOnlyStream(std::make_shared<const std::string>(value),
                                       compressed.ReleaseAndGetAddressOf()),
            S_OK);
  ComPtr<IStream> rtf;
  EXPECT_EQ(WrapCompressedRTFStream(compressed.Get(), 0, rtf.ReleaseAndGetAddressOf()), S_OK);
  return editor::BodyFormatSniffer(rtf.Get()).format();
}

}  // namespace vantry::outlook::testing
