#include "platform/outlook/message_ids.h"

#include <algorithm>

namespace vantry::outlook {
namespace {

// How deep comments may nest before the rest of the field counts as one.
constexpr int kMaxCommentDepth = 64;

bool IsIdCharacter(char c) {
  // The characters of a dot-atom (RFC 5322 atext and "."), "@" apart.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-/=?^_`{|}~.").find(c) != std::string_view::npos;
}

// "left@right": both sides non-empty, nothing but id characters, one "@";
// a domain literal ("[...]") is allowed on the right.
bool IsId(std::string_view id) {
  const std::size_t at = id.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == id.size()) return false;
  const std::string_view left = id.substr(0, at);
  std::string_view right = id.substr(at + 1);
  if (right.size() >= 2 && right.front() == '[' && right.back() == ']') {
    right = right.substr(1, right.size() - 2);
  }
  const auto id_only = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), IsIdCharacter);
  };
  return id_only(left) && id_only(right);
}

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void Add(std::vector<std::string>& ids, std::string_view id) {
  if (!IsId(id)) return;
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.emplace_back(id);
}

}  // namespace

std::vector<std::string> MessageIdsOf(std::string_view field) {
  std::vector<std::string> ids;
  std::size_t i = 0;
  while (i < field.size()) {
    const char c = field[i];
    if (c == '(') {
      // A comment, nested ones and escapes inside it.
      int depth = 0;
      for (; i < field.size(); ++i) {
        if (field[i] == '\\') {
          ++i;
        } else if (field[i] == '(') {
          depth = std::min(depth + 1, kMaxCommentDepth);
        } else if (field[i] == ')' && --depth == 0) {
          ++i;
          break;
        }
      }
    } else if (c == '"') {
      // A quoted phrase.
      for (++i; i < field.size() && field[i] != '"'; ++i) {
        if (field[i] == '\\') ++i;
      }
      ++i;
    } else if (c == '<') {
      const std::size_t close = field.find('>', i + 1);
      const std::size_t reopen = field.find('<', i + 1);
      if (close == std::string_view::npos || reopen < close) {
        ++i;  // a lone "<": what follows is read on its own
        continue;
      }
      Add(ids, TrimmedBlanks(field.substr(i + 1, close - i - 1)));
      i = close + 1;
    } else if (IsIdCharacter(c) || c == '@') {
      const std::size_t start = i;
      while (i < field.size() && (IsIdCharacter(field[i]) || field[i] == '@')) ++i;
      Add(ids, field.substr(start, i - start));
    } else {
      ++i;  // blanks, commas, line breaks and anything else between ids
    }
  }
  return ids;
}

std::string ReplyReferences(std::string_view references, std::string_view in_reply_to,
                            std::string_view message_id) {
  std::vector<std::string> ids = MessageIdsOf(references);
  if (ids.empty()) {
    std::vector<std::string> parent = MessageIdsOf(in_reply_to);
    if (parent.size() == 1) ids = std::move(parent);
  }
  Add(ids, message_id);
  std::string joined;
  for (const std::string& id : ids) {
    if (!joined.empty()) joined += ' ';
    joined += "<" + id + ">";
  }
  return joined;
}

}  // namespace vantry::outlook
