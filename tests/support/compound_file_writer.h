// compound_file_writer.h: the bytes of a compound file (version 3, 512-byte
// sectors) holding a tree of storages and small streams, for tests and
// benchmarks that need files no sample has (thousands of elements).
//
// Every stream is smaller than the mini stream cutoff (4096 bytes) and lives
// in the mini stream; siblings form a balanced tree in the format's order
// (shorter names first, then by upper-cased name).
//
//   CompoundNode root = CompoundNode::Storage(u"Root Entry");
//   root.children.push_back(CompoundNode::Stream(u"__substg1.0_0037001F", Utf16Bytes(u"Hi")));
//   std::string file = WriteCompoundFile(root);
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantry::test_support {

struct CompoundNode {
  std::u16string name;
  bool storage = false;
  std::string data;  // a stream's bytes
  std::vector<CompoundNode> children;

  static CompoundNode Storage(std::u16string name) { return {std::move(name), true, {}, {}}; }
  static CompoundNode Stream(std::u16string name, std::string data) {
    return {std::move(name), false, std::move(data), {}};
  }
};

// UTF-16LE bytes, as a PT_UNICODE property stream holds them.
inline std::string Utf16Bytes(std::u16string_view text) {
  std::string bytes;
  for (const char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

class CompoundFileWriter {
 public:
  std::string Write(const CompoundNode& root) {
    entries_.clear();
    mini_.clear();
    mini_fat_.clear();
    Add(root, /*is_root=*/true);
    // Sectors after the header: FAT, directory, mini FAT, mini stream.
    const std::uint32_t dir_sectors = SectorsFor(entries_.size() * 128);
    const std::uint32_t mini_fat_sectors = SectorsFor(mini_fat_.size() * 4);
    const std::uint32_t mini_sectors = SectorsFor(mini_.size());
    std::uint32_t fat_sectors = 1;
    while (fat_sectors * 128 < fat_sectors + dir_sectors + mini_fat_sectors + mini_sectors) {
      ++fat_sectors;
    }
    if (fat_sectors > 109) throw std::length_error("compound file too large for the header's FAT list");
    const std::uint32_t dir_start = fat_sectors;
    const std::uint32_t mini_fat_start = dir_start + dir_sectors;
    const std::uint32_t mini_start = mini_fat_start + mini_fat_sectors;
    const std::uint32_t total = mini_start + mini_sectors;

    std::string file(512 * (1 + std::size_t{total}), '\0');
    auto put16 = [&](std::size_t at, std::uint16_t v) {
      file[at] = static_cast<char>(v);
      file[at + 1] = static_cast<char>(v >> 8);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
      put16(at, static_cast<std::uint16_t>(v));
      put16(at + 2, static_cast<std::uint16_t>(v >> 16));
    };
    auto sector = [](std::uint32_t n) { return 512 * (std::size_t{n} + 1); };

    file.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    put16(0x18, 0x3E);
    put16(0x1A, 3);
    put16(0x1C, 0xFFFE);
    put16(0x1E, 9);
    put16(0x20, 6);
    put32(0x2C, fat_sectors);
    put32(0x30, dir_start);
    put32(0x38, 4096);
    put32(0x3C, mini_fat_sectors > 0 ? mini_fat_start : kEnd);
    put32(0x40, mini_fat_sectors);
    put32(0x44, kEnd);
    for (std::uint32_t i = 0; i < 109; ++i) put32(0x4C + 4 * i, i < fat_sectors ? i : kFree);

    std::vector<std::uint32_t> fat(fat_sectors * 128, kFree);
    for (std::uint32_t i = 0; i < fat_sectors; ++i) fat[i] = kFatSector;
    auto chain = [&](std::uint32_t start, std::uint32_t count) {
      for (std::uint32_t i = 0; i < count; ++i) fat[start + i] = i + 1 < count ? start + i + 1 : kEnd;
    };
    chain(dir_start, dir_sectors);
    chain(mini_fat_start, mini_fat_sectors);
    chain(mini_start, mini_sectors);
    for (std::size_t i = 0; i < fat.size(); ++i) put32(sector(0) + 4 * i, fat[i]);

    entries_[0].start = mini_sectors > 0 ? mini_start : kEnd;
    entries_[0].size = static_cast<std::uint32_t>(mini_.size());
    for (std::size_t i = 0; i < dir_sectors * 4; ++i) {
      const std::size_t at = sector(dir_start) + 128 * i;
      put32(at + 0x44, kFree);
      put32(at + 0x48, kFree);
      put32(at + 0x4C, kFree);
      if (i >= entries_.size()) continue;
      const Entry& e = entries_[i];
      for (std::size_t k = 0; k < e.name.size(); ++k) put16(at + 2 * k, e.name[k]);
      put16(at + 0x40, static_cast<std::uint16_t>(2 * (e.name.size() + 1)));
      file[at + 0x42] = static_cast<char>(e.type);
      file[at + 0x43] = 1;  // black
      put32(at + 0x44, e.left);
      put32(at + 0x48, e.right);
      put32(at + 0x4C, e.child);
      put32(at + 0x74, e.start);
      put32(at + 0x78, e.size);
    }
    std::vector<std::uint32_t> mini_fat = mini_fat_;
    mini_fat.resize(mini_fat_sectors * 128, kFree);
    for (std::size_t i = 0; i < mini_fat.size(); ++i) put32(sector(mini_fat_start) + 4 * i, mini_fat[i]);
    file.replace(sector(mini_start), mini_.size(), mini_);
    return file;
  }

 private:
  static constexpr std::uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;

  struct Entry {
    std::u16string name;
    int type;
    std::uint32_t left = kFree, right = kFree, child = kFree, start = kEnd, size = 0;
  };

  static std::uint32_t SectorsFor(std::size_t bytes) {
    return static_cast<std::uint32_t>((bytes + 511) / 512);
  }

  static std::u16string Upper(std::u16string s) {
    for (char16_t& c : s) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return s;
  }

  // Adds `node` and, below it, its children; returns its entry number.
  std::uint32_t Add(const CompoundNode& node, bool is_root = false) {
    const auto id = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({node.name, is_root ? 5 : node.storage ? 1 : 2});
    if (!node.storage && !is_root) {
      if (node.data.size() >= 4096) throw std::length_error("stream too large for the mini stream");
      if (!node.data.empty()) {
        const auto first = static_cast<std::uint32_t>(mini_fat_.size());
        const std::size_t count = (node.data.size() + 63) / 64;
        for (std::size_t i = 0; i < count; ++i) {
          mini_fat_.push_back(i + 1 < count ? first + static_cast<std::uint32_t>(i) + 1 : kEnd);
        }
        mini_ += node.data;
        mini_.resize(mini_fat_.size() * 64, '\0');
        entries_[id].start = first;
        entries_[id].size = static_cast<std::uint32_t>(node.data.size());
      }
      return id;
    }
    std::vector<const CompoundNode*> sorted;
    for (const CompoundNode& child : node.children) sorted.push_back(&child);
    std::sort(sorted.begin(), sorted.end(), [](const CompoundNode* a, const CompoundNode* b) {
      if (a->name.size() != b->name.size()) return a->name.size() < b->name.size();
      return Upper(a->name) < Upper(b->name);
    });
    const std::uint32_t child = Tree(sorted, 0, sorted.size());
    entries_[id].child = child;
    return id;
  }

  // The balanced sibling tree of sorted[begin, end); its root's entry number.
  std::uint32_t Tree(const std::vector<const CompoundNode*>& sorted, std::size_t begin,
                     std::size_t end) {
    if (begin >= end) return kFree;
    const std::size_t mid = begin + (end - begin) / 2;
    const std::uint32_t id = Add(*sorted[mid]);
    const std::uint32_t left = Tree(sorted, begin, mid);
    const std::uint32_t right = Tree(sorted, mid + 1, end);
    entries_[id].left = left;
    entries_[id].right = right;
    return id;
  }

  std::vector<Entry> entries_;
  std::string mini_;
  std::vector<std::uint32_t> mini_fat_;
};

inline std::string WriteCompoundFile(const CompoundNode& root) {
  return CompoundFileWriter().Write(root);
}

}  // namespace vantry::test_support
