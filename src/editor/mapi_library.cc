#include "editor/mapi_library.h"

#if defined(_WIN32)
#include "platform/base/libloaderapi.h"
#else
#include "platform/mapi/wrap_compressed_rtf_stream.h"
#endif

namespace vantry::editor {
namespace {

#if defined(_WIN32)
constexpr const char* kMapiLibrary = "mapi32.dll";
// WrapCompressedRTFStream's ordinal in the MAPI library.
constexpr WORD kWrapCompressedRtfStreamOrdinal = 185;

WrapCompressedRtfStreamFunction Lookup() {
  HMODULE mapi = GetModuleHandleA(kMapiLibrary);
  // Only the system's folder: a mapi32.dll planted in the current folder
  // is never loaded into Outlook.
  if (mapi == nullptr) mapi = LoadLibraryExA(kMapiLibrary, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (mapi == nullptr) return nullptr;
  FARPROC found = GetProcAddress(mapi, MAKEINTRESOURCEA(kWrapCompressedRtfStreamOrdinal));
  if (found == nullptr) found = GetProcAddress(mapi, "WrapCompressedRTFStream");
  return reinterpret_cast<WrapCompressedRtfStreamFunction>(reinterpret_cast<void*>(found));
}
#else
WrapCompressedRtfStreamFunction Lookup() { return &::WrapCompressedRTFStream; }
#endif

}  // namespace

WrapCompressedRtfStreamFunction FindWrapCompressedRtfStream() {
  static const WrapCompressedRtfStreamFunction function = Lookup();
  return function;
}

}  // namespace vantry::editor
