#include "addin/module_file.h"

#include "platform/base/libloaderapi.h"
#include "platform/com/hresult.h"
#include "platform/com/hresult_error.h"

namespace vantry::addin {
namespace {

// The path buffer starts at MAX_PATH and doubles up to this size.
constexpr DWORD kMaxModulePath = 32768;

HRESULT LastErrorResult() {
  const DWORD error = GetLastError();
  return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

}  // namespace

std::string ModuleFileName() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(&ModuleFileName), &module)) {
    throw HResultError(LastErrorResult());
  }
  for (DWORD size = MAX_PATH; size <= kMaxModulePath; size *= 2) {
    std::string path(size, '\0');
    const DWORD length = GetModuleFileNameA(module, path.data(), size);
    if (length == 0) throw HResultError(LastErrorResult());
    if (length < size) {
      path.resize(length);
      return path;
    }
  }
  throw HResultError(HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace vantry::addin
