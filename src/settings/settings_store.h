// settings_store.h: where QuoteSettings lives in the registry, and the names
// of its values. QuoteSettings::Load and QuoteSettings::Save (declared with
// the record) are defined in settings_store.cc.
//
// Under HKEY_CURRENT_USER, key kSettingsKeyPath holds the record's fields as
// values named after them (strings REG_SZ, numbers and booleans REG_DWORD,
// templates REG_SZ in the ANSI code page); each element of ElementNames has a
// subkey of its name holding FontName (REG_SZ), FontSize (REG_DWORD, whole
// points) and ForeColor (REG_DWORD).
#pragma once

#include <cstddef>

namespace vantry::settings {

// The key path as the system passes it, with its final backslash.
inline constexpr const char* kSettingsKeyPath = "Software\\Bellmoor\\Vantry\\";

// A stored FontName is taken only if it fits this buffer with its NUL.
inline constexpr std::size_t kFontNameBufferBytes = 256;

// Value names of the main key, in the order Save writes them.
inline constexpr const char* kQuotingSymbolsValue = "QuotingSymbols";
inline constexpr const char* kSqueezeSpacesValue = "SqueezeSpaces";
inline constexpr const char* kTextWrapValue = "TextWrap";
inline constexpr const char* kMaxPrefixValue = "MaxPrefix";
inline constexpr const char* kPrefixReformatValue = "PrefixReformat";
inline constexpr const char* kRefillParagraphsValue = "RefillParagraphs";
inline constexpr const char* kKeepDefaultFontValue = "KeepDefaultFont";
inline constexpr const char* kHighQuotingLevelValue = "HighQuotingLevel";
inline constexpr const char* kReformatOutlookHeaderValue = "ReformatOutlookHeader";
inline constexpr const char* kHeaderFormatValue = "HeaderFormat";
inline constexpr const char* kTemplateNewValue = "TemplateNew";
inline constexpr const char* kTemplateReplyValue = "TemplateReply";
inline constexpr const char* kTemplateForwardValue = "TemplateForward";

// Value names of an element's subkey.
inline constexpr const char* kFontNameValue = "FontName";
inline constexpr const char* kFontSizeValue = "FontSize";
inline constexpr const char* kForeColorValue = "ForeColor";

}  // namespace vantry::settings
