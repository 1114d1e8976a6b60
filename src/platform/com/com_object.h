// com_object.h: base classes that implement IUnknown for COM objects of the
// platform layer and the module, so an object lists its interfaces and
// writes only its own methods.
//
//   class MemoryStream : public ComObject<IStream> { ... IStream methods ... };
//   ComPtr<MemoryStream> s = MakeComObject<MemoryStream>(args);
//
// QueryInterface answers each listed interface and every interface it derives
// from (IStream also answers ISequentialStream and IUnknown); IUnknown always
// gives the first listed interface, so identity is stable. An object that
// answers more (a dispinterface IID with its IDispatch, say) overrides
// QueryInterface and falls back to the base's.
//
// ComObject counts references, starts with one (held by MakeComObject's
// result) and deletes itself at the last Release. UncountedComObject is for
// parts of a larger object (event sinks, sites): AddRef and Release answer 1
// and the enclosing object's lifetime rules.
#pragma once

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/com/hresult_error.h"

namespace com_internal {

template <typename I>
bool AnswersIid(REFIID riid) {
  if constexpr (std::is_void_v<I>) {
    return false;
  } else {
    return IsEqualGUID(riid, UuidOf<I>()) || AnswersIid<BaseInterfaceOf<I>>(riid);
  }
}

template <typename Self, typename First, typename... Rest>
void* FindInterface(Self* self, REFIID riid) {
  if (AnswersIid<First>(riid)) return static_cast<First*>(self);
  if constexpr (sizeof...(Rest) > 0) {
    return FindInterface<Self, Rest...>(self, riid);
  } else {
    return nullptr;
  }
}

}  // namespace com_internal

template <typename... Interfaces>
class ComObject : public Interfaces... {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = com_internal::FindInterface<ComObject, Interfaces...>(this, riid);
    if (*ppvObject == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  std::atomic<ULONG> refs_{1};
};

template <typename... Interfaces>
class UncountedComObject : public Interfaces... {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = com_internal::FindInterface<UncountedComObject, Interfaces...>(this, riid);
    return *ppvObject == nullptr ? E_NOINTERFACE : S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

 protected:
  UncountedComObject() = default;
  virtual ~UncountedComObject() = default;
};

// Creates a reference-counted object and holds its first reference. Raises
// std::bad_alloc like new; COM methods turn that into E_OUTOFMEMORY.
template <typename T, typename... Args>
ComPtr<T> MakeComObject(Args&&... args) {
  ComPtr<T> p;
  p.Attach(new T(std::forward<Args>(args)...));
  return p;
}

// MakeComObject for COM methods and creation functions: the new object's
// first reference goes out through `out`, as interface I, with S_OK; when it
// cannot be allocated (or its constructor raises), *out is null and the
// result E_OUTOFMEMORY (or the HRESULT of what it raised).
template <typename T, typename I, typename... Args>
HRESULT NewComObject(I** out, Args&&... args) {
  try {
    *out = MakeComObject<T>(std::forward<Args>(args)...).Detach();
    return S_OK;
  } catch (...) {
    *out = nullptr;
    return HResultFromCurrentException();
  }
}
