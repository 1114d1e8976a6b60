// pattern_error.h: the codes Pattern::Parse returns.
#pragma once

namespace vantry::quote {

enum PatternError : int {
  kPatternOk = 0,
  kPatternOutOfMemory = 1,          // also: the program would pass kMaxPatternProgram
  kPatternUnclosedCapture = 2,      // "{" without "}"
  kPatternUnclosedGroup = 3,        // "(" without ")"
  kPatternUnclosedClass = 4,        // "[" without "]", or a range without its upper end
  kPatternBadAbbreviation = 5,      // an abbreviation's text failed to compile
  kPatternEmptyClass = 6,           // "[]" or "[^]"
  kPatternBadBackref = 7,           // "\N" where group N's "{" does not stand earlier
  kPatternReversedRange = 8,        // a range whose upper end is below its lower end
  kPatternEmptyRepeat = 9,          // "*" or "+" over an operand that can match empty text
  kPatternMissing = 10,             // no pattern text (null)
  kPatternTooDeep = 11,             // brackets and negations nested past kMaxPatternNesting
};

}  // namespace vantry::quote
