#include "platform/formats/formats_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

#include "platform/base/lazy_library.h"

namespace vantry::formats {
namespace {

// The formats library beside this loader (the two are built and installed in
// one folder), or its bare name for the loader's usual search: a dlopen from
// a shared object does not search the program's run path.
std::string FormatsLibraryPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&FormatsLibraryPath), &info) != 0 &&
      info.dli_fname != nullptr) {
    const std::string loader = info.dli_fname;
    const std::size_t slash = loader.rfind('/');
    if (slash != std::string::npos) {
      std::string beside = loader.substr(0, slash + 1) + kFormatsLibraryFile;
      if (access(beside.c_str(), R_OK) == 0) return beside;
    }
  }
  return kFormatsLibraryFile;
}

const FormatsTable& Table() {
  static base::LazyLibrary library(FormatsLibraryPath());
  static const FormatsTable* table = [] {
    using Entry = const FormatsTable* (*)(int);
    const auto entry = reinterpret_cast<Entry>(library.Symbol(kFormatsEntrySymbol));
    const FormatsTable* found = entry(kFormatsVersion);
    if (found == nullptr) {
      throw base::LazyLibraryError(std::string("cannot load ") + kFormatsLibraryFile +
                                   ": it is of another version than this program");
    }
    return found;
  }();
  return *table;
}

}  // namespace

const GsfApi& Gsf() {
  static const GsfApi& gsf = Table().gsf();
  return gsf;
}

const MimeApi& Mime() {
  static const MimeApi& mime = Table().mime();
  return mime;
}

const MimeWriterApi& MimeWriter() {
  static const MimeWriterApi& writer = Table().mime_writer();
  return writer;
}

const CustomUiApi& CustomUiParser() {
  static const CustomUiApi& parser = Table().custom_ui();
  return parser;
}

}  // namespace vantry::formats
