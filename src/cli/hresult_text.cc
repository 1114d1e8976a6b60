#include "cli/hresult_text.h"

#include <cstdio>

#include "platform/base/last_error.h"

namespace vantry::cli {
namespace {

struct Meaning {
  HRESULT hr;
  const char* text;
};

constexpr Meaning kMeanings[] = {
    {E_FAIL, "unspecified failure"},
    {E_OUTOFMEMORY, "out of memory"},
    {E_INVALIDARG, "invalid argument"},
    {E_NOINTERFACE, "interface not supported"},
    {E_NOTIMPL, "not implemented"},
    {E_POINTER, "null pointer"},
    {E_ACCESSDENIED, "access denied"},
    {E_UNEXPECTED, "unexpected failure"},
    {REGDB_E_CLASSNOTREG, "class not registered"},
    {CLASS_E_CLASSNOTAVAILABLE, "class not available"},
    {CO_E_DLLNOTFOUND, "module not found"},
    {CO_E_ERRORINDLL, "error in the module"},
    {CO_E_CLASSSTRING, "invalid class string"},
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "not found"},
    {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "disk full"},
    {HRESULT_FROM_WIN32(ERROR_WRITE_FAULT), "write fault"},
    {HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "invalid data"},
};

}  // namespace

std::string HResultText(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  for (const Meaning& meaning : kMeanings) {
    if (meaning.hr == hr) return std::string(code) + " (" + meaning.text + ")";
  }
  return code;
}

}  // namespace vantry::cli
