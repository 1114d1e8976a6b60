#include "cli/styled_runs.h"

#include "platform/com/bstr.h"
#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/hresult_error.h"
#include "platform/richedit/text_document.h"
#include "platform/richedit/tom.h"

namespace vantry::cli {
namespace {

struct Format {
  StyledRun style;   // text left empty
  bool whole = false;  // one format for the whole range
};

Format FormatOf(ITextRange* range) {
  ComPtr<ITextFont> font;
  ThrowIfFailed(range->GetFont(font.GetAddressOf()));
  ComBstr name;
  LONG colour = 0;
  Format format;
  ThrowIfFailed(font->GetName(name.ReleaseAndGetAddressOf()));
  ThrowIfFailed(font->GetSize(&format.style.font_size));
  ThrowIfFailed(font->GetForeColor(&colour));
  format.style.font_name.assign(name.View());
  format.whole = !format.style.font_name.empty() &&
                 format.style.font_size != static_cast<float>(tomUndefined) &&
                 colour != tomUndefined;
  if (colour != tomAutoColor) format.style.colour = static_cast<COLORREF>(colour);
  return format;
}

std::u16string TextOf(ITextRange* range) {
  ComBstr text;
  ThrowIfFailed(range->GetText(text.ReleaseAndGetAddressOf()));
  return std::u16string(text.View());
}

void Append(std::vector<StyledRun>& runs, std::u16string_view text, const StyledRun& style) {
  if (text.empty()) return;
  if (!runs.empty() && runs.back().SameStyle(style)) {
    runs.back().text += text;
    return;
  }
  runs.push_back(style);
  runs.back().text.assign(text);
}

}  // namespace

std::vector<StyledRun> ReadStyledRuns(ITextDocument* document) {
  std::vector<StyledRun> runs;
  // The platform's own control: its runs as its fonts report them, read
  // from its store.
  if (std::optional<richedit::RichText> content = richedit::StoryContent(document)) {
    std::u16string_view text = content->text;
    for (const richedit::RichRun& run : content->runs) {
      StyledRun style;
      style.font_name = run.format.face;
      style.font_size = static_cast<float>(run.format.twips) / 20.0f;
      if (run.format.color != tomAutoColor) style.colour = static_cast<COLORREF>(run.format.color);
      Append(runs, text.substr(0, static_cast<std::size_t>(run.length)), style);
      text.remove_prefix(static_cast<std::size_t>(run.length));
    }
    return runs;
  }
  ComPtr<ITextRange> range;
  ThrowIfFailed(document->Range(0, 0, range.GetAddressOf()));
  for (;;) {
    ThrowIfFailed(range->EndOf(tomParagraph, tomExtend, nullptr));
    LONG start = 0;
    LONG end = 0;
    ThrowIfFailed(range->GetStart(&start));
    ThrowIfFailed(range->GetEnd(&end));
    const std::u16string text = TextOf(range.Get());
    const Format format = FormatOf(range.Get());
    if (format.whole) {
      Append(runs, text, format.style);
    } else {
      // Mixed formats: character by character.
      ComPtr<ITextRange> one;
      ThrowIfFailed(range->GetDuplicate(one.GetAddressOf()));
      for (LONG at = start; at < end; ++at) {
        ThrowIfFailed(one->SetRange(at, at + 1));
        Append(runs, std::u16string_view(text).substr(static_cast<std::size_t>(at - start), 1),
               FormatOf(one.Get()).style);
      }
    }
    LONG moved = 0;
    ThrowIfFailed(range->Move(tomParagraph, 1, &moved));
    if (moved < 1) break;
    ThrowIfFailed(range->GetStart(&start));
    ThrowIfFailed(range->SetEnd(start + 1));
  }
  // The story's final paragraph mark is not part of the text.
  if (!runs.empty() && runs.back().text.back() == u'\r') {
    runs.back().text.pop_back();
    if (runs.back().text.empty()) runs.pop_back();
  }
  return runs;
}

}  // namespace vantry::cli
