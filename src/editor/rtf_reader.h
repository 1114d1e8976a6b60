// rtf_reader.h: RtfReader, a one-pass reader of RTF over a byte stream that
// hands every control word to an overridable handler and writes the text
// bytes it finds to an optional output stream.
//
// The reader reads its input in blocks, to the end or to the first error (a
// read that fails after some bytes still gives those bytes); text that goes
// nowhere (suppressed, or no output stream) is passed over without a look
// at each byte, so a sniffer's pass costs little more than the reads. Groups ("{" ... "}") save and restore the state and the
// suppress flag; "\bin N" takes N bytes as data; "\'hh" gives one byte; the
// destinations that hold no body text (font table, style sheet, info, ...)
// set the suppress flag, which starts set, so text reaches the output only
// after a handler clears it. A failure stops the reader with E_FAIL and one
// of the texts below as the thread's error object (GetErrorInfo):
//   "Unmatched group closing brace", "Unmatched group opening brace",
//   "Invalid hex code";
// a failing handler or output write stops it with its own code.
//
//   RtfReader reader(rtf.Get(), text.Get());   // reads the whole stream here
//   if (FAILED(reader.Result())) ...
//
// A derived reader constructs its base with kDeferRead and calls Read() from
// its own constructor, so that the base's reading reaches its handler.
//
// Memory: the reader keeps the control word being collected and one small
// entry per open group; both are bounded by the input's length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/stream.h"

namespace vantry::editor {

class RtfReader {
 public:
  enum class State : std::uint8_t { Normal, Binary, Hex, ControlWord, Parameter };

  // Reads all of `input`; `output` (may be null) receives the text bytes.
  explicit RtfReader(IStream* input, IStream* output = nullptr);
  virtual ~RtfReader() = default;
  RtfReader(const RtfReader&) = delete;
  RtfReader& operator=(const RtfReader&) = delete;

  // S_OK, or the code that stopped the reader.
  [[nodiscard]] HRESULT Result() const { return result_; }

 protected:
  struct DeferRead {};
  static constexpr DeferRead kDeferRead{};
  RtfReader(DeferRead, IStream* input, IStream* output);

  // Reads the input to its end or first error; the result is also kept.
  HRESULT Read();

  // Receives each control word: its name without the backslash (for a
  // control symbol, the symbol), whether a parameter was given, and the
  // parameter (0 when none was given or its text is not a 32-bit number). A
  // failure stops the reader with that code. The base handler knows the
  // escaped characters, "'", "par", "bin" and the destinations to skip.
  virtual HRESULT HandleControlWord(const std::string& name, bool has_parameter, LONG parameter);

  void SetSuppress(bool suppress) { suppress_ = suppress; }
  HRESULT EmitByte(char byte);

 private:
  struct Group {
    State state;
    bool suppress;
  };

  HRESULT ReadBytes(const char* bytes, std::size_t count);
  HRESULT ReadByte(char byte);
  HRESULT ReadOrdinaryByte(char byte);
  HRESULT EndControlWord();
  [[nodiscard]] bool ControlWordPending() const;

  ComPtr<IStream> input_;
  ComPtr<IStream> output_;
  State state_ = State::Normal;
  bool suppress_ = true;
  std::int32_t depth_ = 0;
  std::vector<Group> groups_;
  std::int32_t binary_left_ = 0;
  std::string name_;
  std::string parameter_;
  std::uint8_t hex_value_ = 0;
  int hex_digits_left_ = 2;
  HRESULT result_ = S_OK;
};

}  // namespace vantry::editor
