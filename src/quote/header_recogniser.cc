#include "quote/header_recogniser.h"

#include <algorithm>
#include <string>

#include "platform/com/hresult_error.h"
#include "quote/pattern_texts.h"
#include "quote/quote_prefix.h"

namespace vantry::quote {
namespace {

using resources::HeaderField;
using resources::HeaderFieldName;
using resources::HeaderLanguage;
using resources::HeaderLanguages;

constexpr char16_t kDash = u'-';
constexpr char16_t kUnderscore = u'_';
constexpr char16_t kParagraphMark = u'\r';

// The blanks that may stand between a name of the table and its colon:
// space, tab, no-break space and narrow no-break space (French typography).
bool IsBlankBeforeColon(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F';
}

}  // namespace

void CompileSystemPattern(Pattern& pattern, std::u16string_view text) {
  if (pattern.Parse(text, true) != kPatternOk) throw HResultError(E_OUTOFMEMORY);
}

const HeaderRecogniser& HeaderRecogniser::Get() {
  static const HeaderRecogniser recogniser;
  return recogniser;
}

HeaderRecogniser::HeaderRecogniser() try {
  for (const HeaderLanguage& language : HeaderLanguages()) {
    words_.insert(words_.end(), language.header_words.begin(), language.header_words.end());
    for (const HeaderFieldName& name : language.field_names) {
      if (!FieldFor(name.name)) names_.push_back(name);
    }
    for (std::u16string_view words : language.behalf_words) {
      if (std::find(behalf_words_.begin(), behalf_words_.end(), words) == behalf_words_.end()) {
        behalf_words_.push_back(words);
      }
    }
  }
  CompileSystemPattern(field_line_, kFieldLinePatternText);
} catch (const std::bad_alloc&) {
  throw HResultError(E_OUTOFMEMORY);
}

// HeaderLinePattern, "-+\b*Original Message\b*-+" and the paragraph mark,
// anchored at the line's start, with every language's words: the opening
// dashes and blanks from the front, the mark, the closing dashes and blanks
// from the back, and the words between them. One pass over the line, however
// many dashes it holds.
bool HeaderRecogniser::IsHeaderLine(std::u16string_view line) const {
  // Every header line starts with a dash and ends with a dash and the mark.
  if (line.size() < 3 || line.front() != kDash || line.back() != kParagraphMark ||
      line[line.size() - 2] != kDash) {
    return false;
  }
  std::size_t start = 0;
  while (start < line.size() && line[start] == kDash) ++start;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::size_t end = line.size() - 1;  // behind the words
  while (end > start && line[end - 1] == kDash) --end;
  const std::size_t closing = end;
  while (end > start && IsBlank(line[end - 1])) --end;
  // The closing dashes must not be the opening ones seen from the back.
  if (closing == line.size() - 1 || end <= start) return false;
  const std::u16string_view words = line.substr(start, end - start);
  for (std::u16string_view known : words_) {
    if (words == known) return true;
  }
  return false;
}

bool HeaderRecogniser::IsSeparatorLine(std::u16string_view line) {
  const std::size_t run = line.find_first_not_of(kUnderscore);
  return run != std::u16string_view::npos && run >= kMinSeparatorLength &&
         line.substr(run) == std::u16string_view(&kParagraphMark, 1);
}

std::optional<HeaderRecogniser::FieldLine> HeaderRecogniser::MatchFieldLine(
    std::u16string_view line, MatchResult& match) const {
  if (std::optional<FieldLine> named = MatchNamedField(line)) return named;
  if (!field_line_.Match(line, match)) {
    if (match.out_of_memory()) throw HResultError(E_OUTOFMEMORY);
    return std::nullopt;
  }
  FieldLine field{match.GroupText(line, 0), match.GroupText(line, 1), std::nullopt};
  field.field = FieldFor(field.name);
  return field;
}

// The name, an optional blank, the colon, blanks and a value of at least
// one character before the paragraph mark, read as FieldLinePattern's
// "\b+{.+}" followed by the mark reads them: the value starts behind the
// blanks, or is a single blank when nothing but blanks follows the colon.
std::optional<HeaderRecogniser::FieldLine> HeaderRecogniser::MatchNamedField(
    std::u16string_view line) const {
  const std::size_t mark = line.rfind(kParagraphMark);
  if (mark == std::u16string_view::npos) return std::nullopt;
  for (const HeaderFieldName& known : names_) {
    if (!line.starts_with(known.name)) continue;
    std::size_t i = known.name.size();
    if (i < mark && IsBlankBeforeColon(line[i])) ++i;
    if (i >= mark || line[i] != u':') continue;
    const std::size_t blanks = ++i;
    while (i < mark && IsBlank(line[i])) ++i;
    if (i == blanks) continue;
    if (i == mark) {
      if (i - blanks < 2) continue;
      --i;
    }
    return FieldLine{line.substr(0, known.name.size()), line.substr(i, mark - i), known.field};
  }
  return std::nullopt;
}

std::optional<HeaderField> HeaderRecogniser::FieldFor(std::u16string_view name) const {
  for (const HeaderFieldName& known : names_) {
    if (known.name == name) return known.field;
  }
  return std::nullopt;
}

}  // namespace vantry::quote
