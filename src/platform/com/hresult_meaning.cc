#include "platform/com/hresult_meaning.h"

#include <cstdio>

#include "platform/base/last_error.h"

namespace {

struct Meaning {
  HRESULT hr;
  const char* text;
};

constexpr Meaning kMeanings[] = {
    {S_OK, "success"},
    {S_FALSE, "success, with nothing done"},
    {E_FAIL, "unspecified failure"},
    {E_OUTOFMEMORY, "out of memory"},
    {E_INVALIDARG, "invalid argument"},
    {E_NOINTERFACE, "interface not supported"},
    {E_NOTIMPL, "not implemented"},
    {E_POINTER, "null pointer"},
    {E_ACCESSDENIED, "access denied"},
    {E_UNEXPECTED, "unexpected failure"},
    {E_ABORT, "aborted"},
    {REGDB_E_CLASSNOTREG, "class not registered"},
    {CLASS_E_CLASSNOTAVAILABLE, "class not available"},
    {CLASS_E_NOAGGREGATION, "class cannot be aggregated"},
    {CO_E_DLLNOTFOUND, "module not found"},
    {CO_E_ERRORINDLL, "error in the module"},
    {CO_E_CLASSSTRING, "invalid class string"},
    {CO_E_NOTINITIALIZED, "COM not initialized"},
    {DISP_E_MEMBERNOTFOUND, "member not found"},
    {DISP_E_UNKNOWNNAME, "unknown name"},
    {DISP_E_TYPEMISMATCH, "type mismatch"},
    {DISP_E_EXCEPTION, "exception"},
    {DISP_E_BADPARAMCOUNT, "wrong number of arguments"},
    {TYPE_E_ELEMENTNOTFOUND, "element not found"},
    {STG_E_ACCESSDENIED, "access denied"},
    {STG_E_READFAULT, "read fault"},
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "not found"},
    {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "access denied"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE), "invalid handle"},
    {HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY), "not enough memory"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER), "invalid parameter"},
    {HRESULT_FROM_WIN32(ERROR_MORE_DATA), "more data than room"},
    {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "disk full"},
    {HRESULT_FROM_WIN32(ERROR_WRITE_FAULT), "write fault"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "invalid data"},
    {HRESULT_FROM_WIN32(ERROR_KEY_DELETED), "the registry key was deleted meanwhile"},
};

}  // namespace

std::string HResultMeaning(HRESULT hr) {
  for (const Meaning& meaning : kMeanings) {
    if (meaning.hr == hr) return meaning.text;
  }
  if (HRESULT_FACILITY(hr) == FACILITY_WIN32) {
    return "Windows error " + std::to_string(HRESULT_CODE(hr));
  }
  // FACILITY_CONTROL: the script engines' and controls' own errors.
  if (HRESULT_FACILITY(hr) == 10) return "script error " + std::to_string(HRESULT_CODE(hr));
  return std::string(FAILED(hr) ? "failure" : "success") + " of facility " +
         std::to_string(HRESULT_FACILITY(hr)) + ", code " + std::to_string(HRESULT_CODE(hr));
}

std::string HResultCode(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return code;
}

std::string HResultWithMeaning(HRESULT hr) { return HResultCode(hr) + " (" + HResultMeaning(hr) + ")"; }
