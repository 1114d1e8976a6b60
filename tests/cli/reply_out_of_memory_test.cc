// vantry reply, in process, under an allocator that fails the Nth allocation,
// for every N from the command's first allocation to its last: the host's
// start, the add-in module loaded and connected, the sniffing, the compose
// action with its template, the colouring, the output and the host's
// shutdown. Every run either prints the reply that a run with memory enough
// prints, with status 0, or fails with status 1 and a line on standard error;
// never a different reply with status 0, never a crash or an exception out of
// the command, never a window left behind (and, in the sanitizer build, no
// leak at exit). VANTRY_OOM_FROM=N starts the walk at N, to look at one
// failure by hand.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/allocation_failures.h"
#include "cli/binary_test_support.h"
#include "cli/command.h"
#include "cli/io/fd_streambuf.h"
#include "platform/window/window.h"
#include "support/failing_allocator.h"

namespace vantry::cli {
namespace {

using test_support::FailNthAllocation;
using test_support::StopFailingAllocations;

// Every allocation is failed in turn; in the sanitizer build, where a run
// costs some forty times as much, every third (its CMakeLists.txt says so;
// VANTRY_OOM_STRIDE=1 walks them all there too).
#ifndef VANTRY_OOM_STRIDE
#define VANTRY_OOM_STRIDE 1
#endif
constexpr std::size_t kStride = VANTRY_OOM_STRIDE;

// Far more than a Reply of the sample needs (some 2,900 in Outlook 11); the walk stops at
// the first N that the Reply does not reach.
constexpr std::size_t kMostAllocations = 100000;

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
  bool failed = false;   // the armed allocation failed
  bool escaped = false;  // std::bad_alloc came out of the command
};

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs `vantry WORDS` with its standard output and error streams over files,
// as the program's own are (main.cc); n > 0 fails the nth allocation of the
// run. Everything the harness allocates happens before the allocator is
// armed or after it is stopped.
Outcome RunVantryFailing(const ScratchFolder& folder, const std::vector<std::string>& words,
                         std::size_t n) {
  const std::string out_path = folder.path() + "/out";
  const std::string err_path = folder.path() + "/err";
  const int out_fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err_fd = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Outcome outcome;
  {
    std::istringstream in;
    FdOutputBuffer out_buffer(out_fd);
    FdOutputBuffer err_buffer(err_fd);
    std::ostream out(&out_buffer);
    std::ostream err(&err_buffer);
    out.exceptions(std::ios::badbit);
    CommandIo io{in, out, err};
    if (n > 0) FailNthAllocation(n);
    try {
      outcome.status = RunVantry(words, io);
    } catch (const std::bad_alloc&) {
      outcome.escaped = true;
    }
    err.flush();
    outcome.failed = StopFailingAllocations();
  }
  ::close(out_fd);
  ::close(err_fd);
  outcome.out = ReadWhole(out_path);
  outcome.err = ReadWhole(err_path);
  return outcome;
}

// The Outlook version: 11 (a rich edit message editor, command bars), 12 (the
// inspector's ribbon beside the explorer's command bars) and 16 (the ribbon
// everywhere).
class ReplyOutOfMemory : public ::testing::TestWithParam<const char*> {};

TEST_P(ReplyOutOfMemory, EveryFailureIsReportedOrHarmless) {
  ScratchFolder folder;
  setenv("VANTRY_REGISTRY", (folder.path() + "/registry.txt").c_str(), 1);
  setenv("VANTRY_MODULE", VANTRY_MODULE_PATH, 1);
  const std::string mail = std::string(VANTRY_SOURCE_DIR) + "/samples/outlook-reply.eml";
  const std::vector<std::string> words = {"reply", "--plain", "--outlook-version", GetParam(),
                                          mail};
  // The add-in drops its failures as it does in Outlook; the command learns of
  // them from the count its program keeps (allocation_counter.cc), which this
  // allocator keeps in its place.
  test_support::OnAllocationFailure(&NoteAllocationFailure);
  ASSERT_EQ(RunVantryFailing(folder, {"register"}, 0).status, 0);
  const Outcome good = RunVantryFailing(folder, words, 0);
  ASSERT_EQ(good.status, 0) << good.err;
  ASSERT_NE(good.out, "");

  const char* from = std::getenv("VANTRY_OOM_FROM");
  const char* stride_text = std::getenv("VANTRY_OOM_STRIDE");
  const std::size_t stride =
      stride_text != nullptr ? std::max<std::size_t>(1, std::strtoul(stride_text, nullptr, 10))
                             : kStride;
  std::size_t n = from != nullptr ? std::strtoul(from, nullptr, 10) : 1;
  for (; n <= kMostAllocations; n += stride) {
    const Outcome run = RunVantryFailing(folder, words, n);
    if (!run.failed) break;  // the Reply needs fewer than n
    EXPECT_FALSE(run.escaped) << "allocation " << n;
    if (run.status == 0) {
      EXPECT_EQ(run.out, good.out) << "allocation " << n << "\n" << run.err;
      EXPECT_EQ(run.err, good.err) << "allocation " << n;
    } else {
      EXPECT_EQ(run.status, 1) << "allocation " << n;
      EXPECT_NE(run.err, "") << "allocation " << n;
    }
    // The host's windows all go with it, whatever failed.
    EXPECT_EQ(FindWindowExA(nullptr, nullptr, nullptr, nullptr), nullptr) << "allocation " << n;
    if (HasFailure()) break;
  }
  EXPECT_LT(n, kMostAllocations) << "the Reply should end within the walk";
  unsetenv("VANTRY_MODULE");
  unsetenv("VANTRY_REGISTRY");
}

INSTANTIATE_TEST_SUITE_P(Versions, ReplyOutOfMemory, ::testing::Values("11", "12", "16"));

}  // namespace
}  // namespace vantry::cli
