// QuoteSettings::Load and QuoteSettings::Save: the record to and from the
// current user's registry (layout in settings_store.h).
#include "settings/settings_store.h"

#include <cmath>
#include <limits>
#include <new>

#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "settings/element_names.h"
#include "settings/quote_settings.h"
#include "settings/registry_values.h"

namespace vantry::settings {
namespace {

void LoadString(HKEY key, const char* name, std::string& field) {
  if (auto text = ReadStringValue(key, name)) field = std::move(*text);
}

void LoadTemplate(HKEY key, const char* name, std::optional<std::u16string>& field) {
  if (auto text = ReadStringValue(key, name)) field = text::AnsiToUtf16(*text);
}

void LoadFlag(HKEY key, const char* name, bool& field) {
  if (auto value = ReadDwordValue(key, name)) field = *value != 0;
}

void LoadNumber(HKEY key, const char* name, std::int32_t& field) {
  if (auto value = ReadDwordValue(key, name)) field = static_cast<std::int32_t>(*value);
}

void LoadStyle(HKEY key, ElementStyle& style) {
  if (auto name = ReadBoundedStringValue(key, kFontNameValue, kFontNameBufferBytes)) {
    style.FontName = std::move(*name);
  }
  if (auto size = ReadDwordValue(key, kFontSizeValue)) style.FontSize = static_cast<float>(*size);
  if (auto colour = ReadDwordValue(key, kForeColorValue)) style.ForeColor = *colour;
}

// Whole points, toward zero. A size that is not a number or is negative
// stores as 0 and one beyond the DWORD range as its maximum, where a plain
// conversion would be undefined.
DWORD StoredFontSize(float size) {
  if (!(size > 0)) return 0;
  if (size >= static_cast<float>(std::numeric_limits<DWORD>::max())) {
    return std::numeric_limits<DWORD>::max();
  }
  return static_cast<DWORD>(std::trunc(size));
}

std::string TemplateText(const std::optional<std::u16string>& field) {
  return field ? text::Utf16ToAnsi(*field) : std::string();
}

}  // namespace

void QuoteSettings::Load() {
  try {
    if (RegistryKeyHandle key = RegistryKeyHandle::Open(HKEY_CURRENT_USER, kSettingsKeyPath)) {
      LoadString(key.get(), kQuotingSymbolsValue, QuotingSymbols);
      LoadString(key.get(), kHeaderFormatValue, HeaderFormat);
      LoadFlag(key.get(), kSqueezeSpacesValue, SqueezeSpaces);
      LoadNumber(key.get(), kTextWrapValue, TextWrap);
      LoadNumber(key.get(), kMaxPrefixValue, MaxPrefix);
      LoadNumber(key.get(), kPrefixReformatValue, PrefixReformat);
      LoadNumber(key.get(), kRefillParagraphsValue, RefillParagraphs);
      LoadFlag(key.get(), kKeepDefaultFontValue, KeepDefaultFont);
      LoadNumber(key.get(), kHighQuotingLevelValue, HighQuotingLevel);
      if (auto value = ReadDwordValue(key.get(), kReformatOutlookHeaderValue)) {
        ReformatOutlookHeader = *value != 0 ? 1 : 0;
      }
      LoadTemplate(key.get(), kTemplateNewValue, TemplateNew);
      LoadTemplate(key.get(), kTemplateReplyValue, TemplateReply);
      LoadTemplate(key.get(), kTemplateForwardValue, TemplateForward);
    }
    for (const std::string& element : ElementNames()) {
      RegistryKeyHandle subkey =
          RegistryKeyHandle::Open(HKEY_CURRENT_USER, kSettingsKeyPath + element);
      if (subkey) LoadStyle(subkey.get(), Style(element));
    }
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
}

void QuoteSettings::Save() const {
  try {
    if (RegistryKeyHandle key = RegistryKeyHandle::Create(HKEY_CURRENT_USER, kSettingsKeyPath)) {
      WriteStringValue(key.get(), kQuotingSymbolsValue, QuotingSymbols);
      WriteDwordValue(key.get(), kSqueezeSpacesValue, SqueezeSpaces ? 1 : 0);
      WriteDwordValue(key.get(), kTextWrapValue, static_cast<DWORD>(TextWrap));
      WriteDwordValue(key.get(), kMaxPrefixValue, static_cast<DWORD>(MaxPrefix));
      WriteDwordValue(key.get(), kPrefixReformatValue, static_cast<DWORD>(PrefixReformat));
      WriteDwordValue(key.get(), kRefillParagraphsValue, static_cast<DWORD>(RefillParagraphs));
      WriteDwordValue(key.get(), kKeepDefaultFontValue, KeepDefaultFont ? 1 : 0);
      WriteDwordValue(key.get(), kHighQuotingLevelValue, static_cast<DWORD>(HighQuotingLevel));
      WriteDwordValue(key.get(), kReformatOutlookHeaderValue, ReformatOutlookHeader != 0 ? 1 : 0);
      WriteStringValue(key.get(), kHeaderFormatValue, HeaderFormat);
      WriteStringValue(key.get(), kTemplateNewValue, TemplateText(TemplateNew));
      WriteStringValue(key.get(), kTemplateReplyValue, TemplateText(TemplateReply));
      WriteStringValue(key.get(), kTemplateForwardValue, TemplateText(TemplateForward));
    }
    for (const std::string& element : ElementNames()) {
      RegistryKeyHandle subkey =
          RegistryKeyHandle::Create(HKEY_CURRENT_USER, kSettingsKeyPath + element);
      if (!subkey) continue;
      auto it = Styles.find(element);
      const ElementStyle style = it != Styles.end() ? it->second : DefaultElementStyle();
      WriteStringValue(subkey.get(), kFontNameValue, style.FontName);
      WriteDwordValue(subkey.get(), kFontSizeValue, StoredFontSize(style.FontSize));
      WriteDwordValue(subkey.get(), kForeColorValue, style.ForeColor);
    }
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
}

}  // namespace vantry::settings
