#include "platform/gdi/fonts_library.h"

#include <string>

#include "platform/base/lazy_library.h"

namespace vantry::gdi {

const FontsTable& FontsLibrary() {
  static base::LazyLibrary library(kFontsLibraryFile);
  static const FontsTable* table = [] {
    using Entry = const FontsTable* (*)(int);
    const auto entry = reinterpret_cast<Entry>(library.Symbol(kFontsEntrySymbol));
    const FontsTable* found = entry(kFontsVersion);
    if (found == nullptr) {
      throw base::LazyLibraryError(std::string("cannot load ") + kFontsLibraryFile +
                                   ": it is of another version than this program");
    }
    return found;
  }();
  return *table;
}

}  // namespace vantry::gdi
