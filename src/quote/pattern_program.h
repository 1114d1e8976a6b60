// pattern_program.h: the instructions a compiled Pattern is made of.
//
// A program is a flat array of instructions, each a kind and one 32-bit
// operand. The matcher (pattern_matcher.cc) runs it on a backtracking machine
// whose choice points are instruction indexes on an explicit stack: failure,
// wherever it occurs, pops an index and continues there. The instructions
// found at such indexes pop whatever their construct saved under the index
// (a position, a slot, a group's pair) and then fail again or go on.
//
// Every program begins with `Call 2`, then `Fail` (anchored pattern) or
// `Advance`, then the pattern's own instructions, then `Matched`.
#pragma once

#include <cstdint>
#include <vector>

namespace vantry::quote {

enum class PatternOp : std::uint8_t {
  Nop,               // no action; operand: a bound of the class before it
  GroupStart,        // group's start = position
  GroupEnd,          // group's end = position
  Symbol,            // the character at the position equals the operand: step over it
                     // (operand NUL: succeeds at the subject's end, consuming nothing)
  Any,               // any character but the end: step over it
  Range,             // a character in one of the (low, high) Nop pairs that follow;
                     // operand: index after the pairs
  NotRange,          // a character in none of the pairs that follow; operand as Range
  Jump,              // continue at the operand
  PushPos,           // push the position
  PopPos,            // pop the position
  Call,              // push the index of the next instruction, continue at the operand
  Return,            // fail
  PushMemory,        // push slot's value
  PopMemory,         // pop into slot
  StorePos,          // slot = position
  StoreStack,        // slot = stack height
  LoadPos,           // position = slot
  LoadStack,         // stack height = slot, discarding what was pushed since
  FailIfNoProgress,  // fail if position == slot
  Backref,           // the group's captured text is at the position: step over it
  PushGroup,         // push group's start, then its end
  PopGroup,          // pop into group's end, then into its start
  Fail,              // the whole match fails
  Advance,           // this start position fails; try the next one
  Matched,           // success; the position is the match's end
};

struct PatternInstruction {
  PatternOp kind = PatternOp::Nop;
  std::uint32_t operand = 0;

  friend bool operator==(const PatternInstruction&, const PatternInstruction&) = default;
};

using PatternProgram = std::vector<PatternInstruction>;

// True for the kinds whose operand is an instruction index.
constexpr bool HasTargetOperand(PatternOp kind) {
  return kind == PatternOp::Jump || kind == PatternOp::Call || kind == PatternOp::Range ||
         kind == PatternOp::NotRange;
}

}  // namespace vantry::quote
