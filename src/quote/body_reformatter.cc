#include "quote/body_reformatter.h"

#include <new>

#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "quote/line_passes.h"
#include "quote/refill_rewrite.h"

namespace vantry::quote {

BodyReformatter::BodyReformatter(ReplyAction action, std::int32_t style_code,
                                 std::string prefix_text,
                                 const settings::QuoteSettings& settings)
    : action_(action),
      style_code_(style_code),
      prefix_text_(std::move(prefix_text)),
      settings_(&settings) {}

std::u16string BodyReformatter::ReformatBody(std::u16string_view body) const {
  if (style_code_ == kStyleNoOriginal || style_code_ == kStyleAttachOriginal) return {};
  if (settings_->RefillParagraphs != 0) {
    std::u16string result;
    // Room for the body plus the prefix text on a line every 40 characters.
    result.reserve(body.size() + (body.size() / 40 + 1) * (prefix_text_.size() + 2));
    RefillRewrite rewrite(*this);
    rewrite.Add(body, result);
    rewrite.Finish(result);
    return result;
  }
  try {
    std::u16string result;
    if (body.empty()) return result;
    const settings::QuoteSettings& settings = *settings_;
    const std::u16string prefix_text = text::AnsiToUtf16(prefix_text_);
    // Room for the body plus the prefix text on a typical line every 40
    // characters; wrapping rarely adds more.
    result.reserve(body.size() + (body.size() / 40 + 1) * (prefix_text.size() + 2));
    std::u16string working;
    std::size_t start = 0;
    while (start < body.size()) {
      // A line runs up to the next line feed; a text that ends with a line
      // feed has no empty line after it.
      const std::size_t feed = body.find(u'\n', start);
      const std::size_t end = feed == std::u16string_view::npos ? body.size() : feed;
      const bool bare_feed = feed != std::u16string_view::npos &&
                             (end == start || body[end - 1] != u'\r');
      working.assign(prefix_text);
      working.append(body.substr(start, end - start));
      if (bare_feed) working.push_back(u'\n');

      if (settings.SqueezeSpaces) SqueezePrefix(working, settings);
      if (settings.PrefixReformat == settings::QuoteSettings::Front) {
        ReorderPrefix(working, settings);
      } else if (settings.PrefixReformat == settings::QuoteSettings::Remove) {
        StripPrefixLetters(working, settings);
      }
      if (!WrapLine(working, settings.TextWrap, settings, result,
                    kMaxLineGrowth * (working.size() + 1))) {
        throw LineGrowthError();
      }
      start = end + 1;
    }
    return result;
  } catch (const std::bad_alloc&) {
    // A line that cannot be appended is not left out: the whole rewrite fails,
    // so the caller keeps the body it had.
    throw HResultError(E_OUTOFMEMORY);
  }
}

}  // namespace vantry::quote
