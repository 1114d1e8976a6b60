// The story under an allocator that fails the Nth allocation, for every N
// that an operation reaches: each operation either completes or, when
// memory runs out anywhere in it, leaves the text and the formats exactly
// as they were (and the story still works).
#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "platform/richedit/text_story.h"
#include "support/failing_allocator.h"

namespace vantry::richedit {
namespace {

using test_support::FailNthAllocation;
using test_support::StopFailingAllocations;

RichText Text(std::u16string_view text, const CharFormat& format) {
  RichText rich;
  rich.text = std::u16string(text);
  rich.runs.push_back(RichRun{static_cast<LONG>(text.size()), format});
  return rich;
}

struct Snapshot {
  std::u16string text;
  std::vector<Run> runs;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TextStory& story) {
  return {story.Text(0, story.length()), story.Runs(0, story.length())};
}

// Runs `operation` on a fresh story, made by `make`, failing its nth
// allocation for n = 1, 2, ... until it needs fewer; every failure leaves
// the story as it was. Answers how many allocations the operation made.
std::size_t EveryFailureLeavesTheStory(const std::function<void(TextStory&)>& make,
                                       const std::function<void(TextStory&)>& operation) {
  for (std::size_t n = 1; n < 100000; ++n) {
    TextStory story;
    make(story);
    const Snapshot before = Take(story);
    FailNthAllocation(n);
    bool threw = false;
    try {
      operation(story);
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    const bool failed = StopFailingAllocations();
    if (!failed) return n - 1;
    EXPECT_TRUE(threw) << "allocation " << n;
    EXPECT_TRUE(Take(story) == before) << "allocation " << n;
    // The story is whole: it takes the operation now.
    operation(story);
  }
  ADD_FAILURE() << "the operation never ends";
  return 0;
}

TEST(OutOfMemory, EveryStoryOperationIsAllOrNothing) {
  const CharFormat plain = DefaultCharFormat();
  CharFormat red = plain;
  red.color = 0x0000FF;
  const auto make = [&](TextStory& story) {
    story.Replace(0, 0, Text(u"> one\r> two\r\rthree\rfour\r", plain));
    story.Reformat(6, 12, [&](const CharFormat&) { return red; });
  };
  struct {
    const char* what;
    std::function<void(TextStory&)> operation;
  } const cases[] = {
      {"insert paragraphs", [&](TextStory& s) { s.Replace(3, 3, Text(u"a\rb\rc\rd\re", red)); }},
      {"join paragraphs", [&](TextStory& s) { s.Replace(2, 15, Text(u"x", plain)); }},
      {"replace everything", [&](TextStory& s) { s.Replace(0, s.length(), Text(u"new\r", red)); }},
      {"reformat across paragraphs",
       [&](TextStory& s) {
         s.Reformat(1, 20, [&](const CharFormat& f) {
           CharFormat g = f;
           g.face = u"Courier New";
           return g;
         });
       }},
      {"set runs", [&](TextStory& s) { s.SetRuns(0, s.Runs(6, 20)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GT(EveryFailureLeavesTheStory(make, c.operation), 0u);
  }
}

}  // namespace
}  // namespace vantry::richedit
