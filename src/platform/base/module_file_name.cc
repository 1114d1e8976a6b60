// module_file_name.cc: a module's path, through the dynamic loader.
#include <dlfcn.h>

#include <cstring>

#include "platform/base/libloaderapi.h"

DWORD GetModuleFileNameA(HMODULE module, LPSTR filename, DWORD size) {
  Dl_info info{};
  if (module == nullptr || dladdr(reinterpret_cast<const void*>(module), &info) == 0 ||
      info.dli_fbase != reinterpret_cast<void*>(module) || info.dli_fname == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (filename == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  const std::size_t length = std::strlen(info.dli_fname);
  if (length >= size) {
    std::memcpy(filename, info.dli_fname, size - 1);
    filename[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(filename, info.dli_fname, length + 1);
  return static_cast<DWORD>(length);
}
