#include "editor/body_format_sniffer.h"

namespace vantry::editor {

BodyFormatSniffer::BodyFormatSniffer(IStream* input) : RtfReader(kDeferRead, input, nullptr) {
  Read();
}

HRESULT BodyFormatSniffer::HandleControlWord(const std::string& name, bool has_parameter,
                                             LONG parameter) {
  if (name == "fromtext") {
    format_ = BodyFormat::Plain;
    return S_OK;
  }
  if (name == "fromhtml") {
    format_ = BodyFormat::Html;
    return S_OK;
  }
  return RtfReader::HandleControlWord(name, has_parameter, parameter);
}

}  // namespace vantry::editor
