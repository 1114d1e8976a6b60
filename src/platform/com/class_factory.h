// class_factory.h: IClassFactory, and ClassFactory, a class object that
// creates instances through a function.
//
//   ComPtr<IClassFactory> factory = MakeComObject<ClassFactory>(
//       [](REFIID riid, void** ppv) -> HRESULT { ... });
#pragma once

#include <functional>

#include "platform/com/com_object.h"

struct IClassFactory : IUnknown {
  static constexpr IID kIid =
      MakeGuid(0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46});
  using BaseInterface = IUnknown;

  virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT LockServer(BOOL fLock) = 0;

 protected:
  ~IClassFactory() = default;
};

inline constexpr IID IID_IClassFactory = IClassFactory::kIid;

// Creates through `create`; refuses aggregation (CLASS_E_NOAGGREGATION) before
// calling it, and turns an exhausted allocation into E_OUTOFMEMORY. LockServer
// counts locks, which LockCount reports (a server's DllCanUnloadNow reads it).
class ClassFactory : public ComObject<IClassFactory> {
 public:
  using Creator = std::function<HRESULT(REFIID riid, void** ppvObject)>;
  explicit ClassFactory(Creator create) : create_(std::move(create)) {}

  HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) override;
  HRESULT LockServer(BOOL fLock) override;
  [[nodiscard]] LONG LockCount() const { return locks_; }

 private:
  Creator create_;
  std::atomic<LONG> locks_{0};
};
