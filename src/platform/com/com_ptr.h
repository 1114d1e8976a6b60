// com_ptr.h: ComPtr<T>, the smart pointer that holds one reference to a COM
// interface and releases it on every path.
//
//   ComPtr<IDispatch> item;
//   ThrowIfFailed(unknown->QueryInterface(IID_PPV_ARGS(item.ReleaseAndGetAddressOf())));
//   ComPtr<IStream> stream;
//   if (SUCCEEDED(item.As(&stream))) ...        // QueryInterface into another ComPtr
//   *out = item.Detach();                        // hand the reference to a caller
//
// Constructing from or assigning a raw pointer adds a reference (the caller
// keeps its own); Attach takes over a reference without adding one.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/com/interface_traits.h"

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}  // NOLINT: converting, like a raw pointer
  ComPtr(T* p) : p_(p) { AddRefHeld(); }  // NOLINT
  ComPtr(const ComPtr& other) : p_(other.p_) { AddRefHeld(); }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  // From a pointer to a derived interface or an implementing class.
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ComPtr(const ComPtr<U>& other) : p_(other.Get()) {  // NOLINT
    AddRefHeld();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  ComPtr(ComPtr<U>&& other) noexcept : p_(other.Detach()) {}  // NOLINT
  ~ComPtr() { Reset(); }

  ComPtr& operator=(const ComPtr& other) {
    ComPtr(other).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    ComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(T* p) {
    ComPtr(p).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  [[nodiscard]] T* Get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  // The address of the held pointer for an out parameter. GetAddressOf keeps
  // what is held (for calls that read it); ReleaseAndGetAddressOf releases it first.
  T** GetAddressOf() { return &p_; }
  T** ReleaseAndGetAddressOf() {
    Reset();
    return &p_;
  }

  // Releases what is held and takes over `p` without adding a reference.
  void Attach(T* p) {
    Reset();
    p_ = p;
  }
  // Gives up the held reference to the caller.
  [[nodiscard]] T* Detach() { return std::exchange(p_, nullptr); }

  void Reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  void Swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }

  // QueryInterface for U into *out (released first). E_POINTER when nothing
  // is held; E_NOINTERFACE also when the object breaks COM's rules and
  // answers success with no interface.
  template <typename U>
  HRESULT As(ComPtr<U>* out) const {
    if (p_ == nullptr) {
      out->Reset();
      return E_POINTER;
    }
    const HRESULT hr =
        p_->QueryInterface(UuidOf<U>(), reinterpret_cast<void**>(out->ReleaseAndGetAddressOf()));
    return SUCCEEDED(hr) && !*out ? E_NOINTERFACE : hr;
  }
  // QueryInterface for an IID given at run time, with the same checks.
  HRESULT AsIID(REFIID riid, void** out) const {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (p_ == nullptr) return E_POINTER;
    const HRESULT hr = p_->QueryInterface(riid, out);
    return SUCCEEDED(hr) && *out == nullptr ? E_NOINTERFACE : hr;
  }

  // Hands a new reference to an out parameter; the held one stays.
  HRESULT CopyTo(T** out) const {
    if (out == nullptr) return E_POINTER;
    *out = p_;
    AddRefHeld();
    return S_OK;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  void AddRefHeld() const {
    if (p_ != nullptr) p_->AddRef();
  }

  T* p_ = nullptr;
};

// The object's COM identity: what it answers for IUnknown, the one pointer
// that every interface of an object shares. Null for a null object or one
// that does not answer.
inline ComPtr<IUnknown> IdentityOf(IUnknown* object) {
  ComPtr<IUnknown> identity;
  if (object != nullptr) {
    object->QueryInterface(UuidOf<IUnknown>(), reinterpret_cast<void**>(identity.GetAddressOf()));
  }
  return identity;
}

// Whether two interface pointers reach one object; false when either is null.
inline bool SameObject(IUnknown* a, IUnknown* b) {
  const ComPtr<IUnknown> identity = IdentityOf(a);
  return identity != nullptr && identity == IdentityOf(b);
}
