// pe_image.h: what the tests read from a DLL's own headers, as Windows's
// loader reads them: the libraries it imports from and its
// DllCharacteristics.
//
//   for (const std::string& library : ImportedLibraries(ModulePath())) ...
#pragma once

#include <string>
#include <vector>

#include "windows/windows_sdk.h"

// The DLL mapped as an image (nothing it imports is loaded, DllMain is not
// run) for as long as it lives; null when it cannot be.
class MappedImage {
 public:
  explicit MappedImage(const std::string& path)
      : module_(LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)) {}
  ~MappedImage() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  MappedImage(const MappedImage&) = delete;
  MappedImage& operator=(const MappedImage&) = delete;

  [[nodiscard]] bool loaded() const { return module_ != nullptr; }
  [[nodiscard]] const IMAGE_NT_HEADERS* headers() const {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base());
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base() + dos->e_lfanew);
  }
  [[nodiscard]] const BYTE* base() const { return reinterpret_cast<const BYTE*>(module_); }

 private:
  HMODULE module_;
};

// The names of the libraries the DLL imports from, as its import table
// spells them ("KERNEL32.dll").
inline std::vector<std::string> ImportedLibraries(const std::string& path) {
  std::vector<std::string> names;
  const MappedImage image(path);
  if (!image.loaded()) return names;
  const IMAGE_DATA_DIRECTORY& imports =
      image.headers()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return names;
  for (const auto* entry =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image.base() + imports.VirtualAddress);
       entry->Name != 0; ++entry) {
    names.emplace_back(reinterpret_cast<const char*>(image.base() + entry->Name));
  }
  return names;
}

// The DLL's IMAGE_DLLCHARACTERISTICS_ bits; 0 when it cannot be read.
inline WORD DllCharacteristics(const std::string& path) {
  const MappedImage image(path);
  return image.loaded() ? image.headers()->OptionalHeader.DllCharacteristics : 0;
}
