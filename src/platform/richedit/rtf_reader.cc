#include "platform/richedit/rtf_reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/richedit/text_story.h"
#include "platform/text/string_convert.h"

namespace vantry::richedit {

namespace {

enum class Destination { kBody, kFontTable, kColorTable, kSkip };

struct GroupState {
  Destination destination = Destination::kBody;
  LONG font = -1;  // \f number, -1 for the \deff face
  LONG twips = 0;
  LONG color = 0;  // \cf index
  int unicode_skip = 1;
};

// Destinations whose text is not part of the body.
constexpr std::array<std::string_view, 30> kSkippedDestinations = {
    "info",      "stylesheet", "pict",       "object",        "header",     "headerl",
    "headerr",   "headerf",    "footer",     "footerl",       "footerr",    "footerf",
    "footnote",  "fldinst",    "listtable",  "listoverridetable", "revtbl", "rsidtbl",
    "themedata", "colorschememapping", "latentstyles", "datastore", "filetbl", "xmlnstbl",
    "template",  "userprops",  "txe",        "annotation",    "atnid",      "atnauthor"};

struct NamedCharacter {
  std::string_view word;
  char16_t c;
};
constexpr std::array<NamedCharacter, 9> kNamedCharacters = {{{"emdash", u'\u2014'},
                                                              {"endash", u'\u2013'},
                                                              {"emspace", u'\u2003'},
                                                              {"enspace", u'\u2002'},
                                                              {"bullet", u'\u2022'},
                                                              {"lquote", u'\u2018'},
                                                              {"rquote", u'\u2019'},
                                                              {"ldblquote", u'\u201C'},
                                                              {"rdblquote", u'\u201D'}}};

constexpr std::size_t kMaxWordLength = 32;
constexpr std::size_t kMaxFontNameBuffer = 256;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char16_t FromAnsi(unsigned char byte) {
  char b = static_cast<char>(byte);
  std::u16string wide = text::AnsiToUtf16(std::string_view(&b, 1));
  return wide.empty() ? u'?' : wide[0];
}

class Reader {
 public:
  Reader(std::string_view rtf, const CharFormat& base) : in_(rtf), base_(base) {}

  RichText Read() {
    while (pos_ < in_.size() && !finished_) Step();
    Flush();
    return std::move(out_);
  }

 private:
  void Step() {
    char c = in_[pos_++];
    switch (c) {
      case '{':
        OpenGroup();
        break;
      case '}':
        CloseGroup();
        break;
      case '\\':
        ControlSequence();
        break;
      case '\r':
      case '\n':
        break;
      default:
        Character(FromByte(static_cast<unsigned char>(c)));
        PlainRun();
    }
  }

  // Bytes that stand for themselves in any destination: printable ASCII
  // other than a backslash or a brace.
  static bool IsPlainByte(char c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
  }

  // After a character of body text, the plain bytes that follow it go to the
  // text in one piece, as each would one by one: same format, no fallback
  // pending, nothing past the story's limit.
  void PlainRun() {
    if (skip_fallback_ > 0 || format_dirty_ || stack_.empty() || overflow_ > 0 ||
        state().destination != Destination::kBody) {
      return;
    }
    std::size_t end = pos_;
    while (end < in_.size() && IsPlainByte(in_[end])) ++end;
    const LONG used = out_.length() + static_cast<LONG>(pending_.size());
    const auto room = static_cast<std::size_t>(std::max<LONG>(kMaxStoryLength - used, 0));
    const std::size_t n = std::min(end - pos_, room);
    const std::size_t at = pending_.size();
    pending_.resize(at + n);
    for (std::size_t k = 0; k < n; ++k) pending_[at + k] = static_cast<char16_t>(in_[pos_ + k]);
    pos_ = end;
  }

  static char16_t FromByte(unsigned char byte) { return byte < 0x80 ? byte : FromAnsi(byte); }

  GroupState& state() { return stack_.back(); }

  void OpenGroup() {
    skip_fallback_ = 0;
    if (overflow_ > 0 || stack_.size() >= kMaxRtfDepth) {
      ++overflow_;
      return;
    }
    GroupState copy = stack_.empty() ? GroupState{} : state();
    if (stack_.empty()) copy.twips = base_.twips;
    stack_.push_back(copy);
  }

  void CloseGroup() {
    skip_fallback_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) {
      finished_ = true;
      return;
    }
    Destination leaving = state().destination;
    if (leaving == Destination::kFontTable) CommitFontName();
    stack_.pop_back();
    format_dirty_ = true;
    if (stack_.empty()) finished_ = true;
  }

  void ControlSequence() {
    if (pos_ >= in_.size()) return;
    char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    std::string word;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) {
      if (word.size() < kMaxWordLength) word += in_[pos_];
      ++pos_;
    }
    bool has_param = false;
    bool negative = false;
    long long param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    std::size_t digits = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      if (digits++ < 10) param = param * 10 + (in_[pos_] - '0');
      ++pos_;
      has_param = true;
    }
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    param = std::clamp<long long>(negative ? -param : param, -2147483648LL, 2147483647LL);
    Word(word, has_param, static_cast<LONG>(param));
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Character(static_cast<char16_t>(c));
        break;
      case '~':
        Character(u'\u00A0');
        break;
      case '_':
        Character(u'\u2011');
        break;
      case '\r':
      case '\n':
        Character(kParagraphMark);
        break;
      case '*':
        if (!stack_.empty()) state().destination = Destination::kSkip;
        break;
      case '\'': {
        int high = pos_ < in_.size() ? HexValue(in_[pos_]) : -1;
        int low = pos_ + 1 < in_.size() ? HexValue(in_[pos_ + 1]) : -1;
        if (high < 0 || low < 0) break;
        pos_ += 2;
        auto byte = static_cast<unsigned char>(high * 16 + low);
        if (skip_fallback_ > 0) {
          --skip_fallback_;
          break;
        }
        CharacterNoSkip(FromByte(byte));
        break;
      }
      default:
        break;  // \- (optional hyphen) and unknown symbols
    }
  }

  void Word(const std::string& word, bool has_param, LONG param) {
    skip_fallback_ = 0;
    if (stack_.empty()) return;
    if (word == "bin") {
      std::size_t n = has_param && param > 0 ? static_cast<std::size_t>(param) : 0;
      pos_ += std::min(n, in_.size() - pos_);
      return;
    }
    GroupState& s = state();
    if (overflow_ > 0 || s.destination == Destination::kSkip) return;
    if (word == "fonttbl") {
      s.destination = Destination::kFontTable;
    } else if (word == "colortbl") {
      s.destination = Destination::kColorTable;
      color_started_ = false;
    } else if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) !=
               kSkippedDestinations.end()) {
      s.destination = Destination::kSkip;
    } else if (s.destination == Destination::kFontTable) {
      if (word == "f" && has_param) {
        CommitFontName();
        font_number_ = param;
      }
    } else if (s.destination == Destination::kColorTable) {
      ColorComponent(word, param);
    } else {
      BodyWord(word, has_param, param);
    }
  }

  void BodyWord(const std::string& word, bool has_param, LONG param) {
    GroupState& s = state();
    if (word == "par" || word == "line" || word == "page" || word == "sect") {
      Character(kParagraphMark);
    } else if (word == "tab") {
      Character(u'\t');
    } else if (word == "u" && has_param) {
      CharacterNoSkip(static_cast<char16_t>(param < 0 ? param + 65536 : param));
      skip_fallback_ = s.unicode_skip;
    } else if (word == "uc" && has_param) {
      s.unicode_skip = std::clamp<LONG>(param, 0, 10);
    } else if (word == "deff" && has_param) {
      default_font_ = param;
      format_dirty_ = true;
    } else if (word == "f" && has_param) {
      s.font = param;
      format_dirty_ = true;
    } else if (word == "fs" && has_param) {
      // Half points; no size is no change, larger than the largest is the largest.
      if (param > 0) s.twips = static_cast<LONG>(std::min(10LL * param, 1LL * kMaxTwips));
      format_dirty_ = true;
    } else if (word == "cf" && has_param) {
      s.color = param;
      format_dirty_ = true;
    } else if (word == "plain") {
      s.font = -1;
      s.twips = base_.twips;
      s.color = 0;
      format_dirty_ = true;
    } else {
      for (const NamedCharacter& named : kNamedCharacters) {
        if (word == named.word) Character(named.c);
      }
    }
  }

  void ColorComponent(const std::string& word, LONG param) {
    auto value = static_cast<BYTE>(std::clamp<LONG>(param, 0, 255));
    if (word == "red") {
      red_ = value;
    } else if (word == "green") {
      green_ = value;
    } else if (word == "blue") {
      blue_ = value;
    } else {
      return;
    }
    color_started_ = true;
  }

  // A character of the current destination, unless it is the fallback of a \u.
  void Character(char16_t c) {
    if (skip_fallback_ > 0) {
      --skip_fallback_;
      return;
    }
    CharacterNoSkip(c);
  }

  void CharacterNoSkip(char16_t c) {
    if (stack_.empty() || overflow_ > 0) return;
    switch (state().destination) {
      case Destination::kBody:
        Emit(c);
        break;
      case Destination::kFontTable:
        if (c == u';') {
          CommitFontName();
        } else if (font_name_.size() < kMaxFontNameBuffer) {
          font_name_ += c;
        }
        break;
      case Destination::kColorTable:
        if (c == u';') {
          if (colors_.size() < kMaxRtfTableEntries) {
            colors_.push_back(color_started_ ? static_cast<LONG>(RGB(red_, green_, blue_))
                                             : kAutoColor);
          }
          red_ = green_ = blue_ = 0;
          color_started_ = false;
        }
        break;
      case Destination::kSkip:
        break;
    }
  }

  void CommitFontName() {
    std::size_t first = font_name_.find_first_not_of(u' ');
    std::size_t last = font_name_.find_last_not_of(u' ');
    if (first != std::u16string::npos && font_number_ >= 0 &&
        (fonts_.size() < kMaxRtfTableEntries || fonts_.count(font_number_) > 0)) {
      fonts_[font_number_] = ClampFaceName(font_name_.substr(first, last - first + 1));
    }
    font_name_.clear();
    font_number_ = -1;
  }

  void Emit(char16_t c) {
    if (out_.length() + static_cast<LONG>(pending_.size()) >= kMaxStoryLength) return;
    if (format_dirty_) {
      Flush();
      pending_format_ = Current();
      format_dirty_ = false;
    }
    pending_ += c;
  }

  void Flush() {
    out_.Append(pending_, pending_format_);
    pending_.clear();
  }

  CharFormat Current() const {
    const GroupState& s = stack_.back();
    CharFormat f = base_;
    auto face = fonts_.find(s.font >= 0 ? s.font : default_font_);
    if (face != fonts_.end()) f.face = face->second;
    f.twips = s.twips;
    if (s.color > 0 && static_cast<std::size_t>(s.color) < colors_.size()) {
      f.color = colors_[static_cast<std::size_t>(s.color)];
    } else if (s.color == 0 && !colors_.empty()) {
      f.color = colors_[0];
    } else {
      f.color = kAutoColor;
    }
    return f;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  CharFormat base_;
  std::vector<GroupState> stack_;
  std::size_t overflow_ = 0;
  bool finished_ = false;
  int skip_fallback_ = 0;

  std::map<LONG, std::u16string> fonts_;
  LONG default_font_ = 0;
  LONG font_number_ = -1;
  std::u16string font_name_;

  std::vector<LONG> colors_;
  BYTE red_ = 0, green_ = 0, blue_ = 0;
  bool color_started_ = false;

  RichText out_;
  std::u16string pending_;
  CharFormat pending_format_;
  bool format_dirty_ = true;
};

}  // namespace

bool IsRtf(std::string_view text) {
  return text.substr(0, 5) == "{\\rtf" || text.substr(0, 6) == "{\\urtf";
}

RichText ReadRtf(std::string_view rtf, const CharFormat& base) { return Reader(rtf, base).Read(); }

}  // namespace vantry::richedit
