#include "platform/storage/gsf_entry.h"

#include <new>
#include <utility>

#include "platform/formats/formats_library.h"

namespace vantry::storage {
namespace {

// Only called once an entry exists, so the library is loaded by then.
const formats::GsfApi& Api() { return formats::Gsf(); }

}  // namespace

GsfEntry::GsfEntry(const GsfEntry& other) : object_(other.object_) {
  if (object_ != nullptr) Api().Ref(object_);
}

GsfEntry::GsfEntry(GsfEntry&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

GsfEntry& GsfEntry::operator=(GsfEntry other) noexcept {
  std::swap(object_, other.object_);
  return *this;
}

GsfEntry::~GsfEntry() {
  if (object_ != nullptr) Api().Unref(object_);
}

std::optional<GsfEntry> GsfEntry::OpenCompoundFile(const std::string& path, bool* corrupt,
                                                   std::string* error) {
  bool unreadable = false;
  void* root = Api().Open(path, &unreadable, *error);
  *corrupt = root == nullptr && !unreadable;
  if (root == nullptr) return std::nullopt;
  return GsfEntry(root);
}

bool GsfEntry::IsStorage() const { return object_ != nullptr && Api().ChildCount(object_) >= 0; }

int GsfEntry::ChildCount() const { return IsStorage() ? Api().ChildCount(object_) : 0; }

std::vector<std::string> GsfEntry::ChildNames() const {
  std::vector<std::string> names;
  if (object_ != nullptr && !Api().ChildNames(object_, names)) throw std::bad_alloc();
  return names;
}

// No IsStorage() first: libgsf counts a storage's children by walking them
// all, and a stream has no child to give anyway.
GsfEntry GsfEntry::Child(int index, std::string* error) const {
  if (object_ == nullptr) {
    *error = "not a storage";
    return {};
  }
  return GsfEntry(Api().Child(object_, index, *error));
}

std::uint64_t GsfEntry::Size() const { return object_ != nullptr ? Api().Size(object_) : 0; }

bool GsfEntry::ReadAt(std::uint64_t offset, std::size_t count, void* out,
                      std::string* error) const {
  if (count == 0) return true;
  if (object_ == nullptr) {
    *error = "no stream";
    return false;
  }
  return Api().ReadAt(object_, offset, count, out, *error);
}

bool GsfEntry::ClassId(unsigned char out[16]) const {
  return object_ != nullptr && Api().ClassId(object_, out);
}

}  // namespace vantry::storage
