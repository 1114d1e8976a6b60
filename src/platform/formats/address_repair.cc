#include "platform/formats/address_repair.h"

#include <vector>

namespace vantry::formats {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Where each character of `value` stands: outside quotes, angle brackets and
// comments ("top level"), or inside one of them. Calls `each(i, top)`.
template <typename Each>
void Walk(std::string_view value, Each each) {
  bool quoted = false;
  bool escaped = false;
  int comment = 0;
  bool angle = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    const bool top = !quoted && comment == 0 && !angle;
    each(i, top);
    if (escaped) {
      escaped = false;
    } else if (c == '\\' && (quoted || comment > 0)) {
      escaped = true;
    } else if (quoted) {
      quoted = c != '"';
    } else if (comment > 0) {
      comment += c == '(' ? 1 : c == ')' ? -1 : 0;
    } else if (angle) {
      angle = c != '>';
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      comment = 1;
    } else if (c == '<') {
      angle = true;
    }
  }
}

std::string Quoted(std::string_view phrase) {
  std::string out = "\"";
  for (char c : phrase) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// One element of the list, repaired when it is one of the two slips.
std::string Repaired(std::string_view element) {
  const std::string_view trimmed = Trimmed(element);
  std::size_t angle = std::string_view::npos;
  bool phrase_at = false;
  bool plain = true;  // no quotes, comments or group syntax at the top level
  std::vector<std::size_t> blanks;
  Walk(trimmed, [&](std::size_t i, bool top) {
    if (!top) return;
    const char c = trimmed[i];
    if (c == '<' && angle == std::string_view::npos) angle = i;
    if (angle != std::string_view::npos) return;
    if (c == '@') phrase_at = true;
    if (c == '"' || c == '(' || c == ':' || c == ';') plain = false;
    if (IsBlank(c)) blanks.push_back(i);
  });
  if (!plain) return std::string(element);
  if (angle != std::string_view::npos) {
    const std::string_view phrase = Trimmed(trimmed.substr(0, angle));
    if (!phrase_at || phrase.empty()) return std::string(element);
    return Quoted(phrase) + " " + std::string(trimmed.substr(angle));
  }
  if (blanks.empty()) return std::string(element);
  // Words, then one address: the words name it. Addresses side by side
  // (several words with "@") are left to the parser.
  const std::string_view last = trimmed.substr(blanks.back() + 1);
  const std::string_view words = Trimmed(trimmed.substr(0, blanks.back()));
  if (last.find('@') == std::string_view::npos || words.find('@') != std::string_view::npos) {
    return std::string(element);
  }
  return Quoted(words) + " <" + std::string(last) + ">";
}

}  // namespace

std::string QuotedLoosePhrases(std::string_view value) {
  std::string out;
  std::size_t start = 0;
  Walk(value, [&](std::size_t i, bool top) {
    if (!top || value[i] != ',') return;
    out += Repaired(value.substr(start, i - start));
    out += ',';
    start = i + 1;
  });
  out += Repaired(value.substr(start));
  return out;
}

}  // namespace vantry::formats
