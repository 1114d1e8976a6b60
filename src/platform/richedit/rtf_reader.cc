#include "platform/richedit/rtf_reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/richedit/text_story.h"
#include "platform/text/code_page.h"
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

constexpr UINT kDocumentCodePage = 0;  // a font that follows \ansicpg
constexpr UINT kWindows1252 = 1252;

// The code page of a font's \fcharset (the table in RTF's own documentation);
// kDocumentCodePage for ANSI, default and symbol fonts and for one it does
// not name.
UINT CodePageOfCharset(LONG charset) {
  switch (charset) {
    case 77: return 10000;  // Mac Roman
    case 128: return 932;   // Shift JIS
    case 129: return 949;   // Hangul
    case 130: return 1361;  // Johab
    case 134: return 936;   // GB2312
    case 136: return 950;   // Big5
    case 161: return 1253;  // Greek
    case 162: return 1254;  // Turkish
    case 163: return 1258;  // Vietnamese
    case 177: return 1255;  // Hebrew
    case 178: return 1256;  // Arabic
    case 186: return 1257;  // Baltic
    case 204: return 1251;  // Cyrillic
    case 222: return 874;   // Thai
    case 238: return 1250;  // Eastern European
    case 254: return 437;   // PC 437
    case 255: return 850;   // OEM
    default: return kDocumentCodePage;
  }
}

// One character of `bytes` (one byte, or a lead and a trail byte) of
// `code_page`: its UTF-16 units; "?" when they are no character of it.
std::u16string Decoded(std::string_view bytes, UINT code_page) {
  if (code_page != kWindows1252 && code_page != CP_ACP) {
    WCHAR out[4];
    const int n =
        MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), out, 4);
    if (n > 0) return std::u16string(out, static_cast<std::size_t>(n));
  }
  // 1252, or a code page the system does not know.
  return bytes.size() == 1 ? std::u16string(1, FromAnsi(static_cast<unsigned char>(bytes[0])))
                           : u"?";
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
        // A byte of text; one that follows a lead byte is its trail byte
        // (RTF writers leave trail bytes that are ASCII as they are).
        if (skip_fallback_ > 0) {
          --skip_fallback_;
          break;
        }
        Byte(static_cast<unsigned char>(c));
        PlainRun();
    }
  }

  // Bytes that stand for themselves in any code page and destination:
  // printable ASCII other than a backslash or a brace.
  static bool IsPlainByte(char c) {
    return c >= 0x20 && c < 0x7F && c != '\\' && c != '{' && c != '}';
  }

  // After a byte of body text, the plain bytes that follow it go to the text
  // in one piece, as each would one by one: same format, no fallback or
  // trail byte pending, nothing past the story's limit.
  void PlainRun() {
    if (skip_fallback_ > 0 || lead_ != 0 || format_dirty_ || stack_.empty() || overflow_ > 0 ||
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

  // The code page of text in the current font: its \fcharset's (or \cpg's),
  // else the document's \ansicpg. A font's own name is in its code page.
  UINT TextCodePage() const {
    if (stack_.empty()) return code_page_;
    const GroupState& s = stack_.back();
    const LONG font = s.destination == Destination::kFontTable ? font_number_
                      : s.font >= 0                            ? s.font
                                                               : default_font_;
    const auto found = font_code_pages_.find(font);
    return found != font_code_pages_.end() && found->second != kDocumentCodePage ? found->second
                                                                                 : code_page_;
  }

  // A byte of text in the current code page; a lead byte of a double-byte
  // character waits for its trail byte.
  void Byte(unsigned char byte) {
    const UINT code_page = TextCodePage();
    if (lead_ != 0) {
      const char pair[2] = {static_cast<char>(lead_), static_cast<char>(byte)};
      lead_ = 0;
      for (char16_t c : Decoded(std::string_view(pair, 2), code_page)) CharacterNoSkip(c);
      return;
    }
    if (byte < 0x80) {
      CharacterNoSkip(byte);
    } else if (IsDBCSLeadByteEx(code_page, byte)) {
      lead_ = byte;
    } else {
      const char single = static_cast<char>(byte);
      for (char16_t c : Decoded(std::string_view(&single, 1), code_page)) CharacterNoSkip(c);
    }
  }

  GroupState& state() { return stack_.back(); }

  void OpenGroup() {
    skip_fallback_ = 0;
    lead_ = 0;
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
    lead_ = 0;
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
    // A lead byte waits only for the byte right after it.
    if (c != '\'') lead_ = 0;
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
        Byte(byte);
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
      } else if (word == "fcharset" && has_param) {
        SetFontCodePage(CodePageOfCharset(param));
      } else if (word == "cpg" && has_param && param > 0) {
        SetFontCodePage(static_cast<UINT>(param));
      }
    } else if (s.destination == Destination::kColorTable) {
      ColorComponent(word, param);
    } else {
      BodyWord(word, has_param, param);
    }
  }

  void BodyWord(const std::string& word, bool has_param, LONG param) {
    GroupState& s = state();
    if (word == "ansicpg" && has_param && param > 0) {
      code_page_ = static_cast<UINT>(param);
    } else if (word == "par" || word == "line" || word == "page" || word == "sect") {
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

  void SetFontCodePage(UINT code_page) {
    if (font_number_ < 0) return;
    if (font_code_pages_.size() < kMaxRtfTableEntries || font_code_pages_.count(font_number_) > 0) {
      font_code_pages_[font_number_] = code_page;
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
  std::map<LONG, UINT> font_code_pages_;
  UINT code_page_ = kWindows1252;  // \ansicpg
  unsigned char lead_ = 0;         // a lead byte waiting for its trail byte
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
