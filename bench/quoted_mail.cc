#include "quoted_mail.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "bench_random.h"

namespace vantry::bench {
namespace {

constexpr std::size_t kMaxLineLength = 200;
constexpr std::size_t kMaxWordLength = 12;

constexpr std::array<std::u16string_view, 8> kPrefixes = {
    u"", u"> ", u"> > ", u">> ", u"JD> ", u"> JD> ", u">> AB> > ", u">\t>  ",
};

}  // namespace

std::u16string GenerateQuotedMail(std::size_t size) {
  Random random;
  std::u16string body;
  body.reserve(size + kMaxLineLength + 2);
  while (body.size() < size) {
    const std::size_t line_start = body.size();
    body += kPrefixes[random.Next(kPrefixes.size())];
    const std::size_t length = random.Next(kMaxLineLength + 1);
    while (body.size() - line_start < length) {
      const std::size_t word = 1 + random.Next(kMaxWordLength);
      for (std::size_t i = 0; i < word; ++i) {
        body += static_cast<char16_t>(u'a' + random.Next(26));
      }
      body += u' ';
    }
    body += u"\r\n";
  }
  return body;
}

std::u16string GenerateQuotedProse(std::size_t size) {
  constexpr std::size_t kWrap = 72;
  constexpr std::array<std::u16string_view, 4> kLevels = {u"", u"> ", u">> ", u"> > > "};
  Random random;
  std::u16string body;
  body.reserve(size + 2 * kWrap);
  while (body.size() < size) {
    const std::u16string_view prefix = kLevels[random.Next(kLevels.size())];
    const std::size_t lines = 2 + random.Next(7);
    std::u16string line(prefix);
    for (std::size_t n = 0; n < lines;) {
      const std::size_t word = 1 + random.Next(kMaxWordLength);
      if (line.size() > prefix.size() && line.size() + 1 + word > kWrap) {
        body += line + u"\r\n";
        line = prefix;
        ++n;
        continue;
      }
      if (line.size() > prefix.size()) line += u' ';
      for (std::size_t i = 0; i < word; ++i) line += static_cast<char16_t>(u'a' + random.Next(26));
    }
    body += std::u16string(prefix) + u"\r\n";
  }
  return body;
}

}  // namespace vantry::bench
