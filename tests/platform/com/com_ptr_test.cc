#include "platform/com/com_ptr.h"

#include <gtest/gtest.h>

#include "platform/com/com_object.h"
#include "test_objects.h"

namespace {

struct IFirst : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0x11111111, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1});
  using BaseInterface = IUnknown;
  virtual int First() = 0;
};
struct IFirstMore : IFirst {
  static constexpr IID kIid =
      MakeGuid(0x11111111, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2});
  using BaseInterface = IFirst;
  virtual int More() = 0;
};
struct ISecond : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0x22222222, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1});
  using BaseInterface = IUnknown;
  virtual int Second() = 0;
};

class Both : public ComObject<IFirstMore, ISecond> {
 public:
  explicit Both(bool* destroyed) : destroyed_(destroyed) {}
  ~Both() override { *destroyed_ = true; }
  int First() override { return 1; }
  int More() override { return 3; }
  int Second() override { return 2; }

 private:
  bool* destroyed_;
};

TEST(ComObject, AnswersListedInterfacesAndTheirBases) {
  bool destroyed = false;
  ComPtr<IFirstMore> more = MakeComObject<Both>(&destroyed);
  ComPtr<IFirst> first;
  ComPtr<ISecond> second;
  ComPtr<IUnknown> unknown1, unknown2;
  ASSERT_EQ(more.As(&first), S_OK);
  ASSERT_EQ(more.As(&second), S_OK);
  EXPECT_EQ(first->First(), 1);
  EXPECT_EQ(second->Second(), 2);
  // IUnknown is the same pointer whichever interface is asked.
  ASSERT_EQ(first.As(&unknown1), S_OK);
  ASSERT_EQ(second.As(&unknown2), S_OK);
  EXPECT_EQ(unknown1, unknown2);
  ComPtr<IDispatch> none;
  EXPECT_EQ(more.As(&none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(more->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
  EXPECT_EQ(RefCount(more.Get()), 5u);
  more = nullptr;
  first = nullptr;
  second = nullptr;
  unknown1 = nullptr;
  EXPECT_FALSE(destroyed);
  unknown2.Reset();
  EXPECT_TRUE(destroyed);
}

TEST(ComPtr, CountsReferencesAcrossCopyMoveAttachDetach) {
  bool destroyed = false;
  ComPtr<Tracked> a = MakeComObject<Tracked>(&destroyed);
  EXPECT_EQ(RefCount(a.Get()), 1u);
  {
    ComPtr<Tracked> b = a;
    EXPECT_EQ(RefCount(a.Get()), 2u);
    ComPtr<Tracked> c = std::move(b);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(RefCount(a.Get()), 2u);
    ComPtr<Tracked>& alias = c;
    c = alias;  // self-assignment keeps the reference
    EXPECT_EQ(RefCount(a.Get()), 2u);
  }
  EXPECT_EQ(RefCount(a.Get()), 1u);
  Tracked* raw = a.Detach();
  EXPECT_EQ(RefCount(raw), 1u);
  ComPtr<Tracked> d;
  d.Attach(raw);
  EXPECT_EQ(RefCount(raw), 1u);
  Tracked* out = nullptr;
  ASSERT_EQ(d.CopyTo(&out), S_OK);
  EXPECT_EQ(RefCount(raw), 2u);
  out->Release();
  *d.ReleaseAndGetAddressOf() = nullptr;
  EXPECT_TRUE(destroyed);
}

TEST(ComPtr, AsOnEmptyPointer) {
  ComPtr<IUnknown> empty;
  ComPtr<IDispatch> target;
  EXPECT_EQ(empty.As(&target), E_POINTER);
  void* raw = &target;
  EXPECT_EQ(empty.AsIID(IID_IDispatch, &raw), E_POINTER);
  EXPECT_EQ(raw, nullptr);
}

// A host that breaks COM's rules: QueryInterface answers S_OK for ISecond
// and hands out nothing.
class EmptyAnswers : public ComObject<IFirst> {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    if (!IsEqualIID(riid, UuidOf<ISecond>())) return ComObject::QueryInterface(riid, ppvObject);
    *ppvObject = nullptr;
    return S_OK;
  }
  int First() override { return 1; }
};

TEST(ComPtr, ASuccessWithoutAnInterfaceIsNoInterface) {
  ComPtr<IFirst> object = MakeComObject<EmptyAnswers>();
  ComPtr<ISecond> second;
  EXPECT_EQ(object.As(&second), E_NOINTERFACE);
  EXPECT_FALSE(second);
  void* raw = &second;
  EXPECT_EQ(object.AsIID(UuidOf<ISecond>(), &raw), E_NOINTERFACE);
  EXPECT_EQ(raw, nullptr);
}

TEST(UncountedComObject, AnswersOneAndNeverDeletes) {
  struct Part : UncountedComObject<ISecond> {
    int Second() override { return 7; }
  } part;
  EXPECT_EQ(part.AddRef(), 1u);
  EXPECT_EQ(part.Release(), 1u);
  ComPtr<ISecond> p;
  ASSERT_EQ(part.QueryInterface(IID_PPV_ARGS(p.ReleaseAndGetAddressOf())), S_OK);
  EXPECT_EQ(p->Second(), 7);
}

}  // namespace
