// pattern_fuzz: random pattern texts and subjects through Parse and Match,
// checking what must hold for every input:
//   - Parse returns one of its codes;
//   - a match lies within the subject, and every group that took part lies
//     within the match;
//   - the search with its shortcuts gives the same outcome, match and groups
//     as the plain search that tries every start and every path.
// Matching may take exponential time on some patterns of the dialect, so each
// Match runs under a step budget.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "quote/pattern.h"

namespace {

using vantry::quote::MatchResult;
using vantry::quote::Pattern;

constexpr std::uint64_t kStepBudget = 200'000;

using vantry::fuzzing::Check;

constexpr std::u16string_view kAlphabet = u"()[]{}|*+?!^$\\.-0123abcnqwzAB \t\r\n\"'<>%=:";

struct Outcome {
  bool matched = false;
  bool exhausted = false;
  std::u16string groups;  // start, end and the pairs, as code units
};

Outcome Search(const Pattern& pattern, std::u16string_view subject, MatchResult& result,
               bool plain) {
  result.set_plain_search(plain);
  result.set_step_budget(kStepBudget);
  std::size_t end = 0;
  Outcome outcome;
  outcome.matched = pattern.Match(subject, result, &end);
  outcome.exhausted = result.budget_exhausted();
  if (!outcome.matched) return outcome;
  const std::size_t length = subject.size();
  Check(end == result.end());
  Check(result.start() <= result.end() && result.end() <= length);
  Check(result.start() < length || length == 0);
  Check(result.group_count() == pattern.group_count());
  outcome.groups += static_cast<char16_t>(result.start());
  outcome.groups += static_cast<char16_t>(result.end());
  for (std::size_t k = 0; k < result.group_count(); ++k) {
    if (!result.GroupTookPart(k)) {
      outcome.groups += u"--";
      continue;
    }
    const auto [start, stop] = result.group(k);
    Check(result.start() <= start && start <= stop && stop <= result.end());
    Check(result.GroupText(subject, k).size() == stop - start);
    outcome.groups += static_cast<char16_t>(start);
    outcome.groups += static_cast<char16_t>(stop);
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantry::fuzzing::FuzzInput input(data, size, kAlphabet, 0xF8);
  const std::uint8_t flags = input.Byte();
  const std::size_t pattern_length = input.Byte() % 48;
  std::u16string text;
  for (std::size_t i = 0; i < pattern_length && !input.Empty(); ++i) text += input.Char();
  std::u16string subject;
  while (!input.Empty()) subject += input.Char();

  Pattern pattern;
  const int code = pattern.Parse(text, (flags & 1) == 0);
  Check(code >= 0 && code <= 11 && code != 10);
  MatchResult result;
  if (code != 0) {
    Check(!pattern.Match(subject, result));
    return 0;
  }
  const Outcome fast = Search(pattern, subject, result, false);
  const Outcome plain = Search(pattern, subject, result, true);
  if (!fast.exhausted && !plain.exhausted) {
    Check(fast.matched == plain.matched);
    Check(fast.groups == plain.groups);
  }
  return 0;
}
