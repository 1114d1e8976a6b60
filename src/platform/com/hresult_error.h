// hresult_error.h: the exception that carries a failed HRESULT inside the
// module, the helper that raises it, and the boundaries where it stops.
//
// Inside the module a failed call raises HResultError. No C++ exception may
// leave the module into a caller's frames (Outlook's, the system's: the i686
// build cannot even unwind through them), so every place the system calls
// into the module stops them all:
// - a COM method returns the code: ComBoundary;
// - an event handler, window procedure, hook, timer or enumeration callback
//   drops it, so that the caller carries on as if the module had not acted:
//   SilentBoundary.
// HResultError gives its own code, std::bad_alloc E_OUTOFMEMORY, anything
// else (another standard exception, a thrown value of any type) E_UNEXPECTED.
//
//   ThrowIfFailed(stream->Read(buffer, size, &read));
//   HRESULT STDMETHODCALLTYPE Page::Apply() { return ComBoundary([&] { Save(); }); }
//   SilentBoundary([&] { Recolour(); });
//   return SilentBoundary([&] { return OnMessage(message); }, LRESULT{0});
#pragma once

#include <exception>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/com/hresult.h"

class HResultError : public std::exception {
 public:
  explicit HResultError(HRESULT hr) : hr_(hr) {}
  [[nodiscard]] HRESULT hr() const { return hr_; }
  const char* what() const noexcept override { return "HRESULT failure"; }

 private:
  HRESULT hr_;
};

// Raises HResultError for a negative HRESULT; returns the code otherwise.
inline HRESULT ThrowIfFailed(HRESULT hr) {
  if (FAILED(hr)) throw HResultError(hr);
  return hr;
}

// The HRESULT of the exception being handled; only inside a catch block.
[[nodiscard]] inline HRESULT HResultFromCurrentException() noexcept {
  try {
    throw;
  } catch (const HResultError& error) {
    return error.hr();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// Runs a COM method's body: the HRESULT it returns (S_OK for a body that
// returns nothing), or that of whatever it raised.
template <typename Body>
HRESULT ComBoundary(Body&& body) noexcept {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
      body();
      return S_OK;
    } else {
      return body();
    }
  } catch (...) {
    return HResultFromCurrentException();
  }
}

// Runs an event handler's body and drops whatever it raises: true when the
// body ran to its end.
template <typename Body>
bool SilentBoundary(Body&& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    return false;
  }
}

// The same for a body with a result (a window procedure's, a hook's): the
// body's result, or `fallback` when it raised.
template <typename Body, typename Result>
Result SilentBoundary(Body&& body, Result fallback) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}
