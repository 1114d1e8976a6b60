// minimal_compound_file.h: the bytes of the smallest compound file, a root
// storage with no children (version 3, 512-byte sectors: the header, one FAT
// sector, one directory sector).
#pragma once

#include <cstdint>
#include <string>

namespace vantry::testing {

inline std::string MinimalCompoundFile() {
  constexpr std::uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
  std::string file(3 * 512, '\0');
  auto put16 = [&](std::size_t at, std::uint16_t v) {
    file[at] = static_cast<char>(v);
    file[at + 1] = static_cast<char>(v >> 8);
  };
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    put16(at, static_cast<std::uint16_t>(v));
    put16(at + 2, static_cast<std::uint16_t>(v >> 16));
  };
  file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  put16(0x18, 0x3E);    // minor version
  put16(0x1A, 3);       // major version
  put16(0x1C, 0xFFFE);  // byte order
  put16(0x1E, 9);       // sector size 512
  put16(0x20, 6);       // mini sector size 64
  put32(0x2C, 1);       // FAT sectors
  put32(0x30, 1);       // first directory sector
  put32(0x38, 4096);    // mini stream cutoff
  put32(0x3C, kEnd);    // no mini FAT
  put32(0x44, kEnd);    // no DIFAT sectors
  put32(0x4C, 0);       // the FAT is sector 0
  for (std::size_t at = 0x50; at < 512; at += 4) put32(at, kFree);
  // Sector 0, the FAT: itself, then the directory's one-sector chain.
  put32(512, kFatSector);
  put32(516, kEnd);
  for (std::size_t at = 520; at < 1024; at += 4) put32(at, kFree);
  // Sector 1, the directory: the root entry and three unused ones.
  const std::u16string root = u"Root Entry";
  for (std::size_t i = 0; i < root.size(); ++i) put16(1024 + 2 * i, root[i]);
  put16(1024 + 0x40, static_cast<std::uint16_t>(2 * (root.size() + 1)));
  file[1024 + 0x42] = 5;  // root storage
  file[1024 + 0x43] = 1;  // black
  for (std::size_t entry = 0; entry < 4; ++entry) {
    const std::size_t base = 1024 + 128 * entry;
    put32(base + 0x44, kFree);  // left sibling
    put32(base + 0x48, kFree);  // right sibling
    put32(base + 0x4C, kFree);  // child
  }
  put32(1024 + 0x74, kEnd);  // empty mini stream
  return file;
}

}  // namespace vantry::testing
