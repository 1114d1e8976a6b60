#include "quote/header_reformatter.h"

#include <new>

#include "platform/com/bstr.h"
#include "platform/com/com_bstr.h"
#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "quote/pattern_texts.h"
#include "quote/quote_prefix.h"

namespace vantry::quote {
namespace {

using resources::HeaderField;

constexpr std::u16string_view kEmailSuffix = u":Email";
constexpr std::u16string_view kFromEmailKey = u"From:Email";
constexpr std::u16string_view kEmailKey = u"Email";
constexpr char16_t kPlaceholderMark = u'%';
constexpr char16_t kParagraphMark = u'\r';
// A continuation line's text joins its field's value behind one blank.
constexpr char16_t kContinuationJoint = u' ';

// Nothing but the paragraph mark behind the prefix.
bool IsEmptyLine(std::u16string_view line) {
  return line.empty() || (line.size() == 1 && line[0] == kParagraphMark);
}

// The range's text into out (empty for an empty range).
void ReadRangeText(ITextRange* range, std::u16string& out) {
  ComBstr text;
  ThrowIfFailed(range->GetText(text.ReleaseAndGetAddressOf()));
  out.assign(text.View());
}

LONG RangeStart(ITextRange* range) {
  LONG start = 0;
  ThrowIfFailed(range->GetStart(&start));
  return start;
}

LONG RangeEnd(ITextRange* range) {
  LONG end = 0;
  ThrowIfFailed(range->GetEnd(&end));
  return end;
}

// Moves the range onto the next paragraph, its mark included, and reads its
// text; false when the document ends (the range is then left as Move left
// it).
bool NextParagraph(ITextRange* range, std::u16string& text) {
  LONG moved = 0;
  ThrowIfFailed(range->Move(tomParagraph, 1, &moved));
  if (moved < 1) return false;
  ThrowIfFailed(range->SetEnd(RangeStart(range) + 1));
  ThrowIfFailed(range->EndOf(tomParagraph, tomExtend, nullptr));
  ReadRangeText(range, text);
  return true;
}

// A paragraph's length without its paragraph mark.
std::size_t LineLength(std::u16string_view text) {
  return text.ends_with(u'\r') ? text.size() - 1 : text.size();
}

Pattern CompilePattern(std::u16string_view text) {
  Pattern pattern;
  // The texts are the system's own: a failure can only be memory.
  if (pattern.Parse(text, true) != kPatternOk) throw HResultError(E_OUTOFMEMORY);
  return pattern;
}

}  // namespace

struct HeaderReformatter::Patterns {
  Pattern mailto = CompilePattern(kMailtoPatternText);
  Pattern angle = CompilePattern(kAnglePatternText);
};

// Matching only reads a pattern, so one compiled set serves every
// reformatter (a failed compilation is tried again by the next one).
const HeaderReformatter::Patterns& HeaderReformatter::CompiledPatterns() {
  static const Patterns patterns;
  return patterns;
}

HeaderReformatter::HeaderReformatter(std::string_view header_format,
                                     const settings::QuoteSettings& settings,
                                     std::int32_t max_prefix) try
    : format_(header_format),
      quoting_symbols_(settings.QuotingSymbols),
      max_prefix_(max_prefix),
      text_wrap_(settings.TextWrap),
      recogniser_(HeaderRecogniser::Get()),
      mailto_pattern_(CompiledPatterns().mailto),
      angle_pattern_(CompiledPatterns().angle) {
} catch (const std::bad_alloc&) {
  throw HResultError(E_OUTOFMEMORY);
}

QuotePrefix HeaderReformatter::Prefix(std::u16string_view text) const {
  return FindQuotePrefix(text, quoting_symbols_, max_prefix_);
}

HRESULT HeaderReformatter::ReformatHeaderParagraph(ITextRange* range) {
  text_unchanged_ = false;
  try {
    const LONG start = RangeStart(range);
    ReadRangeText(range, text_);
    const std::u16string& text = text_;
    prefix_ = Prefix(text);
    const std::size_t prefix_end = prefix_.End;
    const std::u16string_view line = std::u16string_view(text).substr(prefix_end);
    // Text before the dashes stays; the replacement starts at the match.
    std::size_t match_start = recogniser_.FindHeaderLine(line);
    Opening opening = Opening::HeaderLine;
    if (match_start == std::u16string_view::npos && HeaderRecogniser::IsSeparatorLine(line)) {
      match_start = 0;
      opening = Opening::Separator;
    }
    if (match_start == std::u16string_view::npos) {
      ThrowIfFailed(range->SetStart(start));
      text_unchanged_ = true;
      return S_OK;
    }
    const LONG header_end = RangeEnd(range);
    fields_.clear();
    const Block block = CollectHeaderFields(range, opening);
    if (!block.took_field) {
      // A header line without fields is left as written.
      ThrowIfFailed(range->SetRange(start, header_end));
      text_unchanged_ = true;
      return S_OK;
    }
    ThrowIfFailed(range->SetRange(start + static_cast<LONG>(prefix_end + match_start), block.end));
    std::u16string replacement;
    if (match_start > 0) {
      // The kept text keeps its line; the attribution takes the header
      // line's place on a line of its own, behind the same prefix.
      replacement += kParagraphMark;
      replacement += std::u16string_view(text).substr(0, prefix_end);
    }
    replacement += BuildAttribution();
    const ComBstr bstr(replacement);
    ThrowIfFailed(range->SetText(bstr.Get()));
    ThrowIfFailed(range->SetStart(start));
    return S_OK;
  } catch (const HResultError& e) {
    return e.hr();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HeaderReformatter::Block HeaderReformatter::CollectHeaderFields(ITextRange* range,
                                                                Opening opening) {
  Block block;
  block.opening = opening;
  // Just before the paragraph mark of the last paragraph taken into the block.
  block.end = RangeEnd(range) - 1;
  // The field line last read, kept until its continuation lines are joined.
  PendingField field;
  std::u16string text;
  std::u16string next;
  bool more = NextParagraph(range, text);
  while (more) {
    const LONG end = RangeEnd(range);
    if (field.active && IsBlankTail(text, field)) {
      // Only blanks behind the field line's prefix: the wrap's cut of a
      // field line's trailing blank when the block goes on below it,
      // otherwise the blank line that ends the block.
      block.end = end - 1;
      more = NextParagraph(range, next);
      if (more && GoesOn(next, field)) {
        text.swap(next);
        continue;
      }
      StoreField(field);
      return block;
    }
    if (!field.active || !ContinueValue(text, field)) {
      StoreField(field);
      const std::u16string_view line = AfterPrefix(text);
      if (IsEmptyLine(line)) {
        // The blank line that ends the block goes with it.
        block.end = end - 1;
        return block;
      }
      if (recogniser_.FindHeaderLine(line) != std::u16string_view::npos) {
        // A repeated header line belongs to the block.
      } else if (!TakeField(text, line, block, field)) {
        return block;  // a line of text stays, whole, below the attribution
      }
    }
    block.end = end - 1;
    more = NextParagraph(range, text);
  }
  StoreField(field);  // the document ends here
  return block;
}

bool HeaderReformatter::TakeField(std::u16string_view text, std::u16string_view line,
                                  Block& block, PendingField& field) {
  const std::optional<HeaderRecogniser::FieldLine> found =
      recogniser_.MatchFieldLine(line, match_);
  if (!found) return false;
  if (block.opening == Opening::Separator && !block.took_field &&
      found->field != HeaderField::From) {
    return false;
  }
  field.active = true;
  field.name.assign(found->name);
  field.value.assign(found->value);
  field.prefix.assign(text.substr(0, text.size() - line.size()));
  field.last_line_length = LineLength(text);
  field.field = found->field;
  block.took_field = true;
  return true;
}

// A paragraph made of the field line's prefix, at least one blank and some
// text continues the field's value: the body reformatter's wrap writes the
// rest of a long line that way.
bool HeaderReformatter::ContinueValue(std::u16string_view text, PendingField& field) {
  const std::optional<std::u16string_view> rest = ContinuationText(text, field);
  if (!rest || rest->empty()) return false;
  field.value += kContinuationJoint;
  field.value += *rest;
  field.last_line_length = LineLength(text);
  return true;
}

// The field line's prefix and blanks alone.
bool HeaderReformatter::IsBlankTail(std::u16string_view text, const PendingField& field) {
  const std::optional<std::u16string_view> rest = ContinuationText(text, field);
  return rest && rest->empty();
}

// Whether the block goes on with `text` behind a line of blanks: a field
// line, or a continuation of the field when the field's last line was long
// enough for the wrap to have cut its trailing blank there. Behind a short
// line, blanks alone end the block, and a line below them that begins with
// a blank is text, kept below the attribution.
bool HeaderReformatter::GoesOn(std::u16string_view text, const PendingField& field) {
  const std::optional<std::u16string_view> rest = ContinuationText(text, field);
  if (rest && !rest->empty()) {
    return text_wrap_ > 0 && field.last_line_length + 1 >= static_cast<std::size_t>(text_wrap_);
  }
  return recogniser_.MatchFieldLine(AfterPrefix(text), match_).has_value();
}

// The text behind the field line's prefix and at least one blank, without
// the blanks and the paragraph mark (empty when there is only blanks);
// nullopt for a paragraph of another form.
std::optional<std::u16string_view> HeaderReformatter::ContinuationText(
    std::u16string_view text, const PendingField& field) {
  if (!text.starts_with(field.prefix)) return std::nullopt;
  std::u16string_view rest = text.substr(field.prefix.size());
  if (rest.empty() || !IsBlank(rest.front())) return std::nullopt;
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  if (!rest.empty() && rest.back() == kParagraphMark) rest.remove_suffix(1);
  return rest;
}

// The value goes under the field's name as written and, for a name of the
// table, under its field's key as well ("Von" and "From").
void HeaderReformatter::StoreField(PendingField& field) {
  if (!field.active) return;
  field.active = false;
  std::optional<Address> address = SplitAddress(mailto_pattern_, field.value);
  if (!address) address = SplitAddress(angle_pattern_, field.value);
  StoreValue(field.name, field.value, address);
  if (field.field) {
    const std::u16string key(resources::HeaderFieldKey(*field.field));
    if (key != field.name) StoreValue(key, field.value, address);
  }
}

// Without an address form, the whole value under the name; with one, the
// display name under the name and the address under "Name:Email" (and under
// "Email" for the field named From exactly).
void HeaderReformatter::StoreValue(const std::u16string& name, std::u16string_view value,
                                   const std::optional<Address>& address) {
  if (!address) {
    fields_[name] = value;
    return;
  }
  const std::u16string email_key = name + std::u16string(kEmailSuffix);
  fields_[name] = address->display;
  fields_[email_key] = address->address;
  if (email_key == kFromEmailKey) fields_[std::u16string(kEmailKey)] = address->address;
}

std::optional<HeaderReformatter::Address> HeaderReformatter::SplitAddress(
    const Pattern& pattern, std::u16string_view value) {
  if (!pattern.Match(value, match_)) return std::nullopt;
  // An empty group gives an empty text.
  return Address{std::u16string(match_.GroupText(value, 0)),
                 std::u16string(match_.GroupText(value, 1))};
}

// One pass over the format from left to right: at each "%", the text up to
// the next "%" is looked up among the fields; a key that was collected is
// replaced by its text, anything else is copied as written. Inserted texts
// are never scanned again, so a sender named "%Subject%" comes out as
// written. The texts stay in UTF-16, so a name outside the ANSI code page
// keeps its letters.
std::u16string HeaderReformatter::BuildAttribution() const {
  const std::u16string format = text::AnsiToUtf16(format_);
  std::u16string result;
  result.reserve(format.size());
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] == kPlaceholderMark) {
      const std::size_t close = format.find(kPlaceholderMark, i + 1);
      if (close != std::u16string::npos) {
        const auto field = fields_.find(format.substr(i + 1, close - i - 1));
        if (field != fields_.end()) {
          result += field->second;
          i = close + 1;
          continue;
        }
      }
    }
    result += format[i++];
  }
  return result;
}

}  // namespace vantry::quote
