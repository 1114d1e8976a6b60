#include "editor/word_colouring.h"

#include <algorithm>
#include <new>

#include "editor/editor_document.h"
#include "module/late_bound.h"
#include "platform/base/wide_text.h"
#include "platform/com/com_bstr.h"
#include "platform/com/hresult_error.h"
#include "platform/com/variant_change_type.h"
#include "platform/richedit/richedit.h"
#include "platform/richedit/tom.h"
#include "platform/text/string_convert.h"
#include "platform/window/window.h"

namespace vantry::editor {

using module::FloatArgument;
using module::LateGet;
using module::LateLong;
using module::LateObject;
using module::LatePut;
using module::LateText;
using module::LongArgument;
using module::StringArgument;

namespace {

constexpr char16_t kParagraphMark = u'\r';
// The font sizes Word takes, in points; a style's size outside them (the
// settings allow any) is brought to the nearest.
constexpr float kSmallestWordSize = 1;
constexpr float kLargestWordSize = 1638;

float WordSize(float size) { return std::clamp(size, kSmallestWordSize, kLargestWordSize); }

std::u16string StoryOf(ITextDocument* document) {
  ComPtr<ITextRange> range;
  ThrowIfFailed(document->Range(0, 0, range.GetAddressOf()));
  if (!range) throw HResultError(E_POINTER);
  ThrowIfFailed(range->EndOf(tomStory, tomExtend, nullptr));
  ComBstr text;
  ThrowIfFailed(range->GetText(text.ReleaseAndGetAddressOf()));
  return std::u16string(text.View());
}

// The story with Outlook's header blocks replaced, as ColourDocument
// replaces them in a rich edit control; the story unchanged when the
// control does not hold it exactly as given.
std::u16string ReformattedHeaders(std::u16string_view story, settings::QuoteSettings& settings) {
  const std::u16string unchanged(story);
  try {
    const HiddenEditor hidden;
    if (hidden.hwnd() == nullptr) return unchanged;
    const ComPtr<ITextDocument> copy = EditorDocument(hidden.hwnd());
    if (!copy) return unchanged;
    ComPtr<ITextRange> start;
    ThrowIfFailed(copy->Range(0, 0, start.GetAddressOf()));
    if (!start) return unchanged;
    // The control keeps a final paragraph mark of its own.
    ComBstr text(story.substr(0, story.size() - 1));
    ThrowIfFailed(start->SetText(text.Get()));
    if (StoryOf(copy.Get()) != story) return unchanged;
    if (FAILED(settings.ColourDocument(copy.Get()))) return unchanged;
    return StoryOf(copy.Get());
  } catch (const HResultError&) {
    return unchanged;
  }
}

bool SameStyle(IDispatch* font, const settings::ElementStyle& style, bool keep_font) {
  if (LateLong(font, u"Color") != static_cast<LONG>(style.ForeColor)) return false;
  if (keep_font) return true;
  ComVariant size;
  LateGet(font, u"Size", size.Get());
  ThrowIfFailed(VariantChangeType(size.Get(), size.Get(), 0, VT_R4));
  return V_R4(size.Get()) == WordSize(style.FontSize) &&
         LateText(font, u"Name") == text::AnsiToUtf16(style.FontName);
}

ComPtr<IDispatch> RunFont(IDispatch* document, const WordColourPlan::Run& run) {
  const ComPtr<IDispatch> range =
      LateObject(document, u"Range", {LongArgument(run.start), LongArgument(run.end)});
  const ComPtr<IDispatch> font = range ? LateObject(range.Get(), u"Font") : nullptr;
  if (!font) throw HResultError(E_POINTER);
  return font;
}

}  // namespace

WordColourPlan PlanWordColouring(std::u16string_view story, settings::QuoteSettings& settings) {
  try {
    WordColourPlan plan;
    plan.text = story.empty() || story.back() != kParagraphMark
                    ? std::u16string(story) + kParagraphMark
                    : std::u16string(story);
    if (settings.ReformatOutlookHeader != 0) plan.text = ReformattedHeaders(plan.text, settings);
    LONG start = 0;
    const std::u16string_view text = plan.text;
    while (start < static_cast<LONG>(text.size())) {
      const std::size_t mark = text.find(kParagraphMark, static_cast<std::size_t>(start));
      const LONG end = static_cast<LONG>(mark) + 1;
      // The paragraph as ColourParagraph reads it, its mark included.
      const settings::ElementStyle& style = settings.StyleForLine(
          text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
      if (!plan.runs.empty() && plan.runs.back().style == style) {
        plan.runs.back().end = end;
      } else {
        plan.runs.push_back({start, end, style});
      }
      start = end;
    }
    return plan;
  } catch (const std::bad_alloc&) {
    throw HResultError(E_OUTOFMEMORY);
  }
}

std::optional<WordTextEdit> TextDifference(std::u16string_view current,
                                           std::u16string_view target) {
  if (current == target) return std::nullopt;
  std::size_t prefix = 0;
  while (prefix < current.size() && prefix < target.size() && current[prefix] == target[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < current.size() - prefix && suffix < target.size() - prefix &&
         current[current.size() - 1 - suffix] == target[target.size() - 1 - suffix]) {
    ++suffix;
  }
  return WordTextEdit{static_cast<LONG>(prefix),
                      static_cast<LONG>(current.size() - prefix - suffix),
                      static_cast<LONG>(target.size() - prefix - suffix)};
}

std::optional<WordTextEdit> ApplyWordText(IDispatch* document, std::u16string_view current,
                                          std::u16string_view target) {
  const std::optional<WordTextEdit> difference = TextDifference(current, target);
  if (!difference) return std::nullopt;
  const WordTextEdit& edit = *difference;
  const ComPtr<IDispatch> range = LateObject(
      document, u"Range", {LongArgument(edit.start), LongArgument(edit.start + edit.removed)});
  if (!range) throw HResultError(E_POINTER);
  ComBstr text(
      target.substr(static_cast<std::size_t>(edit.start), static_cast<std::size_t>(edit.inserted)));
  LatePut(range.Get(), u"Text", StringArgument(text.Get()));
  return edit;
}

bool WordFontsDiffer(IDispatch* document, const WordColourPlan& plan,
                     const settings::QuoteSettings& settings) {
  for (const WordColourPlan::Run& run : plan.runs) {
    if (!SameStyle(RunFont(document, run).Get(), run.style, settings.KeepDefaultFont)) return true;
  }
  return false;
}

void ApplyWordFonts(IDispatch* document, const WordColourPlan& plan,
                    const settings::QuoteSettings& settings) {
  for (const WordColourPlan::Run& run : plan.runs) {
    const ComPtr<IDispatch> font = RunFont(document, run);
    if (SameStyle(font.Get(), run.style, settings.KeepDefaultFont)) continue;
    LatePut(font.Get(), u"Color", LongArgument(static_cast<LONG>(run.style.ForeColor)));
    if (settings.KeepDefaultFont) continue;
    ComBstr name(text::AnsiToUtf16(run.style.FontName));
    LatePut(font.Get(), u"Name", StringArgument(name.Get()));
    LatePut(font.Get(), u"Size", FloatArgument(WordSize(run.style.FontSize)));
  }
}

}  // namespace vantry::editor
