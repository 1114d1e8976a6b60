#include "quote/body_reformatter.h"

#include <new>

#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "quote/line_kind.h"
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

namespace {

// One line of the body: its characters (a final CR included) and whether
// a bare line feed ended it.
struct BodyLine {
  std::u16string_view text;
  bool bare_feed = false;
};

// Cuts the line that starts at `start`; returns where the next one starts.
std::size_t NextLine(std::u16string_view body, std::size_t start, BodyLine& line) {
  // A line runs up to the next line feed; a text that ends with a line feed
  // has no empty line after it.
  const std::size_t feed = body.find(u'\n', start);
  const std::size_t end = feed == std::u16string_view::npos ? body.size() : feed;
  line.text = body.substr(start, end - start);
  line.bare_feed = feed != std::u16string_view::npos && (end == start || body[end - 1] != u'\r');
  return end + 1;
}

// The line without its final carriage return.
std::u16string_view Visible(std::u16string_view line) {
  if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
  return line;
}

// A flowed line that goes on in the next one: it ends with a space, and is
// not the signature separator.
bool IsSoftBroken(std::u16string_view line, LineKind kind) {
  const std::u16string_view visible = Visible(line);
  return !visible.empty() && visible.back() == u' ' && kind != LineKind::SignatureSeparator;
}

// The working line's quote marks as a flowed quote writes them: one ">" a
// level and a space.
void CanonicalFlowedMarks(std::u16string& working, const settings::QuoteSettings& settings) {
  const QuotePrefix prefix = FindQuotePrefix(working, settings);
  if (prefix.Level == 0) return;
  working.replace(0, prefix.End, std::u16string(static_cast<std::size_t>(prefix.Level), u'>') + u" ");
}

}  // namespace

QuotePrefix BodyReformatter::NormalisePrefix(std::u16string& working,
                                             const PrefixScanner& scanner) const {
  const settings::QuoteSettings& settings = *settings_;
  // A flowed quote has one form, whatever the settings say of blanks and
  // initials (initials moved to the front could even end the prefix: four
  // letters are more than MaxPrefix).
  if (options_.flowed) {
    CanonicalFlowedMarks(working, settings);
    return scanner.Find(working);
  }
  // The prefix is found once and handed from pass to pass, found anew only
  // where a pass may have changed it otherwise.
  QuotePrefix prefix = scanner.Find(working);
  if (settings.SqueezeSpaces) prefix = SqueezePrefix(working, prefix);
  if (prefix.Level > 0 && settings.PrefixReformat == settings::QuoteSettings::Front) {
    ReorderPrefix(working, prefix);
    prefix = scanner.Find(working);
  } else if (prefix.Level > 0 && settings.PrefixReformat == settings::QuoteSettings::Remove) {
    StripPrefixLetters(working, prefix);
    prefix = scanner.Find(working);
  }
  return prefix;
}

std::u16string BodyReformatter::ReformatBody(std::u16string_view body) const {
  if (style_code_ == kStyleNoOriginal || style_code_ == kStyleAttachOriginal) return {};
  if (refills()) {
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
    const PrefixScanner scanner(settings);
    std::u16string working;
    std::size_t start = 0;
    BodyLine line;
    const bool looks_at_lines = options_.keep_layout || options_.leave_unquoted || options_.flowed;
    while (start < body.size()) {
      start = NextLine(body, start, line);
      // The line as written is looked at only for the options; the
      // add-in's rewrite goes straight to the passes.
      QuotePrefix own;
      LineParts parts;
      LineKind kind = LineKind::Prose;
      if (looks_at_lines) {
        own = FindQuotePrefix(line.text, settings);
        if (options_.leave_unquoted && own.Level == 0) {
          result.append(line.text);
          if (line.bare_feed) result.push_back(u'\n');
          continue;
        }
        parts = SplitLine(line.text, own);
        kind = ClassifyLineStart(line.text.substr(parts.text_start));
      }
      const std::size_t limit = kMaxLineGrowth * (prefix_text.size() + line.text.size() + 1);
      if (options_.keep_layout && KeepsLayout(kind)) {
        // The quote marks are rewritten as a line of their own; the text
        // after them stays.
        working.assign(prefix_text);
        working.append(line.text.substr(0, parts.text_start));
        NormalisePrefix(working, scanner);
        working.append(line.text.substr(parts.text_start));
        if (line.bare_feed) working.push_back(u'\n');
        if (working.size() > limit) throw LineGrowthError();
        result.append(working);
        continue;
      }
      const bool cut_by_line = !options_.flowed && !options_.drop_cut_blank;
      if (cut_by_line && prefix_text.empty()) {
        // A line that no pass would change is wrapped where it stands,
        // without a copy (its bare line feed follows it in the body).
        const std::u16string_view raw(line.text.data(),
                                      line.text.size() + (line.bare_feed ? 1 : 0));
        const QuotePrefix prefix = scanner.Find(raw);
        if (PassesKeep(raw, prefix, settings)) {
          if (!WrapLine(raw, prefix, settings.TextWrap, result, kMaxLineGrowth * (raw.size() + 1))) {
            throw LineGrowthError();
          }
          continue;
        }
      }
      working.assign(prefix_text);
      working.append(line.text);
      // A flowed paragraph: the lines that go on with the same level are
      // one line, each next one's quote marks and stuffed space left out.
      // Whether the paragraph goes on is up to the last line joined.
      bool soft = options_.flowed && IsSoftBroken(line.text, kind);
      while (soft && start < body.size()) {
        BodyLine next;
        const std::size_t after = NextLine(body, start, next);
        const QuotePrefix theirs = FindQuotePrefix(next.text, settings);
        if (theirs.Level != own.Level || (options_.leave_unquoted && theirs.Level == 0)) break;
        const LineParts next_parts = SplitLine(next.text, theirs);
        const std::u16string_view next_text = next.text.substr(next_parts.text_start);
        if (KeepsLayout(ClassifyLineStart(next_text)) && options_.keep_layout) break;
        if (!working.empty() && working.back() == u'\r') working.pop_back();
        working.append(next_text);
        soft = IsSoftBroken(next_text, ClassifyLineStart(next_text));
        line = next;
        start = after;
      }
      if (line.bare_feed) working.push_back(u'\n');

      const QuotePrefix prefix = NormalisePrefix(working, scanner);
      const bool wrapped =
          !cut_by_line ? WrapAtBlanks(working, settings.TextWrap, settings, options_.flowed, result,
                                      kMaxLineGrowth * (working.size() + 1))
                       : WrapLine(working, prefix, settings.TextWrap, result,
                                  kMaxLineGrowth * (working.size() + 1));
      if (!wrapped) throw LineGrowthError();
    }
    return result;
  } catch (const std::bad_alloc&) {
    // A line that cannot be appended is not left out: the whole rewrite fails,
    // so the caller keeps the body it had.
    throw HResultError(E_OUTOFMEMORY);
  }
}

}  // namespace vantry::quote
