// pattern.h: Pattern, a compiled pattern of the system's regular-expression
// dialect, and its matcher.
//
// Syntax, in short (the full rules are in pattern_compiler.cc):
//   ^ first      anchors at the subject's start     $ last     the subject's end
//   .            any character, CR and LF included  [a-z] [^"] character classes
//   ( )          grouping                           { }        capture group 0, 1, ...
//   X|Y          choice between single factors: "ab|cd" is a, b or c, d
//   * + ?        greedy; *? +? ?? lazy              !X         X does not match here
//   \0 \1 ...    back-reference                     \a \b \c \d \h \n \q \w \z
//   \ + other    that character (\t is a t outside classes, a tab inside)
//
// Parse compiles a text into a flat program; Match runs it on a backtracking
// machine whose stack lives in the MatchResult, never on the thread's stack.
// The match is the first path through the program that succeeds: leftmost
// start, left side of a choice first, greedy tries more before fewer, lazy
// fewer before more. It is not the longest match.
//
//   Pattern field;
//   field.Parse(u"{(\\c|-)+}:\\b+{.+}\r");
//   MatchResult result;
//   if (field.Match(u"From: John\r", result)) {
//     result.GroupText(u"From: John\r", 0);  // u"From"
//     result.GroupText(u"From: John\r", 1);  // u"John"
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quote/pattern_char_set.h"
#include "quote/pattern_error.h"
#include "quote/pattern_fast_loop.h"
#include "quote/pattern_match_result.h"
#include "quote/pattern_program.h"

namespace vantry::quote {

class Pattern {
 public:
  // Compiles `text` (up to its first NUL) into this pattern, replacing what
  // it held, and returns a PatternError code (kPatternOk is 0). A null `text`
  // gives kPatternMissing. On any other code than 0 the pattern matches
  // nothing. With `case_sensitive` false, the pattern text is lowered before
  // compilation and subjects are lowered (into a copy) before matching.
  int Parse(const char16_t* text, bool case_sensitive = true);
  int Parse(std::u16string_view text, bool case_sensitive = true);

  // Searches `subject` (the whole view: a NUL in it is an ordinary
  // character, so that searching the rest of a long text costs nothing
  // before the search itself) and returns true when the pattern
  // matches somewhere; `result` then holds the match and its groups, and
  // `end`, when given, receives the match's end as well. Also false when the
  // result's memory cannot be had, or its step budget runs out.
  bool Match(std::u16string_view subject, MatchResult& result, std::size_t* end = nullptr) const;

  [[nodiscard]] int error() const { return error_; }
  [[nodiscard]] bool case_sensitive() const { return case_sensitive_; }
  [[nodiscard]] std::uint32_t group_count() const { return group_count_; }
  [[nodiscard]] std::uint32_t slot_count() const { return slot_count_; }
  [[nodiscard]] const PatternProgram& program() const { return program_; }

 private:
  static constexpr std::uint32_t kNotJoin = 0xFFFFFFFF;
  enum class Outcome { Matched, Failed, Advance, Aborted };
  Outcome Run(const char16_t* text, std::uint32_t length, std::uint32_t start, MatchResult& result,
              bool use_visited, std::uint64_t& steps, std::uint32_t& reached) const;

  std::uint32_t FirstCandidate(const char16_t* text, std::uint32_t length,
                               std::uint32_t from) const;

  PatternProgram program_;
  std::uint32_t group_count_ = 0;
  std::uint32_t slot_count_ = 0;
  bool case_sensitive_ = true;
  int error_ = kPatternMissing;

  // What the matcher uses to skip work that cannot succeed.
  bool anchored_ = false;
  bool needs_first_char_ = false;  // every match consumes a character of first_chars_
  PatternCharSet first_chars_;
  PatternCharRun required_;        // every match contains such a run
  bool can_skip_visited_ = false;  // see pattern_matcher.cc
  std::vector<std::uint32_t> join_index_;  // per instruction, or kNotJoin
  std::uint32_t join_count_ = 0;
  std::vector<PatternFastLoop> fast_loops_;
  std::vector<std::uint32_t> fast_index_;  // per instruction, or kNotJoin
};

}  // namespace vantry::quote
