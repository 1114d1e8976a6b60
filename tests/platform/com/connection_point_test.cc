#include "platform/com/connection_point.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_objects.h"

namespace {

constexpr IID kEvents = MakeGuid(0x0006304F, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46});

class Source : public ComObject<IConnectionPointContainer> {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** pp) override {
    return FindConnectionPointIn({&events}, riid, pp);
  }
  ConnectionPoint events{this, kEvents};
};

// A sink answering the event dispinterface; records the DISPIDs it sees and
// can run an action during a call.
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
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    seen.push_back(id);
    if (during) during();
    return S_OK;
  }
  std::vector<DISPID> seen;
  std::function<void()> during;
  DWORD cookie = 0;
};

TEST(ConnectionPoint, CookiesAreDistinctAndNonZero) {
  ComPtr<Source> source = MakeComObject<Source>();
  Sink a, b;
  ASSERT_EQ(ConnectSink(source.Get(), kEvents, &a, &a.cookie), S_OK);
  ASSERT_EQ(ConnectSink(source.Get(), kEvents, &b, &b.cookie), S_OK);
  EXPECT_NE(a.cookie, 0u);
  EXPECT_NE(a.cookie, b.cookie);
  source->events.InvokeEach(0xF008, nullptr);
  EXPECT_EQ(a.seen, std::vector<DISPID>{0xF008});
  EXPECT_EQ(b.seen, std::vector<DISPID>{0xF008});

  DWORD old = a.cookie;
  ASSERT_EQ(DisconnectSink(source.Get(), kEvents, &a.cookie), S_OK);
  EXPECT_EQ(a.cookie, 0u);  // reset after disconnection
  EXPECT_EQ(source->events.Unadvise(old), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(source->events.Unadvise(0), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(DisconnectSink(source.Get(), kEvents, &a.cookie), S_FALSE);
  // A cookie is not given out again.
  DWORD again;
  ASSERT_EQ(source->events.Advise(&a, &again), S_OK);
  EXPECT_NE(again, old);
  EXPECT_NE(again, b.cookie);
  source->events.UnadviseAll();
}

TEST(ConnectionPoint, RefusesSinkWithoutTheInterface) {
  ComPtr<Source> source = MakeComObject<Source>();
  bool destroyed;
  ComPtr<Tracked> plain = MakeComObject<Tracked>(&destroyed);
  DWORD cookie = 5;
  EXPECT_EQ(ConnectSink(source.Get(), kEvents, plain.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(ConnectSink(source.Get(), IID_IDispatch, plain.Get(), &cookie), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(ConnectSink(plain.Get(), kEvents, plain.Get(), &cookie), E_NOINTERFACE);
  EXPECT_EQ(RefCount(plain.Get()), 1u);
}

// Sources that break COM's rules: success with no container, or with no
// connection point.
class EmptyContainer : public ComObject<IDispatch> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr || !IsEqualIID(riid, IID_IConnectionPointContainer)) {
      return ComObject::QueryInterface(riid, ppv);
    }
    *ppv = nullptr;
    return S_OK;
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};
class EmptyPoint : public ComObject<IConnectionPointContainer> {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT FindConnectionPoint(REFIID, IConnectionPoint** pp) override {
    *pp = nullptr;
    return S_OK;
  }
};

TEST(ConnectionPoint, ASourceAnsweringSuccessWithNothingIsRefused) {
  Sink sink;
  sink.cookie = 5;
  EXPECT_EQ(ConnectSink(MakeComObject<EmptyContainer>().Get(), kEvents, &sink, &sink.cookie),
            E_NOINTERFACE);
  EXPECT_EQ(sink.cookie, 0u);
  EXPECT_EQ(ConnectSink(MakeComObject<EmptyPoint>().Get(), kEvents, &sink, &sink.cookie),
            CONNECT_E_NOCONNECTION);
  sink.cookie = 5;
  EXPECT_EQ(DisconnectSink(MakeComObject<EmptyPoint>().Get(), kEvents, &sink.cookie),
            CONNECT_E_NOCONNECTION);
  EXPECT_EQ(sink.cookie, 0u);
}

TEST(ConnectionPoint, UnadviseDuringFiring) {
  ComPtr<Source> source = MakeComObject<Source>();
  Sink first, second, third;
  for (Sink* s : {&first, &second, &third}) {
    ASSERT_EQ(source->events.Advise(s, &s->cookie), S_OK);
  }
  // The first sink disconnects itself and the second; a new sink joins.
  Sink late;
  first.during = [&] {
    source->events.Unadvise(first.cookie);
    source->events.Unadvise(second.cookie);
    source->events.Advise(&late, &late.cookie);
  };
  source->events.InvokeEach(1, nullptr);
  EXPECT_EQ(first.seen.size(), 1u);
  EXPECT_TRUE(second.seen.empty());
  EXPECT_EQ(third.seen.size(), 1u);
  EXPECT_TRUE(late.seen.empty());  // joined during the event
  EXPECT_EQ(source->events.ConnectionCount(), 2u);
  source->events.InvokeEach(2, nullptr);
  EXPECT_EQ(late.seen, std::vector<DISPID>{2});
  source->events.UnadviseAll();
}

TEST(ConnectionPoint, SharesTheContainersLifetime) {
  ComPtr<Source> source = MakeComObject<Source>();
  ComPtr<IConnectionPoint> point;
  ASSERT_EQ(source->FindConnectionPoint(kEvents, point.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(RefCount(source.Get()), 2u);
  ComPtr<IConnectionPointContainer> back;
  ASSERT_EQ(point->GetConnectionPointContainer(back.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(back.Get(), static_cast<IConnectionPointContainer*>(source.Get()));
  IID iid;
  point->GetConnectionInterface(&iid);
  EXPECT_EQ(iid, kEvents);
}

}  // namespace
