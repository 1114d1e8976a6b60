// The module's boundaries: every exception becomes an HRESULT (ComBoundary)
// or is dropped (SilentBoundary), whatever was thrown.
#include "platform/com/hresult_error.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace {

struct ThrownCase {
  const char* name;
  std::function<void()> raise;
  HRESULT expected;
};

const ThrownCase kThrown[] = {
    {"HResultError", [] { throw HResultError(E_ACCESSDENIED); }, E_ACCESSDENIED},
    {"ThrowIfFailed", [] { ThrowIfFailed(E_INVALIDARG); }, E_INVALIDARG},
    {"bad_alloc", [] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
    {"length_error", [] { std::string().reserve(std::string().max_size() + 1); }, E_UNEXPECTED},
    {"runtime_error", [] { throw std::runtime_error("boom"); }, E_UNEXPECTED},
    {"not an exception", [] { throw 42; }, E_UNEXPECTED},
};

TEST(ComBoundary, EveryExceptionBecomesAnHResult) {
  for (const ThrownCase& c : kThrown) {
    EXPECT_EQ(ComBoundary(c.raise), c.expected) << c.name;
    try {
      c.raise();
    } catch (...) {
      EXPECT_EQ(HResultFromCurrentException(), c.expected) << c.name;
    }
  }
}

TEST(ComBoundary, PassesTheBodysOwnResult) {
  EXPECT_EQ(ComBoundary([] {}), S_OK);
  EXPECT_EQ(ComBoundary([] { return S_FALSE; }), S_FALSE);
  EXPECT_EQ(ComBoundary([] { return E_NOTIMPL; }), E_NOTIMPL);
}

TEST(SilentBoundary, DropsEveryException) {
  for (const ThrownCase& c : kThrown) {
    EXPECT_FALSE(SilentBoundary(c.raise)) << c.name;
    EXPECT_EQ(SilentBoundary(
                  [&] {
                    c.raise();
                    return 1;
                  },
                  -1),
              -1)
        << c.name;
  }
  int ran = 0;
  EXPECT_TRUE(SilentBoundary([&] { ++ran; }));
  EXPECT_EQ(SilentBoundary([] { return 7; }, -1), 7);
  EXPECT_EQ(ran, 1);
}

}  // namespace
