// hresult_error.h: the exception that carries a failed HRESULT inside the
// module, and the helper that raises it.
//
// Inside the module a failed call raises HResultError; COM methods catch it
// and return its code, event handlers catch it and drop it.
//
//   ThrowIfFailed(stream->Read(buffer, size, &read));
//   try { ... } catch (const HResultError& e) { return e.hr(); }
#pragma once

#include <exception>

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
