#include "platform/com/hglobal_stream.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/last_error.h"
#include "platform/com/com_ptr.h"

namespace {

TEST(HGlobal, MoveableBlockLocksAndCounts) {
  HGLOBAL h = GlobalAlloc(GHND, 8);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 8u);
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[7], 0);  // GMEM_ZEROINIT
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_TRUE(GlobalUnlock(h));   // still locked once
  EXPECT_FALSE(GlobalUnlock(h));  // now unlocked
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalSize(h), 0u);  // the handle is gone
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GlobalFree(h), h);
}

TEST(HGlobal, FixedBlockIsItsAddressAndEmptyMoveableHasNone) {
  HGLOBAL fixed = GlobalAlloc(GPTR, 4);
  EXPECT_EQ(GlobalLock(fixed), fixed);
  GlobalFree(fixed);
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalLock(empty), nullptr);
  HGLOBAL grown = GlobalReAlloc(empty, 3, GMEM_MOVEABLE | GMEM_ZEROINIT);
  EXPECT_EQ(grown, empty);  // a moveable handle stays
  EXPECT_EQ(GlobalSize(grown), 3u);
  GlobalFree(grown);
  EXPECT_EQ(GlobalAlloc(0x8000, 1), nullptr);
}

ComPtr<IStream> NewStream() {
  ComPtr<IStream> s;
  EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, s.ReleaseAndGetAddressOf()), S_OK);
  return s;
}

ULONGLONG Seek(IStream* s, LONGLONG move, DWORD origin, HRESULT expect = S_OK) {
  LARGE_INTEGER m;
  m.QuadPart = move;
  ULARGE_INTEGER pos{};
  EXPECT_EQ(s->Seek(m, origin, &pos), expect);
  return pos.QuadPart;
}

TEST(HGlobalStream, WriteReadSeekStat) {
  ComPtr<IStream> s = NewStream();
  ULONG n = 0;
  ASSERT_EQ(s->Write("hello", 5, &n), S_OK);
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(Seek(s.Get(), 1, STREAM_SEEK_SET), 1u);
  char buffer[8] = {};
  ASSERT_EQ(s->Read(buffer, 8, &n), S_OK);  // a short read is not an error
  EXPECT_EQ(n, 4u);
  EXPECT_STREQ(buffer, "ello");
  ASSERT_EQ(s->Read(buffer, 8, &n), S_OK);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(Seek(s.Get(), -2, STREAM_SEEK_END), 3u);
  EXPECT_EQ(Seek(s.Get(), 1, STREAM_SEEK_CUR), 4u);
  STATSTG stat;
  ASSERT_EQ(s->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.type, STGTY_STREAM);
  EXPECT_EQ(stat.cbSize.QuadPart, 5u);
  EXPECT_EQ(stat.pwcsName, nullptr);
  EXPECT_EQ(s->Stat(&stat, 7), STG_E_INVALIDFLAG);
}

TEST(HGlobalStream, SeekPastEndReadsNothingAndWriteFillsGap) {
  ComPtr<IStream> s = NewStream();
  s->Write("ab", 2, nullptr);
  EXPECT_EQ(Seek(s.Get(), 10, STREAM_SEEK_SET), 10u);
  STATSTG stat;
  s->Stat(&stat, STATFLAG_NONAME);
  EXPECT_EQ(stat.cbSize.QuadPart, 2u);  // seeking alone does not grow the stream
  char c;
  ULONG n = 1;
  ASSERT_EQ(s->Read(&c, 1, &n), S_OK);
  EXPECT_EQ(n, 0u);
  s->Write("z", 1, nullptr);
  s->Stat(&stat, STATFLAG_NONAME);
  EXPECT_EQ(stat.cbSize.QuadPart, 11u);
  Seek(s.Get(), 0, STREAM_SEEK_SET);
  char all[11];
  s->Read(all, 11, &n);
  EXPECT_EQ(std::memcmp(all, "ab\0\0\0\0\0\0\0\0z", 11), 0);
  Seek(s.Get(), -12, STREAM_SEEK_END, STG_E_INVALIDFUNCTION);
  Seek(s.Get(), 0, 3, STG_E_INVALIDFUNCTION);
}

TEST(HGlobalStream, ShrinkThenGrowReadsZeros) {
  ComPtr<IStream> s = NewStream();
  s->Write("abcdef", 6, nullptr);
  ULARGE_INTEGER size;
  size.QuadPart = 2;
  ASSERT_EQ(s->SetSize(size), S_OK);
  size.QuadPart = 4;
  ASSERT_EQ(s->SetSize(size), S_OK);
  Seek(s.Get(), 0, STREAM_SEEK_SET);
  char all[4];
  ULONG n;
  s->Read(all, 4, &n);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(std::memcmp(all, "ab\0\0", 4), 0);
}

TEST(HGlobalStream, OverExistingBlockAndBack) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 3);
  std::memcpy(GlobalLock(h), "xyz", 3);
  GlobalUnlock(h);
  {
    ComPtr<IStream> s;
    ASSERT_EQ(CreateStreamOnHGlobal(h, FALSE, s.ReleaseAndGetAddressOf()), S_OK);
    char buffer[3];
    ULONG n;
    s->Read(buffer, 3, &n);
    EXPECT_EQ(std::memcmp(buffer, "xyz", 3), 0);
    HGLOBAL back;
    ASSERT_EQ(GetHGlobalFromStream(s.Get(), &back), S_OK);
    EXPECT_EQ(back, h);
    // A clone shares the data and has its own position.
    ComPtr<IStream> clone;
    ASSERT_EQ(s->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(Seek(clone.Get(), 0, STREAM_SEEK_CUR), 3u);
    Seek(clone.Get(), 0, STREAM_SEEK_SET);
    clone->Write("Q", 1, nullptr);
    Seek(s.Get(), 0, STREAM_SEEK_SET);
    s->Read(buffer, 1, &n);
    EXPECT_EQ(buffer[0], 'Q');
  }
  EXPECT_EQ(GlobalSize(h), 3u);  // not deleted on release
  GlobalFree(h);
  IStream* s;
  EXPECT_EQ(CreateStreamOnHGlobal(h, FALSE, &s), E_INVALIDARG);  // freed handle
}

TEST(HGlobalStream, CopyToAndUnsupported) {
  ComPtr<IStream> a = NewStream(), b = NewStream();
  a->Write("0123456789", 10, nullptr);
  Seek(a.Get(), 2, STREAM_SEEK_SET);
  ULARGE_INTEGER cb, read, written;
  cb.QuadPart = 100;
  ASSERT_EQ(a->CopyTo(b.Get(), cb, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 8u);
  EXPECT_EQ(written.QuadPart, 8u);
  EXPECT_EQ(a->LockRegion(cb, cb, 0), STG_E_INVALIDFUNCTION);
  HGLOBAL h;
  EXPECT_EQ(GetHGlobalFromStream(nullptr, &h), E_INVALIDARG);
}

}  // namespace
