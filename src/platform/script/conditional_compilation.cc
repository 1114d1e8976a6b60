#include "platform/script/conditional_compilation.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "platform/script/jscript_errors.h"

namespace vantry::script {
namespace {

constexpr HRESULT kExpectedOpenParen = JScriptErrorCode(1005);
constexpr HRESULT kExpectedCloseParen = JScriptErrorCode(1006);
constexpr HRESULT kExpectedAssign = JScriptErrorCode(1011);
constexpr HRESULT kExpectedConstant = JScriptErrorCode(1031);
constexpr HRESULT kExpectedAt = JScriptErrorCode(1032);

// Parentheses and unary operators nested deeper than this fail the text with
// "Out of stack space" instead of overflowing the real stack.
constexpr int kMaxExpressionNesting = 256;

// A value of conditional compilation: a number or a boolean.
struct Value {
  bool boolean = false;
  double number = std::nan("");

  static Value Bool(bool b) { return {true, b ? 1.0 : 0.0}; }
  static Value Number(double d) { return {false, d}; }
  [[nodiscard]] bool Truthy() const { return number != 0 && !std::isnan(number); }
};

// Raised inside the scanner for malformed directives.
struct Malformed {
  HRESULT error;
  std::size_t offset;
};

bool IsIdentifierPart(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
         c == u'_' || c == u'$';
}
// ECMAScript's ToInt32.
std::int32_t int32(double d) {
  if (!std::isfinite(d)) return 0;
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(std::trunc(d), 4294967296.0))));
}

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f'; }

std::u16string ValueText(const Value& value) {
  if (value.boolean) return value.number != 0 ? u"true" : u"false";
  const double n = value.number;
  if (std::isnan(n)) return u"NaN";
  if (std::isinf(n)) return n > 0 ? u"Infinity" : u"(-Infinity)";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  std::u16string text(buffer, end);
  return n < 0 ? u"(" + text + u")" : text;
}

class Scanner {
 public:
  explicit Scanner(std::u16string_view text) : text_(text) {
    variables_[u"_jscript"] = Value::Bool(true);
    variables_[u"_jscript_version"] = Value::Number(kJScriptVersion);
    variables_[u"_jscript_build"] = Value::Number(kJScriptBuild);
    variables_[u"_win32"] = Value::Bool(true);
    variables_[u"_x86"] = Value::Bool(true);
  }

  std::u16string Run() {
    out_.reserve(text_.size());
    while (at_ < text_.size()) Step();
    if (!branches_.empty()) throw Malformed{kJScriptExpectedEnd, branches_.back().at};
    return out_;
  }

 private:
  struct Branch {
    bool parent_active;
    bool taking;
    bool taken;
    std::size_t at;
  };

  [[nodiscard]] bool Active() const { return branches_.empty() || branches_.back().taking; }
  [[nodiscard]] bool At(std::u16string_view s) const { return text_.substr(at_).starts_with(s); }
  [[nodiscard]] char16_t Peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : u'\0';
  }

  // Copies (or, in a dropped branch, blanks) text_[at_, at_ + count).
  void Keep(std::size_t count) {
    for (std::size_t i = 0; i < count && at_ < text_.size(); ++i, ++at_) {
      const char16_t c = text_[at_];
      out_.push_back(Active() || IsLineBreak(c) ? c : u' ');
    }
  }
  // Blanks text_[at_, at_ + count), line breaks kept.
  void Drop(std::size_t count) {
    for (std::size_t i = 0; i < count && at_ < text_.size(); ++i, ++at_) {
      out_.push_back(IsLineBreak(text_[at_]) ? text_[at_] : u' ');
    }
  }

  // The word after an "@" at `at`.
  [[nodiscard]] std::u16string_view WordAfterAt(std::size_t at) const {
    std::size_t end = at + 1;
    while (end < text_.size() && IsIdentifierPart(text_[end])) ++end;
    return text_.substr(at + 1, end - at - 1);
  }
  [[nodiscard]] bool TurnsOn(std::size_t at) const {
    const std::u16string_view word = WordAfterAt(at);
    return word == u"cc_on" || word == u"if" || word == u"set";
  }

  void Step() {
    const char16_t c = Peek();
    if (in_comment_ && At(u"@*/")) {
      Drop(3);
      in_comment_ = false;
      return;
    }
    if (in_line_comment_ && IsLineBreak(c)) in_line_comment_ = false;
    if (c == u'"' || c == u'\'') {
      String(c);
    } else if ((At(u"/*") || At(u"//")) && Peek(2) == u'@' && (on_ || TurnsOn(at_ + 2))) {
      // The "@" of "/*@" is also the first of a directive or a variable
      // right after it ("/*@cc_on", "/*@if"); else it only marks the comment.
      (At(u"/*") ? in_comment_ : in_line_comment_) = true;
      Drop(IsIdentifierPart(Peek(3)) ? 2 : 3);
    } else if (At(u"/*")) {
      const std::size_t end = text_.find(u"*/", at_ + 2);
      Keep(end == std::u16string_view::npos ? text_.size() - at_ : end + 2 - at_);
      regex_may_follow_ = true;
    } else if (At(u"//")) {
      std::size_t end = at_;
      while (end < text_.size() && !IsLineBreak(text_[end])) ++end;
      Keep(end - at_);
    } else if (c == u'/' && regex_may_follow_) {
      RegExp();
    } else if (c == u'@' && (on_ || TurnsOn(at_))) {
      Directive();
    } else {
      if (!IsBlank(c) && !IsLineBreak(c)) {
        // After a name, a number or a closing bracket a slash divides.
        regex_may_follow_ = !(IsIdentifierPart(c) || c == u')' || c == u']' || c == u'}');
      }
      Keep(1);
    }
  }

  void String(char16_t quote) {
    std::size_t end = at_ + 1;
    while (end < text_.size() && text_[end] != quote && !IsLineBreak(text_[end])) {
      end += text_[end] == u'\\' ? 2 : 1;
    }
    Keep(std::min(end + 1, text_.size()) - at_);
    regex_may_follow_ = false;
  }

  void RegExp() {
    std::size_t end = at_ + 1;
    bool in_class = false;
    while (end < text_.size() && !IsLineBreak(text_[end])) {
      const char16_t c = text_[end];
      if (c == u'\\') {
        end += 2;
        continue;
      }
      if (c == u'[') in_class = true;
      if (c == u']') in_class = false;
      ++end;
      if (c == u'/' && !in_class) break;
    }
    while (end < text_.size() && IsIdentifierPart(text_[end])) ++end;  // flags
    Keep(std::min(end, text_.size()) - at_);
    regex_may_follow_ = false;
  }

  void SkipBlanks() {
    while (at_ < text_.size() && (IsBlank(Peek()) || IsLineBreak(Peek()))) Drop(1);
  }

  void Directive() {
    const std::size_t start = at_;
    const std::u16string word(WordAfterAt(at_));
    on_ = true;
    if (word == u"cc_on") {
      Drop(1 + word.size());
    } else if (word == u"if") {
      Drop(3);
      const bool parent = Active();
      const bool holds = Condition();
      branches_.push_back({parent, parent && holds, holds, start});
    } else if (word == u"elif") {
      if (branches_.empty()) throw Malformed{kJScriptSyntaxError, start};
      Drop(5);
      const bool holds = Condition();
      Branch& branch = branches_.back();
      branch.taking = branch.parent_active && !branch.taken && holds;
      branch.taken = branch.taken || holds;
    } else if (word == u"else") {
      if (branches_.empty()) throw Malformed{kJScriptSyntaxError, start};
      Drop(5);
      Branch& branch = branches_.back();
      branch.taking = branch.parent_active && !branch.taken;
      branch.taken = true;
    } else if (word == u"end") {
      if (branches_.empty()) throw Malformed{kJScriptSyntaxError, start};
      Drop(4);
      branches_.pop_back();
    } else if (word == u"set") {
      Drop(4);
      Set();
    } else if (word.empty()) {
      throw Malformed{kExpectedAt, start};
    } else {
      // A variable in the code stands for its value.
      const bool active = Active();
      Drop(1 + word.size());
      if (active) {
        out_.resize(out_.size() - 1 - word.size());
        out_ += ValueText(Variable(word));
      }
      regex_may_follow_ = false;
    }
  }

  [[nodiscard]] Value Variable(const std::u16string& name) const {
    auto it = variables_.find(name);
    return it == variables_.end() ? Value{} : it->second;
  }

  bool Condition() {
    SkipBlanks();
    if (Peek() != u'(') throw Malformed{kExpectedOpenParen, at_};
    Drop(1);
    const Value value = Expression();
    SkipBlanks();
    if (Peek() != u')') throw Malformed{kExpectedCloseParen, at_};
    Drop(1);
    return value.Truthy();
  }

  void Set() {
    SkipBlanks();
    if (Peek() != u'@') throw Malformed{kExpectedAt, at_};
    const std::u16string name(WordAfterAt(at_));
    if (name.empty()) throw Malformed{kJScriptSyntaxError, at_};
    Drop(1 + name.size());
    SkipBlanks();
    if (Peek() != u'=' || Peek(1) == u'=') throw Malformed{kExpectedAssign, at_};
    Drop(1);
    const Value value = Unary();  // a term: unary operators and a constant, variable or (...)
    if (Active()) variables_[name] = value;
  }

  // --- Expressions, by JScript's precedence. Every character read is dropped.

  // Counts one level of expression nesting for its lifetime; every
  // parenthesis and unary operator passes through Unary once.
  class Nest {
   public:
    explicit Nest(Scanner& scanner) : scanner_(scanner) {
      if (++scanner_.depth_ > kMaxExpressionNesting) {
        --scanner_.depth_;
        throw Malformed{kJScriptOutOfStack, scanner_.at_};
      }
    }
    ~Nest() { --scanner_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Scanner& scanner_;
  };

  // The operator of `level` at the read position, if any.
  std::optional<std::u16string_view> Operator(int level) {
    static const std::vector<std::u16string_view> kLevels[] = {
        {u"||"},
        {u"&&"},
        {u"|"},
        {u"^"},
        {u"&"},
        {u"===", u"!==", u"==", u"!="},
        {u"<=", u">=", u"<", u">"},
        {u"+", u"-"},
        {u"*", u"/", u"%"},
    };
    SkipBlanks();
    for (std::u16string_view op : kLevels[level]) {
      if (!At(op)) continue;
      // "|" is not the start of "||", nor "&" of "&&".
      if ((op == u"|" && At(u"||")) || (op == u"&" && At(u"&&"))) continue;
      Drop(op.size());
      return op;
    }
    return std::nullopt;
  }

  static constexpr int kLevelCount = 9;

  Value Expression(int level = 0) {
    if (level == kLevelCount) return Unary();
    Value left = Expression(level + 1);
    while (auto op = Operator(level)) {
      const Value right = Expression(level + 1);
      left = Apply(*op, left, right);
    }
    return left;
  }

  static Value Apply(std::u16string_view op, const Value& a, const Value& b) {
    const double x = a.number, y = b.number;
    if (op == u"||") return a.Truthy() ? a : b;
    if (op == u"&&") return a.Truthy() ? b : a;
    if (op == u"|") return Value::Number(int32(x) | int32(y));
    if (op == u"^") return Value::Number(int32(x) ^ int32(y));
    if (op == u"&") return Value::Number(int32(x) & int32(y));
    if (op == u"==") return Value::Bool(x == y);
    if (op == u"!=") return Value::Bool(x != y);
    if (op == u"===") return Value::Bool(a.boolean == b.boolean && x == y);
    if (op == u"!==") return Value::Bool(!(a.boolean == b.boolean && x == y));
    if (op == u"<") return Value::Bool(x < y);
    if (op == u"<=") return Value::Bool(x <= y);
    if (op == u">") return Value::Bool(x > y);
    if (op == u">=") return Value::Bool(x >= y);
    if (op == u"+") return Value::Number(x + y);
    if (op == u"-") return Value::Number(x - y);
    if (op == u"*") return Value::Number(x * y);
    if (op == u"/") return Value::Number(x / y);
    return Value::Number(std::fmod(x, y));
  }

  Value Unary() {
    Nest nest(*this);
    SkipBlanks();
    const char16_t c = Peek();
    if (c == u'!' && Peek(1) != u'=') {
      Drop(1);
      return Value::Bool(!Unary().Truthy());
    }
    if (c == u'~') {
      Drop(1);
      return Value::Number(~int32(Unary().number));
    }
    if (c == u'-' || c == u'+') {
      Drop(1);
      const double d = Unary().number;
      return Value::Number(c == u'-' ? -d : d);
    }
    return Primary();
  }

  Value Primary() {
    SkipBlanks();
    const std::size_t start = at_;
    const char16_t c = Peek();
    if (c == u'(') {
      Drop(1);
      const Value value = Expression();
      SkipBlanks();
      if (Peek() != u')') throw Malformed{kExpectedCloseParen, at_};
      Drop(1);
      return value;
    }
    if (c == u'@') {
      const std::u16string name(WordAfterAt(at_));
      if (name.empty()) throw Malformed{kJScriptSyntaxError, start};
      Drop(1 + name.size());
      return Variable(name);
    }
    std::size_t end = at_;
    while (end < text_.size() && (IsIdentifierPart(text_[end]) || text_[end] == u'.')) ++end;
    const std::u16string_view word = text_.substr(at_, end - at_);
    if (word == u"true" || word == u"false") {
      Drop(word.size());
      return Value::Bool(word == u"true");
    }
    if (!word.empty() && ((word[0] >= u'0' && word[0] <= u'9') || word[0] == u'.')) {
      const std::string digits(word.begin(), word.end());
      double number = 0;
      const bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
      const auto parsed = hex ? std::from_chars(digits.data() + 2, digits.data() + digits.size(),
                                                number, std::chars_format::hex)
                              : std::from_chars(digits.data(), digits.data() + digits.size(), number);
      if (parsed.ptr != digits.data() + digits.size()) throw Malformed{kExpectedConstant, start};
      Drop(word.size());
      return Value::Number(number);
    }
    throw Malformed{kExpectedConstant, start};
  }

  std::u16string_view text_;
  std::size_t at_ = 0;
  std::u16string out_;
  bool on_ = false;
  bool in_comment_ = false;
  bool in_line_comment_ = false;
  bool regex_may_follow_ = true;
  int depth_ = 0;
  std::vector<Branch> branches_;
  std::map<std::u16string, Value> variables_;
};

}  // namespace

ConditionalText ApplyConditionalCompilation(std::u16string_view code) {
  ConditionalText result;
  if (code.find(u'@') == std::u16string_view::npos) {
    result.text = std::u16string(code);
    return result;
  }
  try {
    result.text = Scanner(code).Run();
  } catch (const Malformed& malformed) {
    result.ok = false;
    result.error = malformed.error;
    result.error_offset = malformed.offset;
  }
  return result;
}

}  // namespace vantry::script
