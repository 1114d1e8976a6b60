// mapi_library_test.cc: how Vantry.dll meets MAPI under Wine. It imports
// nothing from mapi32.dll, so it loads beside a MAPI library that exports
// WrapCompressedRTFStream without its name; and it finds the function by
// ordinal 185 first, by its name second, or not at all, when the message's
// body counts as plain text (as it does with Wine's own stub, which cannot
// decompress). The fake libraries are fake_mapi/*.def; sniff_with_mapi
// sniffs one message in a process of its own with each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module_process.h"
#include "pe_image.h"

namespace {

std::string BinFolder() {
  const std::string module = ModulePath();
  return module.substr(0, module.find_last_of('\\') + 1);
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

TEST(MapiLibrary, WrapCompressedRtfStreamIsFoundByOrdinalThenByName) {
  struct Case {
    const char* library;  // a fake of fake_mapi/, or null for the system's
    DWORD format;         // what the sniff finds: 1 Plain, 2 Html
  };
  const Case cases[] = {
      {"both", 2},     // ordinal 185 (Html) before the name (Rich)
      {"name", 2},     // no ordinal 185: the name
      {"none", 1},     // neither: plain
      {nullptr, 1},    // Wine's own stub answers MAPI_E_NO_SUPPORT: plain
  };
  for (const Case& c : cases) {
    std::string command = Quoted(BinFolder() + "sniff_with_mapi.exe");
    if (c.library != nullptr) {
      command += " " + Quoted(BinFolder() + "fake-mapi\\" + c.library + "\\mapi32.dll");
    }
    EXPECT_EQ(RunAndWait(command), c.format) << command;
  }
}

// Windows refuses to load a DLL that imports a name its library does not
// export (Wine binds such an import to a stub instead, so the load itself
// cannot show it here): Vantry.dll imports nothing from MAPI.
TEST(MapiLibrary, VantryDllImportsNothingFromMapi) {
  const std::vector<std::string> libraries = ImportedLibraries(ModulePath());
  EXPECT_FALSE(libraries.empty());  // the table was read: kernel32 and the others
  for (const std::string& library : libraries) {
    EXPECT_NE(lstrcmpiA(library.c_str(), "mapi32.dll"), 0) << "Vantry.dll imports " << library;
  }
}

}  // namespace
