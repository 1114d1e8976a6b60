#include "platform/mapi/compressed_rtf.h"

#include <gtest/gtest.h>

#include <random>

#include "support/stream_test_support.h"

namespace vantry::mapi {
namespace {

std::string ReadSharedFile(const std::string& name) {
  std::string bytes = vantry::test_support::ReadSharedRtfFile(name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

void PutDword(std::string& value, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) value[at + i] = static_cast<char>(v >> (8 * i));
}

// A value with the given data and a correct header (CRC included).
std::string LzfuValue(const std::string& data, std::uint32_t raw_size) {
  std::string value(16, '\0');
  PutDword(value, 0, static_cast<std::uint32_t>(12 + data.size()));
  PutDword(value, 4, raw_size);
  PutDword(value, 8, kCompressedRtfMagic);
  PutDword(value, 12, CompressedRtfCrc(data));
  return value + data;
}

TEST(CompressedRtf, InitialDictionaryIsTheFormatsString) {
  EXPECT_EQ(kInitialDictionary.size(), 207u);
  EXPECT_EQ(kInitialDictionary.substr(0, 6), "{\\rtf1");
  EXPECT_EQ(kInitialDictionary.substr(kInitialDictionary.size() - 7), "\\tab\\tx");
}

TEST(CompressedRtf, RealValuesDecompressExactly) {
  struct {
    const char* file;
    std::string rtf;
  } const cases[] = {
      {"oxrtfcp_ex1_simple.lzfu", "{\\rtf1\\ansi\\ansicpg1252\\pard hello world}\r\n"},
      {"oxrtfcp_ex2_crossing.lzfu", "{\\rtf1 WXYZWXYZWXYZWXYZWXYZ}"},
      {"delimitry_readme_pard_test.lzfu", "{\\rtf1\\ansi\\ansicpg1252\\pard test}"},
      {"poi_quick-winmail_rtfcompressed.lzfu", ReadSharedFile("poi_quick-contents_message.rtf")},
  };
  for (const auto& c : cases) {
    const std::string value = ReadSharedFile(c.file);
    ASSERT_TRUE(ReadCompressedRtfHeader(value).has_value()) << c.file;
    const DecompressedRtf result = DecompressRtf(value);
    EXPECT_EQ(result.Error, CompressedRtfError::None) << c.file;
    EXPECT_EQ(result.Rtf, c.rtf) << c.file;
  }
}

TEST(CompressedRtf, DamagedValuesAreRefused) {
  const std::string good = ReadSharedFile("poi_quick-winmail_rtfcompressed.lzfu");
  std::string flipped = good;
  flipped[100] = static_cast<char>(flipped[100] ^ 0x20);
  std::string unknown_type = good;
  PutDword(unknown_type, 8, 0x12345678);
  std::string small_comp_size = good;
  PutDword(small_comp_size, 0, 11);
  std::string small_raw_size = good;  // RAWSIZE is outside the CRC
  PutDword(small_raw_size, 4, 1000);
  // Control byte: a reference to offset 300, which the ring has not reached.
  const std::string unwritten = LzfuValue(std::string("\x01\x12\xC0", 3), 100);
  // Literals only, then nothing: no end marker.
  const std::string no_end = LzfuValue(std::string("\x00" "abc", 4), 100);

  struct {
    const char* what;
    std::string value;
    CompressedRtfError error;
  } const cases[] = {
      {"empty", "", CompressedRtfError::TooShort},
      {"header cut", good.substr(0, 15), CompressedRtfError::TooShort},
      {"cut to 28 bytes", good.substr(0, 28), CompressedRtfError::TooShort},
      {"cut to 41 bytes", good.substr(0, 41), CompressedRtfError::TooShort},
      {"flipped bit", flipped, CompressedRtfError::BadCrc},
      {"unknown type", unknown_type, CompressedRtfError::UnknownType},
      {"COMPSIZE 11", small_comp_size, CompressedRtfError::BadSize},
      {"RAWSIZE too small", small_raw_size, CompressedRtfError::TooLong},
      {"unwritten reference", unwritten, CompressedRtfError::BadReference},
      {"no end marker", no_end, CompressedRtfError::NoEndMarker},
  };
  for (const auto& c : cases) {
    const DecompressedRtf result = DecompressRtf(c.value);
    EXPECT_EQ(result.Error, c.error) << c.what << ": " << DescribeCompressedRtfError(result.Error);
    EXPECT_LE(result.Rtf.size(), 1000u) << c.what;
  }
  EXPECT_FALSE(ReadCompressedRtfHeader(good.substr(0, 28)).has_value());
  EXPECT_FALSE(ReadCompressedRtfHeader(unknown_type).has_value());
}

TEST(CompressedRtf, UncompressedValueIsReadToItsEnd) {
  // RAWSIZE and COMPSIZE claim 12 bytes more than there are; the CRC is not checked.
  std::string value(16, '\0');
  PutDword(value, 0, 40);
  PutDword(value, 4, 40);
  PutDword(value, 8, kUncompressedRtfMagic);
  PutDword(value, 12, 0xDEADBEEF);
  value += "{\\rtf1\\fromtext x}";
  const DecompressedRtf result = DecompressRtf(value);
  EXPECT_EQ(result.Error, CompressedRtfError::None);
  EXPECT_EQ(result.Rtf, "{\\rtf1\\fromtext x}");
}

TEST(CompressedRtf, RoundTrip) {
  std::mt19937 random(42);
  auto random_bytes = [&](std::size_t n, int alphabet) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(random() % alphabet);
    return s;
  };
  std::string repetitive;
  for (int i = 0; i < 2000; ++i) repetitive += "{\\rtf1\\ansi\\fromtext \\par > quoted line " +
                                               std::to_string(i % 7) + "}\r\n";
  const std::string cases[] = {
      "",
      "x",
      std::string(kInitialDictionary),
      std::string(10000, 'a'),  // references that read what they write
      repetitive,
      random_bytes(5000, 256),
      random_bytes(20000, 3),  // many short matches, the ring wraps
  };
  for (const std::string& rtf : cases) {
    const std::string value = CompressRtf(rtf);
    const DecompressedRtf result = DecompressRtf(value);
    EXPECT_EQ(result.Error, CompressedRtfError::None) << rtf.size();
    EXPECT_TRUE(result.Rtf == rtf) << "round trip of " << rtf.size() << " bytes";
  }
  EXPECT_LT(CompressRtf(repetitive).size(), repetitive.size() / 4);
  EXPECT_LT(CompressRtf(std::string(kInitialDictionary)).size(), 60u);  // the preloaded ring is used
}

// Former fault: a best match of two bytes (found through a hash collision)
// was sent as one literal while the compressor stepped over both bytes, so
// the data went out of step; the decoder then hit an early end marker.
TEST(CompressedRtf, RoundTripOfLongVariedBody) {
  std::string rtf = "{\\rtf1\\ansi\\fromtext \\deff0 ";
  for (unsigned line = 1; rtf.size() < 300000; ++line) {
    rtf += line % 3 == 0 ? "> > On Monday, J\\'f6rg wrote about item " + std::to_string(line) + ":\\par\r\n"
           : line % 3 == 1 ? "Thanks, line " + std::to_string(line * 7919 % 10007) + ".\\par\r\n"
                           : std::string("\\par\r\n");
  }
  const DecompressedRtf result = DecompressRtf(CompressRtf(rtf));
  EXPECT_EQ(result.Error, CompressedRtfError::None);
  EXPECT_EQ(result.Rtf.size(), rtf.size());
  EXPECT_TRUE(result.Rtf == rtf);
}

}  // namespace
}  // namespace vantry::mapi
