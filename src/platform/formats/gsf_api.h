// gsf_api.h: GsfApi, the compound-file reader of the formats library
// (libgsf underneath), in standard types only, so that its callers need
// neither libgsf's nor glib's headers and the library is loaded only when a
// compound file is opened (see formats_library.h).
//
// A GsfHandle is one entry of a compound file (a storage or a stream); each
// handle handed out carries one reference, given back with Unref. Every call
// that can meet damage reports it: false or a null handle, and `error` says
// why in English. A message that libgsf or glib logs during a call (an
// assertion about a sector past the end of the file, say) is never printed:
// it fails the call and becomes its error text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantry::formats {

using GsfHandle = void*;

class GsfApi {
 public:
  // The root storage of the compound file at `path` (UTF-8); null when it
  // cannot be opened (*unreadable true: the file itself cannot be read) or
  // read as a compound file (*unreadable false).
  virtual GsfHandle Open(const std::string& path, bool* unreadable,
                         std::string& error) const noexcept = 0;
  virtual void Ref(GsfHandle entry) const noexcept = 0;
  virtual void Unref(GsfHandle entry) const noexcept = 0;
  // The number of children of a storage, -1 for a stream.
  virtual int ChildCount(GsfHandle entry) const noexcept = 0;
  // The stored names of a storage's children in index order (UTF-8; empty
  // for a child without one), read in one pass; empty for a stream, and
  // false when memory runs out.
  virtual bool ChildNames(GsfHandle entry, std::vector<std::string>& names) const noexcept = 0;
  // Child `index`, or null when it cannot be read.
  virtual GsfHandle Child(GsfHandle entry, int index, std::string& error) const noexcept = 0;
  // A stream's size in bytes (0 for a storage).
  virtual std::uint64_t Size(GsfHandle entry) const noexcept = 0;
  // Reads `count` bytes at `offset` of a stream; false when they cannot be
  // read (past the size, or the file is damaged there).
  virtual bool ReadAt(GsfHandle entry, std::uint64_t offset, std::size_t count, void* out,
                      std::string& error) const noexcept = 0;
  // A storage's class id as stored (16 bytes); false for a stream.
  virtual bool ClassId(GsfHandle entry, unsigned char out[16]) const noexcept = 0;

 protected:
  ~GsfApi() = default;
};

}  // namespace vantry::formats
