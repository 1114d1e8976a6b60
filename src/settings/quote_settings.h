// quote_settings.h: QuoteSettings, the one record of everything the user can
// set, with the style of each display element and Outlook's version.
//
// The add-in object makes the one record and holds it as a
// std::shared_ptr<QuoteSettings>; the objects that may outlive it (explorer
// wrappers, inspector hooks, the options page and its dialogs) hold shares of
// it, so none ever reads a freed record. A new record holds the defaults:
//
//   QuoteSettings settings;
//   settings.QuotingSymbols == ">:|";  settings.TextWrap == 76;
//   settings.Style("Quoting Level2").ForeColor == RGB(0, 147, 0);
//   settings.ElementForLevel(8) == "Quoting Level6";   // cycling the last two
//
// The registry persistence of the record lives beside it (settings_store.h
// for the registry names); its colouring operations, which work on rich edit
// documents, are defined with the editor integration (editor/quote_colouring.cc).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/windef.h"
#include "platform/com/hresult.h"
#include "settings/element_style.h"
#include "settings/outlook_version.h"

struct ITextRange;
struct ITextDocument;

namespace vantry::settings {

class QuoteSettings {
 public:
  // Values of PrefixReformat.
  enum PrefixReformatMode : std::int32_t { Front = 0, Remove = 1, Keep = 2 };

  // Defaults for every field, then the user's stored values (Load); fills
  // ElementNames on the first construction. Raises HResultError(E_OUTOFMEMORY)
  // when a string cannot be allocated.
  QuoteSettings();

  // Registry persistence under HKEY_CURRENT_USER, key "Software\\Bellmoor\\Vantry"
  // (settings_store.cc). Load takes every stored value of an accepted type and
  // leaves the other fields as they are; Save writes every field and every
  // element's style. Registry failures are silent; only E_OUTOFMEMORY is
  // raised.
  void Load();
  void Save() const;

  // Sets every field back to its default (OutlookVersion included).
  void SetDefaults();

  // The style of an element. A name that has no entry yet is added with
  // "Courier New", 10 points and black, and that entry is returned from then on.
  ElementStyle& Style(const std::string& element);

  // The element whose style a line of the given quoting level takes: levels 0
  // to 6 their own element; deeper levels "Quoting Level6" when
  // HighQuotingLevel is 0, otherwise "Quoting Level5" for odd and
  // "Quoting Level6" for even levels.
  [[nodiscard]] const std::string& ElementForLevel(std::int32_t level) const;

  // Colouring. The style of a paragraph's text, by its quoting level.
  ElementStyle& StyleForLine(std::u16string_view text);
  // Gives the paragraph that `range` covers the style of its level: the
  // colour always, font name and size unless KeepDefaultFont.
  HRESULT ColourParagraph(ITextRange* range);
  // Colours every paragraph of the document, replacing Outlook's header
  // block first when ReformatOutlookHeader is set. Stops at the first failure
  // and returns it; the paragraphs before stay coloured.
  HRESULT ColourDocument(ITextDocument* document);
  // Colours a rich edit control in place, leaving no undo step and its
  // read-only state and modified flag as they were.
  void ColourEditorWindow(HWND window);

  std::string QuotingSymbols;
  bool SqueezeSpaces = true;
  std::int32_t TextWrap = 76;
  std::int32_t MaxPrefix = 3;
  std::int32_t PrefixReformat = Front;
  // 0: wrap each line on its own; otherwise refill quoted paragraphs
  // (quote/paragraph_refill.h).
  std::int32_t RefillParagraphs = 0;
  std::int32_t ReformatOutlookHeader = 1;
  std::string HeaderFormat;
  std::map<std::string, ElementStyle> Styles;
  bool KeepDefaultFont = true;
  std::int32_t HighQuotingLevel = 1;
  std::optional<std::u16string> TemplateNew;
  std::optional<std::u16string> TemplateReply;
  std::optional<std::u16string> TemplateForward;
  // Filled at connection, never loaded or saved.
  settings::OutlookVersion OutlookVersion;
};

// The style a name gets when Styles has no entry for it.
ElementStyle DefaultElementStyle();

}  // namespace vantry::settings
