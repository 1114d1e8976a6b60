#include "quote/attribution.h"

#include <string_view>

#include "quote/quote_prefix.h"

namespace vantry::quote {
namespace {

constexpr char16_t kPlaceholderMark = u'%';

bool IsKeyLetter(char16_t c) {
  // Field names of other scripts ("Von", "差出人", "Envoyé") are keys too.
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80;
}

// The brackets and quotes that drop out around a missing field.
constexpr std::u16string_view kOpening = u"<([{\"'";
constexpr std::u16string_view kClosing = u">)]}\"'";

// The closing bracket of an opening one, or 0.
char16_t ClosingBracket(char16_t c) {
  const std::size_t at = kOpening.find(c);
  return at == std::u16string_view::npos ? 0 : kClosing[at];
}

bool IsBlankText(std::u16string_view text) {
  for (char16_t c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

void TrimTrailingBlanks(std::u16string& text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
}

}  // namespace

bool IsPlaceholderKey(std::u16string_view key) {
  if (key.empty() || !IsKeyLetter(key.front()) || IsBlank(key.back())) return false;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const char16_t c = key[i];
    if (IsKeyLetter(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u':') continue;
    if (c == u' ' && key[i - 1] != u' ') continue;
    return false;
  }
  return true;
}

// One pass over the format from left to right: at each "%", the text up to
// the next "%" is looked up among the fields. A missing field's placeholder
// is left out; when what the result holds so far is only blanks, the blanks
// after it go too, and when blanks stand on both sides of it, those before
// it go.
std::u16string FillAttribution(std::u16string_view format,
                               const std::map<std::u16string, std::u16string>& fields) {
  std::u16string result;
  result.reserve(format.size());
  std::u16string key;
  bool skip_blanks = false;  // the blanks after a placeholder left out at the start
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] == kPlaceholderMark) {
      const std::size_t close = format.find(kPlaceholderMark, i + 1);
      if (close != std::u16string_view::npos) {
        key.assign(format.substr(i + 1, close - i - 1));
        const auto field = fields.find(key);
        if (field != fields.end() && !IsBlankText(field->second)) {
          result += field->second;
          skip_blanks = false;
          i = close + 1;
          continue;
        }
        if (IsPlaceholderKey(key)) {
          i = close + 1;
          if (!result.empty() && ClosingBracket(result.back()) != 0 && i < format.size() &&
              format[i] == ClosingBracket(result.back())) {
            result.pop_back();
            ++i;
          }
          if (IsBlankText(result)) {
            result.clear();
            skip_blanks = true;
          } else if (IsBlank(result.back()) && (i == format.size() || IsBlank(format[i]))) {
            TrimTrailingBlanks(result);
          }
          continue;
        }
      }
    }
    if (skip_blanks && IsBlank(format[i])) {
      ++i;
      continue;
    }
    skip_blanks = false;
    result += format[i++];
  }
  return result;
}

}  // namespace vantry::quote
