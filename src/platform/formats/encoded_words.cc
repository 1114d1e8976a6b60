// encoded_words.cc: encoded words written (B, with Q for a character that
// allows no padless cut) and runs of them merged for reading.
#include "platform/formats/encoded_words.h"

#include <algorithm>
#include <cstdint>

namespace vantry::formats {
namespace {

constexpr std::size_t kMaxLineLength = 76;
constexpr std::size_t kMaxWordLength = 75;
constexpr std::string_view kBase64WordStart = "=?UTF-8?B?";
constexpr std::string_view kQWordStart = "=?UTF-8?Q?";
constexpr std::string_view kWordOpen = "=?";
constexpr std::string_view kWordClose = "?=";
// The bytes of the longest B word: whole groups of three in the room that
// the word's frame leaves.
constexpr std::size_t kMaxWordBytes =
    (kMaxWordLength - kBase64WordStart.size() - kWordClose.size()) / 4 * 3;
constexpr std::size_t kBase64Group = 3;
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kBase64Pad = '=';
constexpr char kHexDigits[] = "0123456789ABCDEF";
// The characters besides letters and digits that an atom may hold.
constexpr std::string_view kAtomSpecials = "!#$%&'*+-/=?^_`{|}~";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLinearBlank(char c) { return IsBlank(c) || c == '\r' || c == '\n'; }
bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsPrintableAscii(char c) { return c >= 0x20 && c < 0x7f; }

// A word that a reader would take for something else as plain text.
bool NeedsEncoding(std::string_view word) {
  for (char c : word) {
    if (!IsPrintableAscii(c) && c != '\t') return true;
  }
  return word.find(kWordOpen) != std::string_view::npos;
}

std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += kBase64Group) {
    const std::size_t n = std::min(kBase64Group, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < kBase64Group; ++k) {
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      out += k <= n ? kBase64Alphabet[group >> (18 - 6 * k) & 0x3f] : kBase64Pad;
    }
  }
  return out;
}

int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Base64 with or without its padding; false for anything else.
bool DecodeBase64(std::string_view text, std::string& out) {
  std::uint32_t bits = 0;
  int count = 0;  // characters of the group read
  std::size_t padding = 0;
  for (char c : text) {
    if (c == kBase64Pad) {
      ++padding;
      continue;
    }
    const int value = Base64Value(c);
    if (value < 0 || padding > 0) return false;
    bits = bits << 6 | static_cast<std::uint32_t>(value);
    if (++count == 4) {
      out += static_cast<char>(bits >> 16 & 0xff);
      out += static_cast<char>(bits >> 8 & 0xff);
      out += static_cast<char>(bits & 0xff);
      bits = 0;
      count = 0;
    }
  }
  if (count == 1 || padding > 2) return false;
  if (count >= 2) out += static_cast<char>(bits >> (6 * count - 8) & 0xff);
  if (count == 3) out += static_cast<char>(bits >> 2 & 0xff);
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool DecodeQ(std::string_view text, std::string& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      out += ' ';
    } else if (text[i] == '=') {
      if (i + 2 >= text.size()) return false;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high << 4 | low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return true;
}

std::string BWord(std::string_view bytes) {
  return std::string(kBase64WordStart) + Base64(bytes) + std::string(kWordClose);
}

// Letters and digits as they are, every other byte as "=XX": safe in a
// display name too.
std::string QWord(std::string_view bytes) {
  std::string word(kQWordStart);
  for (char c : bytes) {
    if (IsAsciiAlnum(c)) {
      word += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      word += '=';
      word += kHexDigits[byte >> 4];
      word += kHexDigits[byte & 0xf];
    }
  }
  return word + std::string(kWordClose);
}

bool StartsCharacter(std::string_view utf8, std::size_t at) {
  return at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xc0) != 0x80;
}

// The bytes of a B word of at most `length` characters.
std::size_t WordBytes(std::size_t length) {
  const std::size_t frame = kBase64WordStart.size() + kWordClose.size();
  return length > frame ? std::min(kMaxWordBytes, (length - frame) / 4 * 3) : 0;
}

// `utf8` as encoded words, each cut between two characters, the first of at
// most `first_bytes` bytes. Every word but the last holds whole groups of
// three bytes, so that no padding ends it.
std::vector<std::string> EncodeWords(std::string_view utf8, std::size_t first_bytes) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::size_t most = words.empty() ? first_bytes : kMaxWordBytes;
    const std::size_t rest = utf8.size() - at;
    std::size_t length = rest <= most ? rest : 0;
    for (std::size_t n = most / kBase64Group * kBase64Group; length == 0 && n >= kBase64Group;
         n -= kBase64Group) {
      if (StartsCharacter(utf8, at + n)) length = n;
    }
    if (length > 0) {
      words.push_back(BWord(utf8.substr(at, length)));
    } else {
      // No cut at a whole group: the first character alone, in Q.
      length = 1;
      while (!StartsCharacter(utf8, at + length)) ++length;
      words.push_back(QWord(utf8.substr(at, length)));
    }
    at += length;
  }
  return words;
}

// A header's raw value built token by token, each behind the blanks that
// separate it from the one before; a line break goes in front of those
// blanks when the token would pass the line's length (never where there are
// none).
class Folder {
 public:
  explicit Folder(std::string_view name) : column_(name.size() + 1) {}

  void Add(std::string_view blanks, std::string_view token) {
    if (raw_.empty()) blanks = " ";  // behind the colon
    if (!raw_.empty() && !blanks.empty() && !token.empty() &&
        column_ + blanks.size() + token.size() > kMaxLineLength) {
      raw_ += '\n';
      column_ = 0;
    }
    raw_ += blanks;
    raw_ += token;
    column_ += blanks.size() + token.size();
  }

  // `utf8` as encoded words behind `blanks`, the first filling what is left
  // of the line when that holds a few characters.
  void AddEncoded(std::string_view blanks, std::string_view utf8) {
    const std::size_t used = column_ + (raw_.empty() ? 1 : blanks.size());
    std::size_t first_bytes = WordBytes(kMaxLineLength > used ? kMaxLineLength - used : 0);
    if (first_bytes < kBase64Group) first_bytes = kMaxWordBytes;  // on a line of its own
    bool first = true;
    for (const std::string& word : EncodeWords(utf8, first_bytes)) {
      Add(first ? blanks : " ", word);
      first = false;
    }
  }

  std::string Finish() && {
    if (raw_.empty()) raw_ = " ";
    raw_ += '\n';
    return std::move(raw_);
  }

 private:
  std::string raw_;
  std::size_t column_;
};

// A text's words, each with the blanks in front of it.
struct Piece {
  std::string_view blanks;
  std::string_view word;
};

std::vector<Piece> Pieces(std::string_view text) {
  std::vector<Piece> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t word = std::min(text.find_first_not_of(" \t", at), text.size());
    const std::size_t end = std::min(text.find_first_of(" \t", word), text.size());
    pieces.push_back({text.substr(at, word - at), text.substr(word, end - word)});
    at = end;
  }
  return pieces;
}

bool IsAtomText(char c) {
  return IsAsciiAlnum(c) || kAtomSpecials.find(c) != std::string_view::npos;
}

// A display name as a phrase: atoms, a quoted string or encoded words.
void AddPhrase(Folder& folder, std::string_view name) {
  if (NeedsEncoding(name)) {
    folder.AddEncoded(" ", name);
    return;
  }
  bool atoms = name.front() != ' ' && name.back() != ' ' &&
               name.find("  ") == std::string_view::npos;
  for (char c : name) atoms = atoms && (IsAtomText(c) || c == ' ');
  if (atoms) {
    for (const Piece& piece : Pieces(name)) folder.Add(" ", piece.word);
    return;
  }
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  folder.Add(" ", quoted + "\"");
}

// An encoded word read: its length, charset (lower case, without a
// language) and bytes.
struct EncodedWord {
  std::size_t length = 0;
  std::string charset;
  std::string bytes;
};

// False when `text` does not start with an encoded word that decodes.
bool ReadEncodedWord(std::string_view text, EncodedWord& word) {
  if (!text.starts_with(kWordOpen)) return false;
  const std::size_t charset_end = text.find('?', kWordOpen.size());
  if (charset_end == std::string_view::npos || charset_end == kWordOpen.size() ||
      charset_end + 2 >= text.size() || text[charset_end + 2] != '?') {
    return false;
  }
  const std::size_t data_start = charset_end + 3;
  // The text holds no "?": the first one after it closes the word.
  const std::size_t data_end = text.find('?', data_start);
  if (data_end == std::string_view::npos || !text.substr(data_end).starts_with(kWordClose)) {
    return false;
  }
  const std::string_view charset = text.substr(kWordOpen.size(), charset_end - kWordOpen.size());
  const std::string_view data = text.substr(data_start, data_end - data_start);
  const auto token = [](std::string_view part) {
    for (char c : part) {
      if (!IsPrintableAscii(c) || c == ' ' || c == '?') return false;
    }
    return true;
  };
  if (!token(charset) || !token(data)) return false;
  word.bytes.clear();
  const char encoding = text[charset_end + 1];
  if (encoding == 'B' || encoding == 'b') {
    if (!DecodeBase64(data, word.bytes)) return false;
  } else if (encoding == 'Q' || encoding == 'q') {
    if (!DecodeQ(data, word.bytes)) return false;
  } else {
    return false;
  }
  word.charset.clear();
  for (char c : charset.substr(0, charset.find('*'))) {
    word.charset += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  word.length = data_end + kWordClose.size();
  return true;
}

}  // namespace

std::string FoldedText(std::string_view name, std::string_view utf8) {
  const std::vector<Piece> pieces = Pieces(utf8);
  std::size_t first = pieces.size();
  std::size_t last = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (!NeedsEncoding(pieces[i].word)) continue;
    if (first == pieces.size()) first = i;
    last = i;
  }
  Folder folder(name);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i < first || i > last) {
      folder.Add(pieces[i].blanks, pieces[i].word);
      continue;
    }
    // The stretch to encode, blanks inside it included.
    const std::size_t start = static_cast<std::size_t>(pieces[first].word.data() - utf8.data());
    const std::size_t end =
        static_cast<std::size_t>(pieces[last].word.data() - utf8.data()) + pieces[last].word.size();
    folder.AddEncoded(pieces[first].blanks, utf8.substr(start, end - start));
    i = last;
  }
  return std::move(folder).Finish();
}

std::string FoldedMailboxes(std::string_view name, const std::vector<MimeAddress>& mailboxes) {
  Folder folder(name);
  bool first = true;
  for (const MimeAddress& mailbox : mailboxes) {
    if (mailbox.name.empty() && mailbox.address.empty()) continue;
    if (!first) folder.Add("", ",");
    first = false;
    if (mailbox.name.empty()) {
      folder.Add(" ", mailbox.address);
      continue;
    }
    AddPhrase(folder, mailbox.name);
    folder.Add(" ", "<" + mailbox.address + ">");
  }
  return std::move(folder).Finish();
}

std::string JoinEncodedWords(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  EncodedWord word;
  EncodedWord next;
  std::size_t at = 0;
  while (at < value.size()) {
    if (!ReadEncodedWord(value.substr(at), word)) {
      out += value[at++];
      continue;
    }
    std::size_t end = at + word.length;
    std::size_t merged = 1;
    for (;;) {
      std::size_t following = end;
      while (following < value.size() && IsLinearBlank(value[following])) ++following;
      if (!ReadEncodedWord(value.substr(following), next) || next.charset != word.charset) break;
      word.bytes += next.bytes;
      end = following + next.length;
      ++merged;
    }
    if (merged == 1) {
      out.append(value.substr(at, end - at));
    } else {
      out += kWordOpen;
      out += word.charset;
      out += "?B?";
      out += Base64(word.bytes);
      out += kWordClose;
    }
    at = end;
  }
  return out;
}

}  // namespace vantry::formats
