// hresult.h: HRESULT, SUCCEEDED / FAILED and the codes the system uses, with
// their Windows values.
#pragma once

#include "platform/base/windef.h"

using HRESULT = std::int32_t;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT MAKE_HRESULT_FROM_BITS(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MAKE_HRESULT_FROM_BITS(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MAKE_HRESULT_FROM_BITS(0x80004002);
inline constexpr HRESULT E_POINTER = MAKE_HRESULT_FROM_BITS(0x80004003);
inline constexpr HRESULT E_ABORT = MAKE_HRESULT_FROM_BITS(0x80004004);
inline constexpr HRESULT E_FAIL = MAKE_HRESULT_FROM_BITS(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MAKE_HRESULT_FROM_BITS(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = MAKE_HRESULT_FROM_BITS(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = MAKE_HRESULT_FROM_BITS(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MAKE_HRESULT_FROM_BITS(0x80070057);
