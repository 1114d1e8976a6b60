// gsf_entry.h: GsfEntry, one entry (storage or stream) of a compound file as
// the formats library reads it (libgsf, loaded on the first open: see
// platform/formats/formats_library.h). Its interface has only standard
// types, and every call that meets damage says why in `error`.
//
//   std::string error;
//   std::optional<GsfEntry> root = GsfEntry::OpenCompoundFile("mail.msg", &corrupt, &error);
//   for (const std::string& name : root->ChildNames()) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantry::storage {

class GsfEntry {
 public:
  GsfEntry() = default;
  GsfEntry(const GsfEntry& other);
  GsfEntry(GsfEntry&& other) noexcept;
  GsfEntry& operator=(GsfEntry other) noexcept;
  ~GsfEntry();

  // The root storage of a compound file; nullopt when the file cannot be
  // opened (*corrupt false) or cannot be read as a compound file (*corrupt
  // true), with the cause in *error. base::LazyLibraryError when the
  // formats library cannot be loaded.
  static std::optional<GsfEntry> OpenCompoundFile(const std::string& path, bool* corrupt,
                                                  std::string* error);

  explicit operator bool() const { return object_ != nullptr; }

  [[nodiscard]] bool IsStorage() const;
  // Children of a storage (0 for a stream).
  [[nodiscard]] int ChildCount() const;
  // The children's names in index order, UTF-8 (empty for a child that has
  // none); empty for a stream. std::bad_alloc when memory runs out.
  [[nodiscard]] std::vector<std::string> ChildNames() const;
  // An empty entry, with the cause in *error, when that child cannot be read.
  [[nodiscard]] GsfEntry Child(int index, std::string* error) const;
  // A stream's size in bytes.
  [[nodiscard]] std::uint64_t Size() const;
  // Reads `count` bytes at `offset` of a stream; false, with the cause in
  // *error, when they are not there.
  bool ReadAt(std::uint64_t offset, std::size_t count, void* out, std::string* error) const;
  // A storage's class id as stored (16 bytes); false when there is none.
  bool ClassId(unsigned char out[16]) const;

 private:
  explicit GsfEntry(void* owned) : object_(owned) {}
  void* object_ = nullptr;  // a handle of the formats library, one reference held
};

}  // namespace vantry::storage
