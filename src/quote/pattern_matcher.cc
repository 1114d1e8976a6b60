// Pattern::Match: the backtracking machine.
//
// The machine's state is an instruction index, a position, the groups and
// slots, and the stack of 32-bit entries in the MatchResult. Failure pops an
// instruction index and continues there. The stack starts with room for
// MatchResult::kInitialStackSize entries and grows to twice its height plus
// four when a push finds it full; nothing recurses.
//
// Four shortcuts leave the outcome unchanged:
// - a pattern whose every match contains some literal text fails at once on a
//   subject without that text;
// - start positions whose character cannot begin a match are skipped (their
//   attempt would end in Advance at once);
// - for patterns without back-references, negations or a "?" over an operand
//   that can match empty text, what follows a join point (an instruction that
//   jumps and calls lead to) depends only on the position. A (join point,
//   position) pair reached a second time, in any attempt of the same Match,
//   therefore fails as it did the first time and is cut short. Every such
//   pair is run at most once, which bounds a search by the program's join
//   points times the subject's length instead of letting nested repetitions
//   take exponential time;
// - a greedy repetition of a single character test runs as a scan with one
//   choice point (pattern_fast_loop.h).
#include <algorithm>
#include <new>

#include "quote/pattern.h"
#include "quote/pattern_case.h"

namespace vantry::quote {
namespace {

// The last position at which `run` occurs in `text`, or kNoPosition.
std::uint32_t FindLastRun(const char16_t* text, std::uint32_t length, const PatternCharRun& run) {
  const auto size = static_cast<std::uint32_t>(run.size());
  if (size > length) return MatchResult::kNoPosition;
  for (std::uint32_t p = length - size + 1; p-- > 0;) {
    std::uint32_t i = 0;
    while (i < size && run[i].Contains(text[p + i])) ++i;
    if (i == size) return p;
  }
  return MatchResult::kNoPosition;
}

// Largest table of visited (join point, position) pairs a Match sets up; past
// it the search runs without the table.
constexpr std::size_t kMaxVisitedBits = std::size_t{1} << 27;
// Largest stack a Match grows; past it the match fails.
constexpr std::size_t kMaxStackEntries = std::size_t{1} << 26;
// Marks a stack entry as the choice point of a scanned repetition (the
// entry's low bits number the loop) rather than an instruction index.
constexpr std::uint32_t kScanResume = 0x80000000;

}  // namespace

bool Pattern::Match(std::u16string_view subject, MatchResult& result, std::size_t* end) const {
  result.budget_exhausted_ = false;
  result.out_of_memory_ = false;
  result.group_count_ = 0;
  result.start_ = result.end_ = MatchResult::kNoPosition;
  if (error_ != kPatternOk || program_.empty()) return false;
  if (subject.size() >= MatchResult::kNoPosition) return false;
  const auto length = static_cast<std::uint32_t>(subject.size());

  const char16_t* text = subject.data();
  bool use_visited = false;
  std::uint32_t last_start = length;
  try {
    result.group_count_ = group_count_;
    result.groups_.assign(2 * std::size_t{group_count_}, MatchResult::kNoPosition);
    result.slots_.assign(slot_count_, 0);
    if (!case_sensitive_) {
      LowerPatternText(subject, result.lowered_);
      text = result.lowered_.data();
    }
    const bool plain = result.plain_search_;
    if (!plain && !required_.empty()) {
      // A match contains the run at or after its start.
      last_start = FindLastRun(text, length, required_);
      if (last_start == MatchResult::kNoPosition) return false;
    }
    // The table is all clear between matches; each Match clears what it set.
    const std::size_t bits = std::size_t{join_count_} * (std::size_t{length} + 1);
    if (!plain && can_skip_visited_ && bits <= kMaxVisitedBits) {
      const std::size_t words = (bits + 63) / 64;
      if (result.visited_.size() < words) result.visited_.resize(words);
      use_visited = true;
    }
  } catch (const std::bad_alloc&) {
    result.out_of_memory_ = true;
    return false;
  }

  std::uint64_t steps = 0;
  std::uint32_t start = 0;
  std::uint32_t reached = 0;  // the highest position of a visited pair
  const bool skip_starts = needs_first_char_ && !anchored_ && !result.plain_search_;
  const std::uint32_t first_start = skip_starts ? FirstCandidate(text, length, 0) : 0;
  Outcome outcome = Outcome::Advance;
  for (start = first_start; start < length || (start == 0 && length == 0);) {
    if (start > last_start) break;
    outcome = Run(text, length, start, result, use_visited, steps, reached);
    if (outcome != Outcome::Advance) break;
    // The position past the last character is never a start (an empty
    // subject is tried once, at 0).
    if (++start >= length) break;
    if (skip_starts) start = FirstCandidate(text, length, start);
  }
  if (use_visited && reached >= first_start) {
    const std::size_t from = std::size_t{first_start} * join_count_ / 64;
    const std::size_t to = ((std::size_t{reached} + 1) * join_count_ + 63) / 64;
    std::fill(result.visited_.begin() + from, result.visited_.begin() + to, 0);
  }
  switch (outcome) {
    case Outcome::Matched:
      if (end != nullptr) *end = result.end_;
      return true;
    case Outcome::Aborted:
      result.group_count_ = 0;
      return false;
    default:
      return false;
  }
}

std::uint32_t Pattern::FirstCandidate(const char16_t* text, std::uint32_t length,
                                      std::uint32_t from) const {
  while (from < length && !first_chars_.Contains(text[from])) ++from;
  return from;
}

Pattern::Outcome Pattern::Run(const char16_t* text, std::uint32_t length, std::uint32_t start,
                              MatchResult& result, bool use_visited, std::uint64_t& steps,
                              std::uint32_t& reached) const {
  const PatternInstruction* const code = program_.data();
  const std::uint32_t* const join = join_index_.data();
  std::uint64_t* const visited = result.visited_.data();
  const std::size_t joins = join_count_;
  std::uint32_t* const groups = result.groups_.data();
  std::uint32_t* const slots = result.slots_.data();
  std::uint32_t* stack = result.stack_.data();
  std::size_t capacity = result.stack_.size();
  std::size_t height = 0;
  const std::uint64_t budget = result.step_budget_;
  const bool use_scans = !result.plain_search_ && !fast_loops_.empty();

  std::uint32_t pc = 0;
  std::uint32_t pos = start;
  result.start_ = start;

  auto push = [&](std::uint32_t value) -> bool {
    if (height == capacity) {
      const std::size_t grown = MatchResult::GrownStackSize(height);
      if (grown > kMaxStackEntries) return false;
      try {
        result.stack_.resize(grown);
      } catch (const std::bad_alloc&) {
        result.out_of_memory_ = true;
        return false;
      }
      stack = result.stack_.data();
      capacity = grown;
    }
    stack[height++] = value;
    return true;
  };

  for (;;) {
    if (budget != 0 && ++steps > budget) {
      result.budget_exhausted_ = true;
      return Outcome::Aborted;
    }
    if (use_visited && join[pc] != kNotJoin) {
      const std::size_t bit = pos * joins + join[pc];
      if (pos > reached) reached = pos;
      std::uint64_t& word = visited[bit >> 6];
      const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
      if (word & mask) goto fail;
      word |= mask;
    }
    {
      const PatternInstruction in = code[pc];
      switch (in.kind) {
        case PatternOp::Nop:
          ++pc;
          continue;
        case PatternOp::GroupStart:
          groups[2 * in.operand] = pos;
          ++pc;
          continue;
        case PatternOp::GroupEnd:
          groups[2 * in.operand + 1] = pos;
          ++pc;
          continue;
        case PatternOp::Symbol:
          if (in.operand == 0) {
            if (pos != length) goto fail;  // "$": the subject's end, nothing consumed
          } else {
            if (pos >= length || text[pos] != in.operand) goto fail;
            ++pos;
          }
          ++pc;
          continue;
        case PatternOp::Any:
          if (pos >= length) goto fail;
          ++pos;
          ++pc;
          continue;
        case PatternOp::Range:
        case PatternOp::NotRange: {
          if (pos >= length) goto fail;
          const char16_t c = text[pos];
          bool inside = false;
          for (std::uint32_t i = pc + 1; i + 1 < in.operand; i += 2) {
            if (c >= code[i].operand && c <= code[i + 1].operand) {
              inside = true;
              break;
            }
          }
          if (inside != (in.kind == PatternOp::Range)) goto fail;
          ++pos;
          pc = in.operand;
          continue;
        }
        case PatternOp::Jump:
          pc = in.operand;
          continue;
        case PatternOp::PushPos:
          if (!push(pos)) return Outcome::Aborted;
          ++pc;
          continue;
        case PatternOp::PopPos:
          if (height == 0) return Outcome::Advance;
          pos = stack[--height];
          ++pc;
          continue;
        case PatternOp::Call:
          if (!push(pc + 1)) return Outcome::Aborted;
          pc = in.operand;
          continue;
        case PatternOp::Return:
          goto fail;
        case PatternOp::PushMemory:
          if (use_scans && fast_index_[pc] != kNotJoin) {
            // Scan the repetition, then go on after it with the longest run
            // of characters it accepts; the choice point (start, current,
            // loop) takes one fewer each time the rest fails.
            const std::uint32_t loop = fast_index_[pc];
            const PatternFastLoop& scan = fast_loops_[loop];
            std::uint32_t limit = pos;
            while (limit < length && scan.accepts.Contains(text[limit])) {
              const std::uint32_t next = limit + 1;
              if (use_visited) {
                const std::size_t bit = next * joins + join[pc];
                std::uint64_t& word = visited[bit >> 6];
                const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
                if (word & mask) break;
                word |= mask;
                if (next > reached) reached = next;
              }
              limit = next;
            }
            if (!push(pos) || !push(limit) || !push(kScanResume | loop)) return Outcome::Aborted;
            pos = limit;
            pc = scan.after;
            continue;
          }
          if (!push(slots[in.operand])) return Outcome::Aborted;
          ++pc;
          continue;
        case PatternOp::PopMemory:
          if (height == 0) return Outcome::Advance;
          slots[in.operand] = stack[--height];
          ++pc;
          continue;
        case PatternOp::StorePos:
          slots[in.operand] = pos;
          ++pc;
          continue;
        case PatternOp::StoreStack:
          slots[in.operand] = static_cast<std::uint32_t>(height);
          ++pc;
          continue;
        case PatternOp::LoadPos:
          pos = std::min(slots[in.operand], length);
          ++pc;
          continue;
        case PatternOp::LoadStack:
          height = std::min<std::size_t>(slots[in.operand], height);
          ++pc;
          continue;
        case PatternOp::FailIfNoProgress:
          if (pos == slots[in.operand]) goto fail;
          ++pc;
          continue;
        case PatternOp::Backref: {
          // A group that took no part matches the empty text.
          const std::uint32_t s = groups[2 * in.operand];
          const std::uint32_t e = groups[2 * in.operand + 1];
          if (s != MatchResult::kNoPosition && e != MatchResult::kNoPosition && s < e) {
            const std::uint32_t n = e - s;
            if (n > length - pos || !std::equal(text + s, text + e, text + pos)) goto fail;
            pos += n;
          }
          ++pc;
          continue;
        }
        case PatternOp::PushGroup:
          if (!push(groups[2 * in.operand]) || !push(groups[2 * in.operand + 1])) {
            return Outcome::Aborted;
          }
          ++pc;
          continue;
        case PatternOp::PopGroup:
          if (height < 2) return Outcome::Advance;
          groups[2 * in.operand + 1] = stack[--height];
          groups[2 * in.operand] = stack[--height];
          ++pc;
          continue;
        case PatternOp::Fail:
          return Outcome::Failed;
        case PatternOp::Advance:
          return Outcome::Advance;
        case PatternOp::Matched:
          result.end_ = pos;
          return Outcome::Matched;
      }
    }
  fail:
    if (height == 0) return Outcome::Advance;
    pc = stack[--height];
    if (pc & kScanResume) {
      const std::uint32_t current = stack[height - 1];
      if (current == stack[height - 2]) {
        height -= 2;
        goto fail;
      }
      stack[height - 1] = pos = current - 1;
      pc = fast_loops_[pc & ~kScanResume].after;
      ++height;
    }
  }
}

}  // namespace vantry::quote
