#include "editor/rtf_reader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/wide_text.h"
#include "platform/com/error_info.h"
#include "platform/com/error_info_util.h"
#include "platform/com/lcid.h"
#include "platform/com/var_number.h"
#include "platform/text/code_page.h"

namespace vantry::editor {
namespace {

constexpr char16_t kUnmatchedClosingBrace[] = u"Unmatched group closing brace";
constexpr char16_t kUnmatchedOpeningBrace[] = u"Unmatched group opening brace";
constexpr char16_t kInvalidHexCode[] = u"Invalid hex code";

constexpr int kHexDigitsPerByte = 2;
// Bytes asked of the input stream at a time.
constexpr ULONG kReadBlockBytes = 64 * 1024;

// The first backslash or brace in [p, end), or end: a memchr for each, the
// later ones only as far as the earlier found.
const char* NextBackslashOrBrace(const char* p, const char* end) {
  const char* stop = end;
  for (const char c : {'\\', '{', '}'}) {
    if (const void* found = std::memchr(p, c, static_cast<std::size_t>(stop - p))) {
      stop = static_cast<const char*>(found);
    }
  }
  return stop;
}

// Destinations whose text is not body text, in the order they are tested.
constexpr std::array<std::string_view, 33> kSkippedDestinations = {
    "author",   "buptim",   "colortbl", "comment",  "creatim",  "doccomm",  "fonttbl",
    "footer",   "footerf",  "footerl",  "footerr",  "footnote", "ftncn",    "ftnsep",
    "ftnsepc",  "header",   "headerf",  "headerl",  "headerr",  "info",     "keywords",
    "operator", "pict",     "printim",  "private1", "revtim",   "rxe",      "stylesheet",
    "subject",  "tc",       "title",    "txe",      "xe",
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A letter of the ANSI code page: alphanumeric, but neither an ASCII digit
// nor one of the code page's superscript digits.
bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (IsDigit(c) || byte == 0xB2 || byte == 0xB3 || byte == 0xB9) return false;
  return IsCharAlphaNumericA(c) != FALSE;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

HRESULT Fail(const char16_t* description) {
  SetErrorDescription(description);
  return E_FAIL;
}

bool IsSkippedDestination(std::string_view name) {
  for (std::string_view destination : kSkippedDestinations) {
    if (name == destination) return true;
  }
  return false;
}

// The parameter text as a LONG; text that does not convert (a lone "-", a
// number outside LONG) gives 0.
LONG ParameterValue(const std::string& text) {
  std::u16string wide(text.begin(), text.end());  // "-" and digits only
  LONG value = 0;
  if (FAILED(VarI4FromStr(AsWide(wide.data()), LOCALE_NEUTRAL, LOCALE_NOUSEROVERRIDE, &value))) {
    return 0;
  }
  return value;
}

}  // namespace

RtfReader::RtfReader(IStream* input, IStream* output) : input_(input), output_(output) { Read(); }

RtfReader::RtfReader(DeferRead, IStream* input, IStream* output) : input_(input), output_(output) {}

HRESULT RtfReader::Read() {
  if (!input_) return result_ = E_POINTER;
  std::vector<char> block(kReadBlockBytes);
  // A read that fails is tried again a byte at a time, so that every byte
  // the stream gives before its failure is read, as if it had been read
  // byte by byte from the start.
  ULONG want = kReadBlockBytes;
  for (;;) {
    ULONG read = 0;
    const HRESULT hr = input_->Read(block.data(), want, &read);
    if (FAILED(hr)) {
      if (want == 1) break;
      want = 1;
      continue;
    }
    if (read == 0 || read > want) break;  // the end of the input
    if (const HRESULT stop = ReadBytes(block.data(), read); FAILED(stop)) return result_ = stop;
  }
  if (depth_ > 0) return result_ = Fail(kUnmatchedOpeningBrace);
  return result_ = S_OK;
}

HRESULT RtfReader::ReadBytes(const char* bytes, std::size_t count) {
  const char* const end = bytes + count;
  for (const char* p = bytes; p < end;) {
    const bool quiet = suppress_ || !output_;
    if (quiet && state_ == State::Normal) {
      // Text that goes nowhere: only a backslash or a brace acts here.
      p = NextBackslashOrBrace(p, end);
      if (p == end) break;
    } else if (quiet && state_ == State::Binary && binary_left_ > 1) {
      // Data that goes nowhere, all but its last byte.
      const auto skip = static_cast<std::size_t>(
          std::min<std::int64_t>(binary_left_ - 1, static_cast<std::int64_t>(end - p)));
      binary_left_ -= static_cast<std::int32_t>(skip);
      p += skip;
      continue;
    }
    if (const HRESULT hr = ReadByte(*p++); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT RtfReader::ReadByte(char byte) {
  if (state_ == State::Binary) {
    // Every byte is data here. A count of zero or less still takes this one.
    if (binary_left_ <= 1) {
      binary_left_ = 0;
      state_ = State::Normal;
    } else {
      --binary_left_;
    }
    return EmitByte(byte);
  }
  // Right after a backslash these bytes are control symbols like any other.
  const bool symbol_start = state_ == State::ControlWord && name_.empty();
  if (!symbol_start) {
    switch (byte) {
      case '\r':
      case '\n':
        return EndControlWord();
      case ' ':
        if (ControlWordPending()) return EndControlWord();
        return EmitByte(byte);
      case '\\': {
        const HRESULT hr = EndControlWord();
        if (SUCCEEDED(hr)) state_ = State::ControlWord;
        return hr;
      }
      case '{': {
        const HRESULT hr = EndControlWord();
        if (FAILED(hr)) return hr;
        if (depth_ == INT32_MAX) return Fail(kUnmatchedOpeningBrace);
        groups_.push_back({state_, suppress_});
        ++depth_;
        state_ = State::Normal;
        return S_OK;
      }
      case '}': {
        const HRESULT hr = EndControlWord();
        if (FAILED(hr)) return hr;
        if (groups_.empty()) return Fail(kUnmatchedClosingBrace);
        state_ = groups_.back().state;
        suppress_ = groups_.back().suppress;
        groups_.pop_back();
        --depth_;
        return S_OK;
      }
      default:
        break;
    }
  }
  return ReadOrdinaryByte(byte);
}

HRESULT RtfReader::ReadOrdinaryByte(char byte) {
  switch (state_) {
    case State::Normal:
    case State::Binary:  // handled by ReadByte
      return EmitByte(byte);
    case State::Hex: {
      const int digit = HexDigitValue(byte);
      if (digit < 0) return Fail(kInvalidHexCode);
      hex_value_ = static_cast<std::uint8_t>((hex_value_ << 4) + digit);
      if (--hex_digits_left_ > 0) return S_OK;
      state_ = State::Normal;
      return EmitByte(static_cast<char>(hex_value_));
    }
    case State::ControlWord:
      if (IsLetter(byte)) {
        name_.push_back(byte);
        return S_OK;
      }
      if (byte == '-' || IsDigit(byte)) {
        parameter_.push_back(byte);
        state_ = State::Parameter;
        return S_OK;
      }
      if (name_.empty()) {
        // A control symbol goes to the handler at once, without a parameter.
        name_.push_back(byte);
        state_ = State::Normal;
        const HRESULT hr = HandleControlWord(name_, false, 0);
        name_.clear();
        return hr;
      }
      break;
    case State::Parameter:
      if (IsDigit(byte)) {
        parameter_.push_back(byte);
        return S_OK;
      }
      break;
  }
  // The byte ends the control word and is then an ordinary text byte.
  const HRESULT hr = EndControlWord();
  if (FAILED(hr)) return hr;
  return EmitByte(byte);
}

bool RtfReader::ControlWordPending() const {
  return (state_ == State::ControlWord && !name_.empty()) || state_ == State::Parameter;
}

HRESULT RtfReader::EndControlWord() {
  if (!ControlWordPending()) return S_OK;
  state_ = State::Normal;
  const bool has_parameter = !parameter_.empty();
  const LONG parameter = has_parameter ? ParameterValue(parameter_) : 0;
  const HRESULT hr = HandleControlWord(name_, has_parameter, parameter);
  name_.clear();
  parameter_.clear();
  return hr;
}

HRESULT RtfReader::EmitByte(char byte) {
  if (suppress_ || !output_) return S_OK;
  ULONG written = 0;
  const HRESULT hr = output_->Write(&byte, 1, &written);
  return FAILED(hr) ? hr : S_OK;
}

HRESULT RtfReader::HandleControlWord(const std::string& name, bool, LONG parameter) {
  if (name == "{" || name == "}" || name == "\\") return EmitByte(name[0]);
  if (name == "'") {
    state_ = State::Hex;
    hex_value_ = 0;
    hex_digits_left_ = kHexDigitsPerByte;
    return S_OK;
  }
  if (name == "\r") return EmitByte('\r');
  if (name == "\n" || name == "par") return EmitByte('\n');
  if (name == "bin") {
    binary_left_ = parameter;
    state_ = State::Binary;
    return S_OK;
  }
  if (IsSkippedDestination(name)) suppress_ = true;
  return S_OK;
}

}  // namespace vantry::editor
