// mail_test_support.h: Internet messages that a test wrote, read back: a
// header's value as written, and the whole message through the formats
// library's reader.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/formats/formats_library.h"

namespace vantry::testing {

// The first line of the header `name` (empty when there is none).
inline std::string MailHeader(const std::string& bytes, const std::string& name) {
  const std::size_t at = bytes.find("\n" + name + ": ");
  if (at == std::string::npos) return {};
  const std::size_t start = at + name.size() + 3;
  return bytes.substr(start, bytes.find('\n', start) - start);
}

inline formats::MimeMessage ReadMail(const std::string& bytes) {
  formats::MimeMessage message;
  std::string error;
  EXPECT_TRUE(formats::Mime().ParseMessage(bytes, message, error)) << error << "\n" << bytes;
  return message;
}

}  // namespace vantry::testing
