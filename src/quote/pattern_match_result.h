// pattern_match_result.h: MatchResult, the outcome of one Pattern::Match and
// the working memory of the matcher.
//
// After a successful match, start() and end() delimit the match and group(k)
// gives capture group k's pair; a group that took no part in the successful
// path has the empty pair (kNoPosition, kNoPosition) and yields no text.
// Positions are UTF-16 code-unit indexes into the subject passed to Match.
//
// One MatchResult may serve any number of Match calls, with any pattern; each
// call resets its groups, slots and stack. Its arrays only grow, so once they
// have reached the size a pattern and its subjects need, matching allocates
// nothing.
//
//   MatchResult result;
//   if (pattern.Match(line, result)) name = result.GroupText(line, 0);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantry::quote {

class Pattern;

class MatchResult {
 public:
  static constexpr std::uint32_t kNoPosition = 0xFFFFFFFF;
  // The stack's room before the first push, and how it grows when full.
  static constexpr std::size_t kInitialStackSize = 256;
  static constexpr std::size_t GrownStackSize(std::size_t height) { return 2 * height + 4; }

  MatchResult() : stack_(kInitialStackSize) {}

  [[nodiscard]] std::uint32_t start() const { return start_; }
  [[nodiscard]] std::uint32_t end() const { return end_; }
  [[nodiscard]] std::size_t group_count() const { return group_count_; }

  // Group k's (start, end); k must be below group_count().
  [[nodiscard]] std::pair<std::uint32_t, std::uint32_t> group(std::size_t k) const {
    return {groups_[2 * k], groups_[2 * k + 1]};
  }
  [[nodiscard]] bool GroupTookPart(std::size_t k) const {
    return groups_[2 * k] != kNoPosition && groups_[2 * k + 1] != kNoPosition;
  }
  // Group k's text in `subject` (the subject the match ran on); empty when the
  // group took no part.
  [[nodiscard]] std::u16string_view GroupText(std::u16string_view subject, std::size_t k) const;

  // The room the backtracking stack has now (it never shrinks).
  [[nodiscard]] std::size_t stack_capacity() const { return stack_.size(); }

  // A limit on the instructions one Match may run, 0 for none. When it runs
  // out, Match returns false and budget_exhausted() tells why. Meant for
  // fuzzing patterns whose matching may take exponential time.
  void set_step_budget(std::uint64_t steps) { step_budget_ = steps; }
  [[nodiscard]] bool budget_exhausted() const { return budget_exhausted_; }
  // Whether the last Match returned false because memory ran out (no
  // answer, rather than "no match").
  [[nodiscard]] bool out_of_memory() const { return out_of_memory_; }

  // With `plain` set, Match tries every start position and every path, without
  // the shortcuts that skip work (pattern_matcher.cc); the outcome is the same,
  // only slower. For checking those shortcuts.
  void set_plain_search(bool plain) { plain_search_ = plain; }

 private:
  friend class Pattern;

  std::uint32_t start_ = kNoPosition;
  std::uint32_t end_ = kNoPosition;
  std::size_t group_count_ = 0;
  std::vector<std::uint32_t> groups_;  // start, end per group
  std::vector<std::uint32_t> slots_;
  std::vector<std::uint32_t> stack_;   // its size is the stack's room
  std::vector<std::uint64_t> visited_;  // (join point, position) pairs known to fail
  std::u16string lowered_;              // the subject's lowered copy (case-insensitive)
  std::uint64_t step_budget_ = 0;
  bool budget_exhausted_ = false;
  bool out_of_memory_ = false;
  bool plain_search_ = false;
};

}  // namespace vantry::quote
