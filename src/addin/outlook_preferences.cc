#include "addin/outlook_preferences.h"

#include <cstdio>
#include <limits>
#include <new>
#include <optional>

#include "platform/com/hresult_error.h"
#include "settings/registry_values.h"

namespace vantry::addin {
namespace {

using settings::RegistryKeyHandle;

constexpr std::size_t kVersionParts = 4;
constexpr const char* kIndentPrefixText = "  ";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// A part of the version text as a signed 32-bit decimal, blanks around it
// allowed, as VarI4FromStr reads such text; nullopt when it is not one.
// (A part never holds a full stop, so fractions do not arise.)
std::optional<std::int32_t> PartToInt32(std::u16string_view part) {
  while (!part.empty() && IsBlank(part.front())) part.remove_prefix(1);
  while (!part.empty() && IsBlank(part.back())) part.remove_suffix(1);
  bool negative = false;
  if (!part.empty() && (part.front() == u'-' || part.front() == u'+')) {
    negative = part.front() == u'-';
    part.remove_prefix(1);
  }
  if (part.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char16_t c : part) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string PreferencesKeyPath(const settings::OutlookVersion& version) {
  char path[96];
  std::snprintf(path, sizeof path, kOutlookPreferencesKeyFormat,
                static_cast<std::int32_t>(version.Major), static_cast<std::int32_t>(version.Minor));
  return path;
}

// Outlook's style code: at most 4 bytes of the value, whatever its type; a
// shorter value replaces only the low bytes of the default.
std::int32_t ReadStyleCode(HKEY key, const char* name) {
  std::int32_t code = kStylePrefixEachLine;
  DWORD size = sizeof code;
  if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(&code), &size) !=
      ERROR_SUCCESS) {
    return kStylePrefixEachLine;
  }
  return code;
}

}  // namespace

void ParseOutlookVersion(std::u16string_view text, settings::OutlookVersion& version) {
  std::u16string copy;
  try {
    copy.assign(text);
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
  std::uint32_t* const fields[kVersionParts] = {&version.Major, &version.Minor, &version.Build,
                                                &version.Revision};
  std::size_t n = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < copy.size() && n < kVersionParts; ++i) {
    if (copy[i] != u'.') continue;
    if (auto number = PartToInt32(std::u16string_view(copy).substr(start, i - start))) {
      *fields[n] = static_cast<std::uint32_t>(*number);
    }
    ++n;
    start = i + 1;
  }
}

quote::BodyReformatter ReadReplyPreferences(quote::ReplyAction action,
                                            const settings::OutlookVersion& version,
                                            const settings::QuoteSettings& settings) {
  std::int32_t style_code = kStylePrefixEachLine;
  std::string prefix_text = kDefaultPrefixText;
  try {
    if (RegistryKeyHandle key =
            RegistryKeyHandle::Open(HKEY_CURRENT_USER, PreferencesKeyPath(version))) {
      style_code = ReadStyleCode(key.get(), action == quote::ReplyAction::Forward
                                                ? kForwardStyleValue
                                                : kReplyStyleValue);
      if (style_code == kStyleNoPrefix) {
        prefix_text.clear();
      } else if (style_code == kStyleIndent) {
        prefix_text = kIndentPrefixText;
      } else if (style_code == kStylePrefixEachLine) {
        if (auto text = settings::ReadBoundedStringValue(key.get(), kPrefixTextValue,
                                                         kPrefixTextBufferBytes)) {
          prefix_text = std::move(*text);
        }
      }
    }
    return quote::BodyReformatter(action, style_code, std::move(prefix_text), settings);
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
}

}  // namespace vantry::addin
