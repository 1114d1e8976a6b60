#include "platform/outlook/mail_text.h"

#include <ctime>

#include "platform/com/variant_time.h"
#include "platform/text/utf8.h"

namespace vantry::outlook {

std::u16string TextFromUtf8(std::string_view utf8) {
  std::u16string text;
  text.reserve(utf8.size());
  (void)text::DecodeUtf8(utf8, text, /*replace=*/true);
  // A NUL would end the text for every C string the item's text meets (a
  // BSTR read with its terminator, the editor): it shows as U+FFFD, as
  // vantry colour shows it.
  for (char16_t& c : text) {
    if (c == u'\0') c = u'\uFFFD';
  }
  return text;
}

std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 32);
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    out.append(text.substr(start, i - start));
    out += u"\r\n";
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  out.append(text.substr(start));
  return out;
}

std::optional<double> LocalDateFromUnixTime(std::int64_t seconds) {
  // Beyond these the year leaves the range of a DATE (and of struct tm).
  constexpr std::int64_t kEarliest = -59011459200;  // 0100-01-01
  constexpr std::int64_t kLatest = 253402300799;    // 9999-12-31 23:59:59
  if (seconds < kEarliest || seconds > kLatest) return std::nullopt;
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return std::nullopt;
  SYSTEMTIME fields{};
  fields.wYear = static_cast<WORD>(local.tm_year + 1900);
  fields.wMonth = static_cast<WORD>(local.tm_mon + 1);
  fields.wDay = static_cast<WORD>(local.tm_mday);
  fields.wHour = static_cast<WORD>(local.tm_hour);
  fields.wMinute = static_cast<WORD>(local.tm_min);
  fields.wSecond = static_cast<WORD>(local.tm_sec);
  double date = 0;
  if (!SystemTimeToVariantTime(&fields, &date)) return std::nullopt;
  return date;
}

}  // namespace vantry::outlook
