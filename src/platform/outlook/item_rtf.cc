// item_rtf.cc: an item's RTF body and the format words of an RTF header.
#include "platform/outlook/item_rtf.h"

#include "platform/mapi/compressed_rtf.h"
#include "platform/outlook/rtf_body.h"

namespace vantry::outlook {
namespace {

constexpr std::string_view kFromText = "\\fromtext ";

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string RtfForBody(std::u16string_view text, OlBodyFormat format) {
  if (format == olFormatHTML) return EncapsulateHtml(u"", text);
  std::string rtf = EncapsulateText(text);
  if (format == olFormatRichText) {
    // The same RTF without the word that says it came from plain text.
    if (const std::size_t at = rtf.find(kFromText); at != std::string::npos) {
      rtf.erase(at, kFromText.size());
    }
  }
  return rtf;
}

std::shared_ptr<const std::string> MadeRtfBody(std::u16string_view text,
                                               const std::optional<std::u16string>& html) {
  if (html) return std::make_shared<const std::string>(EncapsulateHtml(*html, text));
  std::string rtf = EncapsulateText(text);
  if (rtf.size() > mapi::kMaxRtfRawSize) return nullptr;
  return std::make_shared<const std::string>(std::move(rtf));
}

OlBodyFormat BodyFormatOfMessage(const MailMessage& message) {
  if (!message.rtf_compressed.empty()) return BodyFormatOfCompressedRtf(message.rtf_compressed);
  return message.html ? olFormatHTML : olFormatPlain;
}

OlBodyFormat BodyFormatOfRtf(std::string_view rtf) {
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] != '\\') continue;
    std::size_t end = i + 1;
    while (end < rtf.size() && IsLetter(rtf[end])) ++end;
    const std::string_view word = rtf.substr(i + 1, end - i - 1);
    if (word.empty()) {
      ++i;  // a control symbol such as \\ or \{: its character is not a word
      continue;
    }
    if (word == "fromhtml") return olFormatHTML;
    if (word == "fromtext") return olFormatPlain;
    if (word == "par" || word == "pard") break;  // the header is over
    i = end - 1;
  }
  return olFormatRichText;
}

OlBodyFormat BodyFormatOfCompressedRtf(std::string_view compressed) {
  if (compressed.empty()) return olFormatPlain;
  const mapi::DecompressedRtf rtf = mapi::DecompressRtf(compressed);
  if (rtf.Error != mapi::CompressedRtfError::None) return olFormatPlain;
  return BodyFormatOfRtf(rtf.Rtf);
}

}  // namespace vantry::outlook
