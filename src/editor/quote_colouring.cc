// The colouring operations of QuoteSettings: every paragraph of a rich edit
// document gets the display style of its quoting level.
#include <new>

#include "platform/com/bstr.h"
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

HRESULT QuoteSettings::ColourParagraph(ITextRange* range) {
  try {
    BSTR text = nullptr;
    ThrowIfFailed(range->GetText(&text));
    const std::u16string line(text != nullptr ? std::u16string_view(text, SysStringLen(text))
                                              : std::u16string_view());
    SysFreeString(text);
    ComPtr<ITextFont> font;
    ThrowIfFailed(range->GetFont(font.GetAddressOf()));
    ComPtr<ITextFont> duplicate;
    ThrowIfFailed(font->GetDuplicate(duplicate.GetAddressOf()));

    const ElementStyle& style = StyleForLine(line);
    if (!KeepDefaultFont) {
      const std::u16string name = text::AnsiToUtf16(style.FontName);
      BSTR font_name = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
      if (font_name == nullptr) return E_OUTOFMEMORY;
      const HRESULT hr = duplicate->SetName(font_name);
      SysFreeString(font_name);
      ThrowIfFailed(hr);
      ThrowIfFailed(duplicate->SetSize(style.FontSize));
    }
    ThrowIfFailed(duplicate->SetForeColor(static_cast<LONG>(style.ForeColor)));
    return range->SetFont(duplicate.Get());
  } catch (const HResultError& e) {
    return e.hr();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT QuoteSettings::ColourDocument(ITextDocument* document) {
  try {
    ComPtr<ITextRange> range;
    ThrowIfFailed(document->Range(0, 0, range.GetAddressOf()));
    quote::HeaderReformatter header(HeaderFormat, *this, MaxPrefix);
    for (;;) {
      ThrowIfFailed(range->EndOf(tomParagraph, tomExtend, nullptr));
      if (ReformatOutlookHeader != 0) ThrowIfFailed(header.ReformatHeaderParagraph(range.Get()));
      ThrowIfFailed(ColourParagraph(range.Get()));
      LONG moved = 0;
      ThrowIfFailed(range->Move(tomParagraph, 1, &moved));
      if (moved < 1) return S_OK;
      LONG start = 0;
      ThrowIfFailed(range->GetStart(&start));
      ThrowIfFailed(range->SetEnd(start + 1));
    }
  } catch (const HResultError& e) {
    return e.hr();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

void QuoteSettings::ColourEditorWindow(HWND window) {
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  const LRESULT modified = SendMessageA(window, EM_GETMODIFY, 0, 0);
  SendMessageA(window, EM_SETREADONLY, 0, 0);

  ComPtr<IRichEditOle> ole;
  SendMessageA(window, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
  ComPtr<ITextDocument> document;
  if (ole) ole.As(&document);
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
