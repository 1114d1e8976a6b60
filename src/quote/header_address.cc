#include "quote/header_address.h"

#include <new>

#include "platform/com/hresult_error.h"
#include "quote/header_recogniser.h"
#include "quote/pattern_texts.h"
#include "quote/quote_prefix.h"

namespace vantry::quote {
namespace {

constexpr std::u16string_view kMailtoLink = u"<mailto:";
// What Exchange and cut-off mailto forms put before the address inside
// the bracket.
constexpr std::u16string_view kBracketSchemes[] = {u"mailto:", u"SMTP:", u"smtp:"};
// What mailing lists put between the author's name and the list's.
constexpr std::u16string_view kVia = u" via ";

std::u16string_view TrimBlanks(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsAddress(std::u16string_view text) {
  if (text.find(u'@') == std::u16string_view::npos) return false;
  for (char16_t c : text) {
    if (IsBlank(c) || c == u'[' || c == u']' || c == u'<' || c == u'>') return false;
  }
  return true;
}

}  // namespace

const HeaderAddress& HeaderAddress::Get() {
  static const HeaderAddress forms;
  return forms;
}

HeaderAddress::HeaderAddress() try {
  CompileSystemPattern(mailto_, kMailtoPatternText);
  CompileSystemPattern(angle_, kAnglePatternText);
  for (std::u16string_view words : HeaderRecogniser::Get().BehalfWords()) {
    behalf_.push_back(u" " + std::u16string(words) + u" ");
  }
} catch (const std::bad_alloc&) {
  throw HResultError(E_OUTOFMEMORY);
}

std::optional<Address> HeaderAddress::Split(std::u16string_view value, MatchResult& match) const {
  std::optional<Address> address = SplitByPattern(mailto_, value, match);
  if (!address) address = SplitByPattern(angle_, value, match);
  if (!address) return SplitBracketed(value);
  // A wrap inside the brackets ("[mailto:" and the address on the next
  // line) leaves a blank, and a link's "<mailto:address>" its scheme.
  std::u16string_view text = TrimBlanks(address->address);
  if (text.starts_with(kBracketSchemes[0])) text = TrimBlanks(text.substr(kBracketSchemes[0].size()));
  address->address = std::u16string(text);
  return address;
}

std::optional<Address> HeaderAddress::SplitByPattern(const Pattern& pattern,
                                                     std::u16string_view value,
                                                     MatchResult& match) const {
  if (!pattern.Match(value, match)) {
    if (match.out_of_memory()) throw HResultError(E_OUTOFMEMORY);
    return std::nullopt;
  }
  // An empty group gives an empty text.
  return Address{std::u16string(match.GroupText(value, 0)),
                 std::u16string(match.GroupText(value, 1))};
}

// "Name [SMTP:address]", "Name [address]", and "Name [mailto:address" or
// "Name [SMTP:address" with the closing bracket missing at the end.
std::optional<Address> HeaderAddress::SplitBracketed(std::u16string_view value) {
  const std::u16string_view text = TrimBlanks(value);
  const std::size_t open = text.rfind(u'[');
  if (open == std::u16string_view::npos || open == 0 || !IsBlank(text[open - 1])) {
    return std::nullopt;
  }
  std::u16string_view inner = text.substr(open + 1);
  const bool closed = inner.ends_with(u']');
  if (closed) inner.remove_suffix(1);
  bool scheme = false;
  for (std::u16string_view known : kBracketSchemes) {
    if (inner.starts_with(known)) {
      inner.remove_prefix(known.size());
      scheme = true;
      break;
    }
  }
  // An open bracket without a scheme is more likely text than a cut address.
  if ((!closed && !scheme) || !IsAddress(inner)) return std::nullopt;
  return Address{std::u16string(TrimBlanks(text.substr(0, open))), std::u16string(inner)};
}

std::u16string_view HeaderAddress::Author(std::u16string_view value) const {
  std::size_t found = std::u16string_view::npos;
  std::size_t words_size = 0;
  for (const std::u16string& words : behalf_) {
    const std::size_t at = value.find(words);
    if (at < found) {
      found = at;
      words_size = words.size();
    }
  }
  if (found == std::u16string_view::npos) return value;
  std::u16string_view author = TrimBlanks(value.substr(found + words_size));
  if (const std::size_t via = author.rfind(kVia); via != std::u16string_view::npos && via > 0) {
    author = TrimBlanks(author.substr(0, via));
  }
  return author.empty() ? value : author;
}

void HeaderAddress::UnfoldMailtoLinks(std::u16string& value) {
  std::size_t at = 0;
  while ((at = value.find(kMailtoLink, at)) != std::u16string::npos) {
    // "<mailto:...>" behind a blank is an address in angle brackets.
    if (at == 0 || IsBlank(value[at - 1])) {
      at += kMailtoLink.size();
      continue;
    }
    const std::size_t close = value.find(u'>', at);
    if (close == std::u16string::npos) return;
    const std::u16string address = value.substr(at + kMailtoLink.size(),
                                                 close - at - kMailtoLink.size());
    // The link's text runs back to a blank, an opening bracket or a list's
    // separator.
    std::size_t text_start = at;
    while (text_start > 0) {
      const char16_t c = value[text_start - 1];
      if (IsBlank(c) || c == u'<' || c == u';' || c == u',') break;
      --text_start;
    }
    std::u16string_view link_text = std::u16string_view(value).substr(text_start, at - text_start);
    // "<address><mailto:address>": the text is the address already bracketed.
    if (link_text.ends_with(u'>')) link_text.remove_suffix(1);
    if (link_text == address) {
      value.erase(at, close + 1 - at);
    } else {
      const std::u16string bracketed = u" <" + address + u">";
      value.replace(at, close + 1 - at, bracketed);
      at += bracketed.size();
    }
  }
}

}  // namespace vantry::quote
