#include "settings/quote_settings.h"

#include <array>
#include <new>

#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "resources/string_table.h"
#include "settings/element_names.h"

namespace vantry::settings {
namespace {

constexpr const char* kDefaultQuotingSymbols = ">:|";
constexpr const char* kDefaultFontName = "Courier New";
constexpr float kDefaultFontSize = 10.0f;

// Colours of the seven elements, in ElementNames order.
constexpr std::array<COLORREF, 7> kDefaultColours = {
    RGB(0, 0, 0),       RGB(0, 0, 255),     RGB(0, 147, 0),     RGB(123, 123, 192),
    RGB(60, 179, 113),  RGB(125, 158, 192), RGB(104, 131, 139),
};

}  // namespace

ElementStyle DefaultElementStyle() { return ElementStyle{kDefaultFontName, kDefaultFontSize, 0}; }

QuoteSettings::QuoteSettings() {
  try {
    BuildElementNames();
    SetDefaults();
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
  // The stored values complete construction; without any, the defaults stay.
  Load();
}

void QuoteSettings::SetDefaults() {
  using resources::StringTableText;
  QuotingSymbols.clear();
  HeaderFormat.clear();
  Styles.clear();
  TemplateNew.reset();
  TemplateReply.reset();
  TemplateForward.reset();

  QuotingSymbols = kDefaultQuotingSymbols;
  SqueezeSpaces = true;
  TextWrap = 76;
  MaxPrefix = 3;
  PrefixReformat = Front;
  RefillParagraphs = 0;
  ReformatOutlookHeader = 1;
  HeaderFormat = text::Utf16ToAnsi(StringTableText(resources::IDS_HEADER_FORMAT));
  KeepDefaultFont = true;

  const std::vector<std::string>& names = ElementNames();
  for (std::size_t i = 0; i < names.size() && i < kDefaultColours.size(); ++i) {
    Styles[names[i]] = ElementStyle{kDefaultFontName, kDefaultFontSize, kDefaultColours[i]};
  }

  HighQuotingLevel = 1;
  TemplateNew = std::u16string(StringTableText(resources::IDS_TEMPLATE_NEW));
  TemplateReply = std::u16string(StringTableText(resources::IDS_TEMPLATE_REPLY));
  TemplateForward = std::u16string(StringTableText(resources::IDS_TEMPLATE_FORWARD));
  OutlookVersion = settings::OutlookVersion{};
}

ElementStyle& QuoteSettings::Style(const std::string& element) {
  auto [it, inserted] = Styles.try_emplace(element, DefaultElementStyle());
  return it->second;
}

const std::string& QuoteSettings::ElementForLevel(std::int32_t level) const {
  const std::vector<std::string>& names = ElementNames();
  if (level <= kLastLevelElement) return names[level < 0 ? 0 : level];
  if (HighQuotingLevel == 0) return names[kLastLevelElement];
  return names[level % 2 == 1 ? kLastLevelElement - 1 : kLastLevelElement];
}

}  // namespace vantry::settings
