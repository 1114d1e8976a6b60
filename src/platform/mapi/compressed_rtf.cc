#include "platform/mapi/compressed_rtf.h"

#include <algorithm>
#include <array>

namespace vantry::mapi {
namespace {

constexpr char kInitialDictionaryText[] =
    "{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss "
    "\\fmodern \\fscript \\fdecor MS Sans SerifSymbolArialTimes New RomanCourier"
    "{\\colortbl\\red0\\green0\\blue0\r\n\\par \\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx";

// COMPSIZE counts the bytes after its own field: RAWSIZE, COMPTYPE, CRC, data.
constexpr std::size_t kCompSizeFieldSize = 4;
constexpr std::size_t kMinCompSize = kCompressedRtfHeaderSize - kCompSizeFieldSize;

// Eight references of two bytes behind one control byte give 136 bytes from
// 17: no value decodes to more than eight times its size.
constexpr std::size_t kMaxExpansion = 8;

std::uint32_t ReadDword(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Decodes LZFu data into `out`, at most `raw_size` bytes.
CompressedRtfError DecodeLzfu(std::string_view data, std::uint32_t raw_size, std::string& out) {
  constexpr std::size_t kRingMask = kRtfDictionarySize - 1;
  static_assert((kRtfDictionarySize & kRingMask) == 0);
  std::array<char, kRtfDictionarySize> dictionary{};
  std::copy(kInitialDictionary.begin(), kInitialDictionary.end(), dictionary.begin());
  std::size_t write = kInitialDictionary.size();

  // The output is written through a pointer into a buffer sized for the
  // most the data can give, and cut to what was written at the end.
  out.resize(std::min<std::size_t>(raw_size, data.size() * kMaxExpansion));
  char* const begin = out.data();
  char* const limit = begin + out.size();
  char* at = begin;
  auto finish = [&](CompressedRtfError error) {
    out.resize(static_cast<std::size_t>(at - begin));
    return error;
  };

  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  const auto* const in_end = in + data.size();
  while (in < in_end) {
    const unsigned control = *in++;
    for (int bit = 0; bit < 8; ++bit) {
      if ((control & (1u << bit)) == 0) {
        if (in == in_end) return finish(CompressedRtfError::NoEndMarker);
        if (at == limit) return finish(CompressedRtfError::TooLong);
        const char byte = static_cast<char>(*in++);
        dictionary[write] = byte;
        write = (write + 1) & kRingMask;
        *at++ = byte;
        continue;
      }
      if (in_end - in < 2) return finish(CompressedRtfError::NoEndMarker);
      const unsigned reference = unsigned{in[0]} << 8 | in[1];
      in += 2;
      const std::size_t offset = reference >> 4;
      const std::size_t length = (reference & 0xF) + 2;
      if (offset == write) return finish(CompressedRtfError::None);  // the end
      // Until the ring has been filled once, the bytes written are those
      // below the write position, and each byte copied adds one: a
      // reference may only read those.
      if (static_cast<std::size_t>(at - begin) + kInitialDictionary.size() < kRtfDictionarySize) {
        for (std::size_t i = 0; i < length; ++i) {
          if (((offset + i) & kRingMask) >= write + i) {
            return finish(CompressedRtfError::BadReference);
          }
        }
      }
      if (static_cast<std::size_t>(limit - at) < length) {
        // As much as fits, then the error.
        for (std::size_t i = 0; at < limit; ++i) {
          const char byte = dictionary[(offset + i) & kRingMask];
          dictionary[write] = byte;
          write = (write + 1) & kRingMask;
          *at++ = byte;
        }
        return finish(CompressedRtfError::TooLong);
      }
      for (std::size_t i = 0; i < length; ++i) {
        const char byte = dictionary[(offset + i) & kRingMask];
        dictionary[write] = byte;
        write = (write + 1) & kRingMask;
        *at++ = byte;
      }
    }
  }
  return finish(CompressedRtfError::NoEndMarker);
}

}  // namespace

const std::string_view kInitialDictionary(kInitialDictionaryText,
                                          sizeof(kInitialDictionaryText) - 1);

std::string_view DescribeCompressedRtfError(CompressedRtfError error) {
  switch (error) {
    case CompressedRtfError::None: return "no error";
    case CompressedRtfError::TooShort: return "truncated compressed RTF";
    case CompressedRtfError::UnknownType: return "unknown compressed RTF type";
    case CompressedRtfError::BadSize: return "bad compressed RTF size";
    case CompressedRtfError::BadCrc: return "bad compressed RTF CRC";
    case CompressedRtfError::BadReference: return "compressed RTF refers to unwritten data";
    case CompressedRtfError::TooLong: return "compressed RTF longer than its declared size";
    case CompressedRtfError::NoEndMarker: return "compressed RTF data ends without end marker";
  }
  return "unknown error";
}

std::uint32_t CompressedRtfCrc(std::string_view data) {
  std::uint32_t crc = 0;
  for (char c : data) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  return crc;
}

std::optional<CompressedRtfHeader> ReadCompressedRtfHeader(std::string_view value) {
  if (value.size() < kCompressedRtfHeaderSize) return std::nullopt;
  CompressedRtfHeader header{ReadDword(value, 0), ReadDword(value, 4), ReadDword(value, 8),
                             ReadDword(value, 12)};
  if (header.CompType != kCompressedRtfMagic && header.CompType != kUncompressedRtfMagic) {
    return std::nullopt;
  }
  if (header.CompSize < kMinCompSize ||
      header.CompSize > value.size() - kCompSizeFieldSize) {
    return std::nullopt;
  }
  return header;
}

DecompressedRtf DecompressRtf(std::string_view value) {
  DecompressedRtf result;
  if (value.size() < kCompressedRtfHeaderSize) {
    result.Error = CompressedRtfError::TooShort;
    return result;
  }
  const CompressedRtfHeader header{ReadDword(value, 0), ReadDword(value, 4),
                                   ReadDword(value, 8), ReadDword(value, 12)};
  if (header.CompType == kUncompressedRtfMagic) {
    // Uncompressed: everything after the header, whatever the sizes say.
    result.Rtf.assign(value.substr(kCompressedRtfHeaderSize));
    return result;
  }
  if (header.CompType != kCompressedRtfMagic) {
    result.Error = CompressedRtfError::UnknownType;
    return result;
  }
  if (header.CompSize < kMinCompSize) {
    result.Error = CompressedRtfError::BadSize;
    return result;
  }
  if (header.CompSize > value.size() - kCompSizeFieldSize) {
    result.Error = CompressedRtfError::TooShort;
    return result;
  }
  // Bytes after COMPSIZE's end are not part of the value.
  const std::string_view data =
      value.substr(kCompressedRtfHeaderSize, header.CompSize - kMinCompSize);
  if (CompressedRtfCrc(data) != header.Crc) {
    result.Error = CompressedRtfError::BadCrc;
    return result;
  }
  // An end marker before RAWSIZE bytes is taken as the end: the RTF is what
  // was written.
  result.Error = DecodeLzfu(data, header.RawSize, result.Rtf);
  return result;
}

}  // namespace vantry::mapi
