#include "platform/formats/formats_library.h"

#include <unistd.h>

#include <string>

#include "platform/base/lazy_library.h"
#include "platform/base/platform_folder.h"

namespace vantry::formats {
namespace {

// The formats library beside the platform layer (the two are built and
// installed in one folder), or its bare name for the loader's usual search.
std::string FormatsLibraryPath() {
  const std::string folder = base::PlatformFolder();
  if (!folder.empty()) {
    std::string beside = folder + "/" + kFormatsLibraryFile;
    if (access(beside.c_str(), R_OK) == 0) return beside;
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
