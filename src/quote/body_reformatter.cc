#include "quote/body_reformatter.h"

#include <new>

#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "quote/line_passes.h"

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
  try {
    std::u16string result;
    if (body.empty()) return result;
    const settings::QuoteSettings& settings = *settings_;
    const std::u16string prefix_text = text::AnsiToUtf16(prefix_text_);
    // Room for the body plus the prefix text on a typical line every 40
    // characters; wrapping rarely adds more.
    result.reserve(body.size() + (body.size() / 40 + 1) * (prefix_text.size() + 2));
    const PrefixScanner scanner(settings);
    std::u16string working;
    std::size_t start = 0;
    while (start < body.size()) {
      // A line runs up to the next line feed; a text that ends with a line
      // feed has no empty line after it.
      const std::size_t feed = body.find(u'\n', start);
      const std::size_t end = feed == std::u16string_view::npos ? body.size() : feed;
      const bool bare_feed = feed != std::u16string_view::npos &&
                             (end == start || body[end - 1] != u'\r');
      const std::u16string_view raw =
          body.substr(start, (bare_feed ? end + 1 : end) - start);

      // The prefix is found once and handed from pass to pass, found anew
      // only where a pass may have changed it otherwise. A line that no
      // pass would change is wrapped where it stands, without a copy.
      std::u16string_view line = raw;
      QuotePrefix prefix;
      if (!prefix_text.empty() || !PassesKeep(raw, prefix = scanner.Find(raw), settings)) {
        working.assign(prefix_text);
        working.append(raw);
        prefix = scanner.Find(working);
        if (settings.SqueezeSpaces) prefix = SqueezePrefix(working, prefix);
        if (prefix.Level > 0 && settings.PrefixReformat == settings::QuoteSettings::Front) {
          ReorderPrefix(working, prefix);
          prefix = scanner.Find(working);
        } else if (prefix.Level > 0 &&
                   settings.PrefixReformat == settings::QuoteSettings::Remove) {
          StripPrefixLetters(working, prefix);
          prefix = scanner.Find(working);
        }
        line = working;
      }
      if (!WrapLine(line, prefix, settings.TextWrap, result,
                    kMaxLineGrowth * (line.size() + 1))) {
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
