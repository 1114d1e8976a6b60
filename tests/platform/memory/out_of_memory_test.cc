// Platform pieces under an allocator that fails the Nth allocation: an event
// still reaches every sink, a window that cannot be made leaves no trace, a
// global memory block that cannot be had is NULL (the sanitizer build sees
// any leak), and a match that runs out of memory says so instead of
// answering "no match".
#include <gtest/gtest.h>

#include <new>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/hglobal.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"
#include "quote/pattern.h"
#include "support/failing_allocator.h"

namespace {

using vantry::test_support::FailNthAllocation;
using vantry::test_support::StopFailingAllocations;

constexpr IID kEvents = MakeGuid(0x0006304F, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46});

class Source : public ComObject<IConnectionPointContainer> {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** pp) override {
    return FindConnectionPointIn({&events}, riid, pp);
  }
  ConnectionPoint events{this, kEvents};
};

class Sink : public UncountedComObject<IDispatch> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv != nullptr && IsEqualIID(riid, kEvents)) {
      *ppv = static_cast<IDispatch*>(this);
      return S_OK;
    }
    return UncountedComObject::QueryInterface(riid, ppv);
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    ++calls;
    return S_OK;
  }
  int calls = 0;
  DWORD cookie = 0;
};

// A window's Close while the host shuts down, with no memory left.
TEST(OutOfMemory, AnEventReachesEverySink) {
  Sink a, b;  // uncounted: they outlive the source that holds them
  ComPtr<Source> source = MakeComObject<Source>();
  ASSERT_EQ(ConnectSink(source.Get(), kEvents, &a, &a.cookie), S_OK);
  ASSERT_EQ(ConnectSink(source.Get(), kEvents, &b, &b.cookie), S_OK);
  FailNthAllocation(1);
  EXPECT_NO_THROW(source->events.InvokeEach(0xF008, nullptr));
  StopFailingAllocations();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
}

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcA(hwnd, message, w, l);
}

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int TopLevelWindowCount() {
  int count = 0;
  EnumChildWindows(nullptr, CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST(OutOfMemory, AWindowThatCannotBeMadeLeavesNoTrace) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = PlainProc;
  wc.lpszClassName = "VantryMemoryClass";
  ASSERT_NE(RegisterClassA(&wc), 0);
  HWND kept = CreateWindowExA(0, "VantryMemoryClass", "", 0, 0, 0, 1, 1, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(kept, nullptr);
  // A title too long for a string's own buffer: storing it allocates.
  const char* title = "A title of more than a few characters";
  for (std::size_t n = 1;; ++n) {
    FailNthAllocation(n);
    HWND made = nullptr;
    EXPECT_NO_THROW(made = CreateWindowExA(0, "VantryMemoryClass", title, 0, 0, 0, 1, 1, nullptr,
                                           nullptr, nullptr, nullptr))
        << "allocation " << n;
    const bool failed = StopFailingAllocations();
    if (made != nullptr) DestroyWindow(made);
    EXPECT_EQ(TopLevelWindowCount(), 1) << "allocation " << n;
    if (!failed) break;
  }
  // Every window there is can be looked at and destroyed.
  EXPECT_TRUE(DestroyWindow(kept));
  EXPECT_TRUE(UnregisterClassA("VantryMemoryClass", nullptr));
}

TEST(OutOfMemory, GlobalMemoryThatCannotBeHadIsNull) {
  for (const UINT flags : {UINT{GMEM_FIXED}, UINT{GMEM_MOVEABLE}}) {
    for (std::size_t n = 1;; ++n) {
      FailNthAllocation(n);
      HGLOBAL block = nullptr;
      EXPECT_NO_THROW(block = GlobalAlloc(flags, 16)) << flags << ", allocation " << n;
      const bool failed = StopFailingAllocations();
      if (block != nullptr) {
        EXPECT_EQ(GlobalFree(block), nullptr);
      } else {
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
      }
      if (!failed) break;
    }
  }
  // A fixed block that grows moves, and its handle with it: the old one is
  // either still good or replaced, never lost.
  for (std::size_t n = 1;; ++n) {
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_NE(block, nullptr);
    FailNthAllocation(n);
    HGLOBAL grown = nullptr;
    EXPECT_NO_THROW(grown = GlobalReAlloc(block, 4096, GMEM_MOVEABLE)) << "allocation " << n;
    const bool failed = StopFailingAllocations();
    EXPECT_EQ(GlobalFree(grown != nullptr ? grown : block), nullptr) << "allocation " << n;
    if (!failed) break;
  }
}

TEST(OutOfMemory, AMatchWithoutMemorySaysSo) {
  vantry::quote::Pattern pattern;
  ASSERT_EQ(pattern.Parse(u"{(\\c|-)+}:\\b+{.+}", true), vantry::quote::kPatternOk);
  const std::u16string subject = u"> From: Ann Smith [mailto:ann@x.example]";
  for (std::size_t n = 1;; ++n) {
    vantry::quote::MatchResult result;
    FailNthAllocation(n);
    const bool matched = pattern.Match(subject, result);
    const bool failed = StopFailingAllocations();
    EXPECT_TRUE(matched || result.out_of_memory()) << "allocation " << n;
    if (!failed) break;
  }
}

}  // namespace
