// body_format_sniffer.h: BodyFormatSniffer, the RTF reader that finds a
// body's format: "fromtext" gives Plain, "fromhtml" Html, neither Rich.
//
// It reads the whole stream (to the end or the first error) while it is
// constructed; the last of the two words seen decides, wherever it stands
// (inside a group or a skipped destination too), with or without a
// parameter. Names are compared exactly, so "FROMTEXT" is not the word.
// Reader errors stop the reading and leave the format found until then.
//
//   BodyFormatSniffer sniffer(rtf.Get());
//   if (sniffer.format() == BodyFormat::Plain) ...
#pragma once

#include "editor/body_format.h"
#include "editor/rtf_reader.h"

namespace vantry::editor {

class BodyFormatSniffer : public RtfReader {
 public:
  explicit BodyFormatSniffer(IStream* input);

  [[nodiscard]] BodyFormat format() const { return format_; }

 protected:
  HRESULT HandleControlWord(const std::string& name, bool has_parameter, LONG parameter) override;

 private:
  BodyFormat format_ = BodyFormat::Rich;
};

}  // namespace vantry::editor
