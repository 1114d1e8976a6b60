#include "quote/pattern.h"

#include <new>

#include "quote/pattern_case.h"
#include "quote/pattern_compiler.h"

namespace vantry::quote {

int Pattern::Parse(const char16_t* text, bool case_sensitive) {
  if (text == nullptr) {
    *this = Pattern{};
    error_ = kPatternMissing;
    return error_;
  }
  return Parse(std::u16string_view(text), case_sensitive);
}

int Pattern::Parse(std::u16string_view text, bool case_sensitive) {
  *this = Pattern{};
  case_sensitive_ = case_sensitive;
  const std::size_t nul = text.find(u'\0');
  if (nul != std::u16string_view::npos) text = text.substr(0, nul);
  try {
    std::u16string lowered;
    if (!case_sensitive) {
      LowerPatternText(text, lowered);
      text = lowered;
    }
    CompiledPattern compiled;
    error_ = CompilePattern(text, compiled);
    if (error_ != kPatternOk) return error_;

    program_ = std::move(compiled.program);
    group_count_ = compiled.group_count;
    slot_count_ = compiled.slot_count;
    anchored_ = compiled.anchored;
    needs_first_char_ = !compiled.can_match_empty && !compiled.first_chars.IsAll();
    first_chars_ = compiled.first_chars;
    required_ = std::move(compiled.required);
    can_skip_visited_ =
        !compiled.has_backref && !compiled.has_negation && !compiled.has_empty_optional;

    // Join points: the instructions that jumps and calls lead to.
    join_index_.assign(program_.size(), kNotJoin);
    for (const PatternInstruction& in : program_) {
      if (in.kind == PatternOp::Jump || in.kind == PatternOp::Call) {
        if (in.operand < program_.size() && join_index_[in.operand] == kNotJoin) {
          join_index_[in.operand] = join_count_++;
        }
      }
    }
    fast_loops_ = FindFastLoops(program_);
    fast_index_.assign(program_.size(), kNotJoin);
    for (std::size_t i = 0; i < fast_loops_.size(); ++i) {
      fast_index_[fast_loops_[i].head] = static_cast<std::uint32_t>(i);
    }
  } catch (const std::bad_alloc&) {
    *this = Pattern{};
    error_ = kPatternOutOfMemory;
  }
  return error_;
}

}  // namespace vantry::quote
