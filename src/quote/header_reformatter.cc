#include "quote/header_reformatter.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/com/bstr.h"
#include "platform/com/com_bstr.h"
#include "platform/com/hresult_error.h"
#include "platform/text/string_convert.h"
#include "quote/attribution.h"
#include "quote/quote_prefix.h"

namespace vantry::quote {
namespace {

using resources::HeaderField;

constexpr std::u16string_view kEmailSuffix = u":Email";
constexpr std::u16string_view kFromEmailKey = u"From:Email";
constexpr std::u16string_view kEmailKey = u"Email";
constexpr char16_t kParagraphMark = u'\r';
// A continuation line's text joins its field's value behind one blank.
constexpr char16_t kContinuationJoint = u' ';
constexpr char16_t kHyphen = u'-';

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

}  // namespace

HeaderReformatter::HeaderReformatter(std::string_view header_format,
                                     const settings::QuoteSettings& settings,
                                     std::int32_t max_prefix) try
    : format_(header_format),
      quoting_symbols_(settings.QuotingSymbols),
      max_prefix_(max_prefix),
      text_wrap_(settings.TextWrap),
      recogniser_(HeaderRecogniser::Get()),
      address_forms_(HeaderAddress::Get()) {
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
    Opening opening = Opening::HeaderLine;
    if (!recogniser_.IsHeaderLine(line)) {
      if (!HeaderRecogniser::IsSeparatorLine(line)) {
        ThrowIfFailed(range->SetStart(start));
        text_unchanged_ = true;
        return S_OK;
      }
      opening = Opening::Separator;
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
    ThrowIfFailed(range->SetRange(start + static_cast<LONG>(prefix_end), block.end));
    const ComBstr bstr(BuildAttribution());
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
    if (field.active && ContinueValue(text, field)) {
      block.end = end - 1;
      more = NextParagraph(range, text);
      continue;
    }
    const std::u16string_view line = AfterPrefix(text);
    if (IsEmptyLine(line)) {
      // The blank line that ends the block goes with it.
      StoreField(field);
      block.end = end - 1;
      return block;
    }
    if (recogniser_.IsHeaderLine(line)) {
      // A repeated header line belongs to the block.
      StoreField(field);
    } else if (const std::optional<HeaderRecogniser::FieldLine> found =
                   recogniser_.MatchFieldLine(line, match_)) {
      StoreField(field);
      if (!TakeField(text, *found, block, field)) return block;
    } else if (field.active && TakeWrappedLines(range, text, field, block, more)) {
      continue;  // `text` holds the paragraph after the wrapped lines
    } else {
      StoreField(field);
      return block;  // a line of text stays, whole, below the attribution
    }
    block.end = end - 1;
    more = NextParagraph(range, text);
  }
  StoreField(field);  // the document ends here
  return block;
}

bool HeaderReformatter::TakeField(std::u16string_view text,
                                  const HeaderRecogniser::FieldLine& found, Block& block,
                                  PendingField& field) {
  if (block.opening == Opening::Separator && !block.took_field &&
      found.field != HeaderField::From) {
    return false;
  }
  field.active = true;
  field.name.assign(found.name);
  field.value.assign(found.value);
  field.prefix.assign(text.substr(0, Prefix(text).End));
  field.field = found.field;
  field.last_line_length = LineLength(text);
  block.took_field = true;
  return true;
}

// A paragraph made of the field line's prefix, at least one blank and some
// text continues the field's value: the body reformatter's wrap writes the
// rest of a long line that way.
bool HeaderReformatter::ContinueValue(std::u16string_view text, PendingField& field) {
  const std::optional<std::u16string_view> rest = ContinuationText(text, field);
  if (!rest || rest->empty()) return false;
  JoinValue(field, *rest, false);
  field.last_line_length = LineLength(text);
  return true;
}

bool HeaderReformatter::TakeWrappedLines(ITextRange* range, std::u16string& text,
                                         PendingField& field, Block& block, bool& more) {
  const std::optional<WrappedLine> first = ReadWrappedLine(text, field);
  if (!first || first->kind == WrappedLine::BlankLed) return false;
  // Outlook moved the first word to this line only because it did not fit
  // on the line before.
  const std::size_t word = std::min(first->text.find_first_of(u" \t"), first->text.size());
  if (field.last_line_length + 1 + word <= kMinWrappedLineLength) return false;

  // The run of such lines, read ahead until what follows it tells whether
  // it is the value's rest.
  std::vector<std::u16string> run{text};
  bool stray_last = first->kind == WrappedLine::Stray;
  LONG run_end = RangeEnd(range);
  std::u16string next;
  bool ended = false;
  for (;;) {
    if (!NextParagraph(range, next)) {
      ended = true;
      break;
    }
    const std::optional<WrappedLine> line = ReadWrappedLine(next, field);
    if (!line) break;
    if (run.size() == kMaxWrappedLines) return false;
    run.push_back(next);
    stray_last = line->kind == WrappedLine::Stray;
    run_end = RangeEnd(range);
  }
  // A stray line is part of a run only between lines of the field's own
  // prefix.
  const RunEnd how = ended ? RunEnd::Document : HowRunEnds(next, field);
  if (how == RunEnd::Text || (stray_last && how != RunEnd::FieldLine)) return false;

  for (const std::u16string& line : run) {
    const WrappedLine wrapped = *ReadWrappedLine(line, field);
    JoinValue(field, wrapped.text, wrapped.kind != WrappedLine::BlankLed);
    if (wrapped.kind != WrappedLine::Stray) field.last_line_length = LineLength(line);
  }
  block.end = run_end - 1;
  more = !ended;
  text.swap(next);
  return true;
}

// What a paragraph after a field line may be as part of its value, and its
// text without prefix, leading blanks and paragraph mark.
std::optional<HeaderReformatter::WrappedLine> HeaderReformatter::ReadWrappedLine(
    std::u16string_view text, const PendingField& field) {
  if (const std::optional<std::u16string_view> rest = ContinuationText(text, field)) {
    if (rest->empty()) return std::nullopt;
    return WrappedLine{WrappedLine::BlankLed, *rest};
  }
  const std::size_t end = Prefix(text).End;
  // A stray line's prefix is a shorter start of the field line's own.
  if (!std::u16string_view(field.prefix).starts_with(text.substr(0, end))) return std::nullopt;
  const bool own = end == field.prefix.size();
  std::u16string_view line = text.substr(end);
  if (IsEmptyLine(line) || recogniser_.IsHeaderLine(line) ||
      recogniser_.MatchFieldLine(line, match_)) {
    return std::nullopt;
  }
  if (line.ends_with(kParagraphMark)) line.remove_suffix(1);
  return WrappedLine{own ? WrappedLine::Own : WrappedLine::Stray, line};
}

// What the paragraph after a run of wrapped lines shows the run to be.
HeaderReformatter::RunEnd HeaderReformatter::HowRunEnds(std::u16string_view text,
                                                        const PendingField& field) {
  const std::u16string_view line = AfterPrefix(text);
  if (IsEmptyLine(line) || recogniser_.IsHeaderLine(line)) return RunEnd::BlankOrHeader;
  if (text.starts_with(field.prefix) && Prefix(text).End == field.prefix.size() &&
      recogniser_.MatchFieldLine(line, match_)) {
    return RunEnd::FieldLine;
  }
  return RunEnd::Text;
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

// The value's trailing blanks, then one blank and the rest; a line that
// Outlook broke behind a hyphen ("intel-wired-" and "lan@...") joins
// without the blank.
void HeaderReformatter::JoinValue(PendingField& field, std::u16string_view rest,
                                  bool at_hyphen) {
  std::u16string& value = field.value;
  while (!value.empty() && IsBlank(value.back())) value.pop_back();
  const bool hyphen = at_hyphen && value.size() >= 2 && value.back() == kHyphen &&
                      !IsBlank(value[value.size() - 2]);
  if (!hyphen) value += kContinuationJoint;
  value += rest;
}

// The value goes under the field's name as written and, for a name of the
// table, under its field's key as well ("Von" and "From"). A sender "on
// behalf of" its author is collected as the author.
void HeaderReformatter::StoreField(PendingField& field) {
  if (!field.active) return;
  field.active = false;
  value_ = field.value;
  HeaderAddress::UnfoldMailtoLinks(value_);
  std::u16string_view value = value_;
  // A blank at a line's end is no part of the value.
  while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
  if (field.field == HeaderField::From) value = address_forms_.Author(value);
  const std::optional<Address> address = address_forms_.Split(value, match_);
  StoreValue(field.name, value, address);
  if (field.field) {
    const std::u16string key(resources::HeaderFieldKey(*field.field));
    if (key != field.name) StoreValue(key, value, address);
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

// The texts stay in UTF-16, so a name outside the ANSI code page keeps its
// letters.
std::u16string HeaderReformatter::BuildAttribution() const {
  return FillAttribution(text::AnsiToUtf16(format_), fields_);
}

}  // namespace vantry::quote
