// The colouring operations of QuoteSettings: every paragraph of a rich edit
// document gets the display style of its quoting level.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_document.h"
#include "platform/com/bstr.h"
#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/hresult_error.h"
#include "platform/richedit/richedit.h"
#include "platform/richedit/tom.h"
#include "platform/text/string_convert.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"
#include "quote/header_reformatter.h"
#include "quote/quote_prefix.h"
#include "settings/quote_settings.h"

namespace vantry::settings {

ElementStyle& QuoteSettings::StyleForLine(std::u16string_view text) {
  const quote::QuotePrefix prefix = quote::FindQuotePrefix(text, *this);
  return Style(ElementForLevel(prefix.Level));
}

namespace {

// Colours the paragraphs of one walk. One duplicate font serves every
// paragraph: reset to undefined, it carries only the style's properties, so
// SetFont leaves the others as they are, just as a fresh duplicate of the
// range's font whose style properties were set would. Each style's font
// name is made once, and the text buffer keeps its storage.
class ParagraphColourer {
 public:
  explicit ParagraphColourer(QuoteSettings& settings) : settings_(settings) {}

  // Colours the paragraph range covers; text is its text when the caller
  // has just read it, else nullptr, and prefix the quote prefix of that text
  // when the caller has found it with the settings' quoting symbols and
  // MaxPrefix, else nullptr. Raises HResultError.
  void Colour(ITextRange* range, const std::u16string* text,
              const quote::QuotePrefix* prefix = nullptr) {
    if (text == nullptr) {
      ComBstr read;
      ThrowIfFailed(range->GetText(read.ReleaseAndGetAddressOf()));
      text_.assign(read.View());
      text = &text_;
      prefix = nullptr;
    }
    if (!font_) {
      ComPtr<ITextFont> attached;
      ThrowIfFailed(range->GetFont(attached.GetAddressOf()));
      if (!attached) throw HResultError(E_POINTER);
      ThrowIfFailed(attached->GetDuplicate(font_.GetAddressOf()));
      if (!font_) throw HResultError(E_POINTER);
    }
    ThrowIfFailed(font_->Reset(tomUndefined));

    const ElementStyle& style =
        StyleForLevel(prefix != nullptr ? prefix->Level
                                        : quote::FindQuotePrefix(*text, settings_).Level);
    if (!settings_.KeepDefaultFont) {
      ThrowIfFailed(font_->SetName(FontName(style)));
      ThrowIfFailed(font_->SetSize(style.FontSize));
    }
    ThrowIfFailed(font_->SetForeColor(static_cast<LONG>(style.ForeColor)));
    ThrowIfFailed(range->SetFont(font_.Get()));
  }

 private:
  // The style QuoteSettings::StyleForLine answers for a line of this
  // quoting level, each level's looked up once per walk (the settings may
  // change between walks; Styles is a map, so the references stay valid
  // while it only grows).
  const ElementStyle& StyleForLevel(std::int32_t level) {
    for (const auto& [known, style] : styles_) {
      if (known == level) return *style;
    }
    ElementStyle& style = settings_.Style(settings_.ElementForLevel(level));
    styles_.emplace_back(level, &style);
    return style;
  }

  BSTR FontName(const ElementStyle& style) {
    for (const auto& [known, name] : names_) {
      if (known == &style) return name.Get();
    }
    names_.emplace_back(&style, ComBstr(text::AnsiToUtf16(style.FontName)));
    return names_.back().second.Get();
  }

  QuoteSettings& settings_;
  ComPtr<ITextFont> font_;
  std::vector<std::pair<const ElementStyle*, ComBstr>> names_;
  std::vector<std::pair<std::int32_t, const ElementStyle*>> styles_;
  std::u16string text_;
};

}  // namespace

HRESULT QuoteSettings::ColourParagraph(ITextRange* range) {
  return ComBoundary([&] { ParagraphColourer(*this).Colour(range, nullptr); });
}

HRESULT QuoteSettings::ColourDocument(ITextDocument* document) {
  return ComBoundary([&] {
    ComPtr<ITextRange> range;
    ThrowIfFailed(document->Range(0, 0, range.GetAddressOf()));
    if (!range) throw HResultError(E_POINTER);
    quote::HeaderReformatter header(HeaderFormat, *this, MaxPrefix);
    ParagraphColourer colourer(*this);
    for (;;) {
      ThrowIfFailed(range->EndOf(tomParagraph, tomExtend, nullptr));
      const std::u16string* text = nullptr;
      const quote::QuotePrefix* prefix = nullptr;
      if (ReformatOutlookHeader != 0) {
        ThrowIfFailed(header.ReformatHeaderParagraph(range.Get()));
        text = header.UnchangedText();
        // The reformatter copied QuotingSymbols and was given MaxPrefix.
        if (text != nullptr) prefix = &header.UnchangedPrefix();
      }
      colourer.Colour(range.Get(), text, prefix);
      LONG moved = 0;
      ThrowIfFailed(range->Move(tomParagraph, 1, &moved));
      if (moved < 1) return S_OK;
      LONG start = 0;
      ThrowIfFailed(range->GetStart(&start));
      ThrowIfFailed(range->SetEnd(start + 1));
    }
  });
}

void QuoteSettings::ColourEditorWindow(HWND window) {
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  const LRESULT modified = SendMessageA(window, EM_GETMODIFY, 0, 0);
  SendMessageA(window, EM_SETREADONLY, 0, 0);

  const ComPtr<ITextDocument> document = editor::EditorDocument(window);
  if (document) {
    LONG count = 0;
    document->Freeze(&count);
    ColourDocument(document.Get());  // its result is not examined
    document->Unfreeze(&count);
  }

  SendMessageA(window, EM_SETMODIFY, 0, 0);
  SendMessageA(window, EM_EMPTYUNDOBUFFER, 0, 0);
  SendMessageA(window, EM_SETREADONLY, (style & ES_READONLY) != 0 ? 1 : 0, 0);
  SendMessageA(window, EM_SETMODIFY, modified, 0);
}

}  // namespace vantry::settings
