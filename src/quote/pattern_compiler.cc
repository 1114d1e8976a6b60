// The grammar, read left to right:
//
//   pattern   = ["^"] sequence            ; the rest after an unmatched ) ] } is ignored
//   sequence  = { term }                  ; ends at the text's end or at ) ] }
//   term      = factor ["|" term]         ; "|" chooses between single factors
//   factor    = argument [("*" | "+" | "?") ["?"]]
//   argument  = "." | "[" class "]" | "(" sequence ")" | "{" sequence "}"
//             | "!" argument | "$" (last character only) | "\" digits
//             | "\" abbreviation letter | "\" character | character
//
// Choices made where the dialect leaves room:
// - "|" with nothing after it (at the text's end or before ) ] }) gives an
//   empty right side, which matches the empty text.
// - A backslash that ends the pattern is a literal backslash. In a class it
//   is also taken as a backslash, and the class then lacks its "]" (error 4).
// - "\q" is the first factor of its table text only: double-quoted strings.
// - "!" with nothing after it (text's end or ) ] }) is a literal "!".
// - A back-reference can match the empty text (its group may have captured
//   nothing or not taken part), so "*" or "+" after one is error 9.
// - The lazy forms save the position with their choice point and restore it
//   when they go back to try one more repetition, like every other choice.
#include "quote/pattern_compiler.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "quote/pattern_error.h"

namespace vantry::quote {
namespace {

constexpr std::uint32_t kMaxBackrefNumber = 1'000'000;

// The abbreviation table: a letter and the text whose first factor it stands for.
struct Abbreviation {
  char16_t letter;
  std::u16string_view text;
};
constexpr std::array<Abbreviation, 9> kAbbreviations = {{
    {u'a', u"([a-zA-Z0-9])"},
    {u'b', u"([ \t])"},
    {u'c', u"([a-zA-Z])"},
    {u'd', u"([0-9])"},
    {u'h', u"([0-9a-fA-F])"},
    {u'n', u"(\r|(\r?\n))"},
    {u'q', u"(\"[^\"]*\")|('[^']*')"},
    {u'w', u"([a-zA-Z]+)"},
    {u'z', u"([0-9]+)"},
}};

const Abbreviation* FindAbbreviation(char16_t letter) {
  for (const Abbreviation& a : kAbbreviations) {
    if (a.letter == letter) return &a;
  }
  return nullptr;
}

struct CompileError {
  int code;
};

// What the compiler knows about the matches of a piece of pattern.
struct Fragment {
  bool nullable = true;         // can match the empty text
  PatternCharSet first;         // characters a non-empty match can begin with
  bool literal_only = true;     // the piece is one character of each set of `literal`
  PatternCharRun literal;
  PatternCharRun required;      // every match of the piece contains such a run
  PatternCharRun head;          // every match of the piece begins with such a run

  void Require(const PatternCharRun& run) {
    if (RunWeight(run) > RunWeight(required)) required = run;
  }

  static Fragment OneOf(const PatternCharSet& set) {
    Fragment f;
    f.nullable = false;
    f.first = set;
    f.literal = {set};
    f.required = f.literal;
    f.head = f.literal;
    return f;
  }

  static Fragment Opaque(bool nullable) {
    Fragment f;
    f.nullable = nullable;
    f.literal_only = false;
    return f;
  }
};

// The pieces of a sequence one after another.
class SequenceBuilder {
 public:
  void Append(const Fragment& f) {
    if (all_nullable_) result_.first.Union(f.first);
    all_nullable_ = all_nullable_ && f.nullable;
    if (f.literal_only) {
      run_.insert(run_.end(), f.literal.begin(), f.literal.end());
      return;
    }
    // The run just before f and the run f begins with stand side by side.
    PatternCharRun joined = run_;
    joined.insert(joined.end(), f.head.begin(), f.head.end());
    result_.Require(joined);
    if (literal_only_) result_.head = joined;
    run_.clear();
    result_.Require(f.required);
    literal_only_ = false;
  }

  Fragment Finish() {
    result_.Require(run_);
    result_.nullable = all_nullable_;
    result_.literal_only = literal_only_;
    if (literal_only_) result_.literal = result_.head = run_;
    return result_;
  }

 private:
  Fragment result_;
  bool all_nullable_ = true;
  bool literal_only_ = true;
  PatternCharRun run_;
};

struct CompilerState {
  PatternProgram& code;
  std::uint32_t groups = 0;
  std::uint32_t slots = 0;
  bool has_backref = false;
  bool has_negation = false;
  bool has_empty_optional = false;
};

class Compiler {
 public:
  Compiler(std::u16string_view text, CompilerState& state, int depth)
      : text_(text), state_(state), code_(state.code), depth_(depth) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char16_t Peek() const { return AtEnd() ? u'\0' : text_[pos_]; }
  char16_t Next() { return text_[pos_++]; }
  void Skip() { ++pos_; }
  static bool IsCloser(char16_t c) { return c == u')' || c == u']' || c == u'}'; }
  bool AtSequenceEnd() const { return AtEnd() || IsCloser(Peek()); }

  Fragment Sequence() {
    SequenceBuilder builder;
    while (!AtSequenceEnd()) builder.Append(Term());
    return builder.Finish();
  }

  // A term is a chain of factors separated by "|"; each "|" puts the shape
  //   PushPos, Call X, PopPos, Jump Y, X, Jump after, Y
  // around the factor before it, and every chain's "after" is the chain's end.
  Fragment Term() {
    std::uint32_t last = Here();
    Fragment result = Factor();
    if (Peek() != u'|') return result;
    result.literal_only = false;
    result.required.clear();
    result.head.clear();
    std::vector<std::uint32_t> jumps_to_end;
    while (Peek() == u'|') {
      Skip();
      Insert(last, {{PatternOp::PushPos, 0},
                    {PatternOp::Call, last + 4},
                    {PatternOp::PopPos, 0},
                    {PatternOp::Jump, 0}});
      const std::uint32_t jump_to_y = last + 3;
      jumps_to_end.push_back(Emit(PatternOp::Jump));
      code_[jump_to_y].operand = Here();
      last = Here();
      if (AtSequenceEnd()) {
        result.nullable = true;  // the empty right side
        break;
      }
      const Fragment y = Factor();
      result.nullable = result.nullable || y.nullable;
      result.first.Union(y.first);
    }
    for (std::uint32_t jump : jumps_to_end) code_[jump].operand = Here();
    return result;
  }

  Fragment Factor() {
    const std::uint32_t begin = Here();
    const Fragment x = Argument();
    const std::uint32_t end = Here();
    const char16_t q = Peek();
    if (q != u'*' && q != u'+' && q != u'?') return x;
    Skip();
    const bool lazy = Peek() == u'?';
    if (lazy) Skip();
    if (q != u'?' && x.nullable) throw CompileError{kPatternEmptyRepeat};

    Fragment result = Fragment::Opaque(q != u'+' || x.nullable);
    result.first = x.first;
    if (q == u'+') {
      result.required = x.literal_only ? x.literal : x.required;
      result.head = x.head;
    }

    if (lazy) {
      // PushPos, Call after, PopPos, X [, Jump back to PushPos]
      std::uint32_t head = begin;
      if (q == u'+') {
        head = Here();
        Emit(PatternOp::PushPos);
        Emit(PatternOp::Call);
        Emit(PatternOp::PopPos);
        Copy(begin, end);
      } else {
        Insert(begin, {{PatternOp::PushPos, 0}, {PatternOp::Call, 0}, {PatternOp::PopPos, 0}});
      }
      if (q != u'?') Emit(PatternOp::Jump, head);
      code_[head + 1].operand = Here();
      return result;
    }

    // PushMemory m, StorePos m, PushPos, Call X, PopPos, PopMemory m,
    // Jump after, X, FailIfNoProgress m, StorePos m [, Jump back to PushMemory]
    const std::uint32_t m = state_.slots++;
    const std::initializer_list<PatternInstruction> head_code = {
        {PatternOp::PushMemory, m}, {PatternOp::StorePos, m}, {PatternOp::PushPos, 0},
        {PatternOp::Call, 0},       {PatternOp::PopPos, 0},   {PatternOp::PopMemory, m},
        {PatternOp::Jump, 0}};
    std::uint32_t head = begin;
    if (q == u'+') {
      head = Here();
      for (const PatternInstruction& in : head_code) Emit(in.kind, in.operand);
      Copy(begin, end);
    } else {
      Insert(begin, head_code);
    }
    code_[head + 3].operand = head + 7;
    Emit(PatternOp::FailIfNoProgress, m);
    Emit(PatternOp::StorePos, m);
    if (q != u'?') Emit(PatternOp::Jump, head);
    code_[head + 6].operand = Here();
    if (q == u'?' && x.nullable) state_.has_empty_optional = true;
    return result;
  }

  Fragment Argument() {
    const char16_t c = Next();
    switch (c) {
      case u'.': {
        Emit(PatternOp::Any);
        return Fragment::OneOf(PatternCharSet::All());
      }
      case u'[':
        return Class();
      case u'(': {
        Nest nest(*this);
        const std::uint32_t at = Here();
        Emit(PatternOp::Call, at + 2);
        Emit(PatternOp::Return);
        Fragment inner = Sequence();
        if (Peek() != u')') throw CompileError{kPatternUnclosedGroup};
        Skip();
        return inner;
      }
      case u'{': {
        Nest nest(*this);
        const std::uint32_t g = state_.groups++;
        const std::uint32_t at = Here();
        Emit(PatternOp::PushGroup, g);
        Emit(PatternOp::GroupStart, g);
        Emit(PatternOp::Call, at + 5);
        Emit(PatternOp::PopGroup, g);
        Emit(PatternOp::Return);
        Fragment inner = Sequence();
        if (Peek() != u'}') throw CompileError{kPatternUnclosedCapture};
        Skip();
        Emit(PatternOp::GroupEnd, g);
        return inner;
      }
      case u'!':
        if (AtSequenceEnd()) return Literal(c);
        return Negation();
      case u'$':
        if (!AtEnd()) return Literal(c);
        Emit(PatternOp::Symbol, 0);
        return Fragment::Opaque(true);
      case u'\\':
        return Escape();
      default:
        return Literal(c);
    }
  }

 private:
  // Counts one level of nesting for as long as it lives.
  class Nest {
   public:
    explicit Nest(Compiler& c) : c_(c) {
      if (++c_.depth_ > kMaxPatternNesting) throw CompileError{kPatternTooDeep};
    }
    ~Nest() { --c_.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Compiler& c_;
  };

  std::uint32_t Here() const { return static_cast<std::uint32_t>(code_.size()); }

  void CheckRoom(std::size_t more) const {
    if (code_.size() + more > kMaxPatternProgram) throw CompileError{kPatternOutOfMemory};
  }

  std::uint32_t Emit(PatternOp kind, std::uint32_t operand = 0) {
    CheckRoom(1);
    code_.push_back({kind, operand});
    return Here() - 1;
  }

  // Puts `head` in front of the instructions from `begin` to the end, moving
  // them and every jump target among them.
  void Insert(std::uint32_t begin, std::initializer_list<PatternInstruction> head) {
    InsertAt(begin, std::vector<PatternInstruction>(head));
  }
  // Targets at or after `begin` move along in every instruction from
  // `scan_from` on (no instruction before `scan_from` leads past `begin`).
  void InsertAt(std::uint32_t begin, const std::vector<PatternInstruction>& head) {
    InsertAt(begin, head, begin);
  }
  void InsertAt(std::uint32_t begin, const std::vector<PatternInstruction>& head,
                std::uint32_t scan_from) {
    CheckRoom(head.size());
    const auto shift = static_cast<std::uint32_t>(head.size());
    for (auto it = code_.begin() + scan_from; it != code_.end(); ++it) {
      if (HasTargetOperand(it->kind) && it->operand >= begin) it->operand += shift;
    }
    code_.insert(code_.begin() + begin, head.begin(), head.end());
  }

  // Appends a copy of the instructions from `begin` to `end`, its jump
  // targets moved along. The copy keeps the group numbers and slots: the two
  // copies never run nested inside each other.
  void Copy(std::uint32_t begin, std::uint32_t end) {
    CheckRoom(end - begin);
    const std::uint32_t shift = Here() - begin;
    for (std::uint32_t i = begin; i < end; ++i) {
      PatternInstruction in = code_[i];
      if (HasTargetOperand(in.kind)) in.operand += shift;
      code_.push_back(in);
    }
  }

  Fragment Literal(char16_t c) {
    Emit(PatternOp::Symbol, c);
    PatternCharSet set;
    set.Add(c);
    return Fragment::OneOf(set);
  }

  // StorePos a, StoreStack b, Call X, LoadPos a, LoadStack b, Jump after,
  // X, LoadPos a, LoadStack b, Return
  // When X holds capture groups, their pairs are pushed first and popped
  // back on both ways out, so that a group set while X matched (and the
  // negation failed) does not keep that text.
  Fragment Negation() {
    Nest nest(*this);
    state_.has_negation = true;
    const std::uint32_t a = state_.slots++;
    const std::uint32_t b = state_.slots++;
    const std::uint32_t first_group = state_.groups;
    const std::uint32_t at = Here();
    Emit(PatternOp::StorePos, a);
    Emit(PatternOp::StoreStack, b);
    Emit(PatternOp::Call, at + 6);
    Emit(PatternOp::LoadPos, a);
    Emit(PatternOp::LoadStack, b);
    Emit(PatternOp::Jump);
    Argument();
    Emit(PatternOp::LoadPos, a);
    Emit(PatternOp::LoadStack, b);
    const std::uint32_t groups = state_.groups - first_group;
    for (std::uint32_t g = state_.groups; g-- > first_group;) Emit(PatternOp::PopGroup, g);
    Emit(PatternOp::Return);
    if (groups != 0) {
      std::vector<PatternInstruction> pushes;
      for (std::uint32_t g = first_group; g < state_.groups; ++g) {
        pushes.push_back({PatternOp::PushGroup, g});
      }
      InsertAt(at, pushes);
      std::vector<PatternInstruction> pops(pushes.rbegin(), pushes.rend());
      for (PatternInstruction& in : pops) in.kind = PatternOp::PopGroup;
      InsertAt(at + groups + 5, pops, at);
    }
    code_[at + 2 * groups + 5].operand = Here();
    return Fragment::Opaque(true);
  }

  Fragment Escape() {
    if (AtEnd()) return Literal(u'\\');
    const char16_t c = Peek();
    if (c >= u'0' && c <= u'9') {
      std::uint32_t number = 0;
      while (Peek() >= u'0' && Peek() <= u'9') {
        number = std::min(number * 10 + (Next() - u'0'), kMaxBackrefNumber);
      }
      if (number >= state_.groups) throw CompileError{kPatternBadBackref};
      state_.has_backref = true;
      Emit(PatternOp::Backref, number);
      Fragment f = Fragment::Opaque(true);
      f.first = PatternCharSet::All();
      return f;
    }
    Skip();
    const Abbreviation* abbreviation = FindAbbreviation(c);
    if (abbreviation == nullptr) return Literal(c);
    Compiler table(abbreviation->text, state_, depth_);
    try {
      return table.Factor();
    } catch (const CompileError& e) {
      if (e.code == kPatternOutOfMemory || e.code == kPatternTooDeep) throw;
      throw CompileError{kPatternBadAbbreviation};
    }
  }

  // After "[": Range or NotRange (operand: the index after the pairs), then a
  // (low, high) pair of Nop per item.
  Fragment Class() {
    const bool negated = Peek() == u'^';
    if (negated) Skip();
    const std::uint32_t head = Emit(negated ? PatternOp::NotRange : PatternOp::Range);
    PatternCharSet members;
    int items = 0;
    for (;;) {
      if (AtEnd()) throw CompileError{kPatternUnclosedClass};
      char16_t low = Next();
      if (low == u']') break;
      if (low == u'\\' && !AtEnd()) {
        low = Next();
        if (low == u't') low = u'\t';
      }
      char16_t high = low;
      if (Peek() == u'-' && !AtEnd()) {
        Skip();
        if (AtEnd() || Peek() == u']') throw CompileError{kPatternUnclosedClass};
        high = Next();  // the upper end is always literal
        if (high < low) throw CompileError{kPatternReversedRange};
      }
      Emit(PatternOp::Nop, low);
      Emit(PatternOp::Nop, high);
      members.AddRange(low, high);
      ++items;
    }
    if (items == 0) throw CompileError{kPatternEmptyClass};
    code_[head].operand = Here();
    return Fragment::OneOf(negated ? members.ComplementLow() : members);
  }

  std::u16string_view text_;
  std::size_t pos_ = 0;
  CompilerState& state_;
  PatternProgram& code_;
  int depth_;
};

}  // namespace

int CompilePattern(std::u16string_view text, CompiledPattern& out) {
  out = CompiledPattern{};
  try {
    CompilerState state{out.program};
    out.anchored = !text.empty() && text[0] == u'^';
    if (out.anchored) text.remove_prefix(1);
    out.program.push_back({PatternOp::Call, 2});
    out.program.push_back({out.anchored ? PatternOp::Fail : PatternOp::Advance, 0});
    Compiler compiler(text, state, 0);
    const Fragment top = compiler.Sequence();
    out.program.push_back({PatternOp::Matched, 0});
    out.group_count = state.groups;
    out.slot_count = state.slots;
    out.can_match_empty = top.nullable;
    out.first_chars = top.first;
    out.required = top.literal_only ? top.literal : top.required;
    out.has_backref = state.has_backref;
    out.has_negation = state.has_negation;
    out.has_empty_optional = state.has_empty_optional;
    return kPatternOk;
  } catch (const CompileError& e) {
    out = CompiledPattern{};
    return e.code;
  } catch (const std::bad_alloc&) {
    out = CompiledPattern{};
    return kPatternOutOfMemory;
  }
}

}  // namespace vantry::quote
