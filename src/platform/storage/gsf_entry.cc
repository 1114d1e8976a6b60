#include "platform/storage/gsf_entry.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <mutex>
#include <utility>

namespace vantry::storage {
namespace {

void InitGsf() {
  static std::once_flag once;
  std::call_once(once, [] { gsf_init(); });
}

GsfInput* AsInput(void* object) { return static_cast<GsfInput*>(object); }

}  // namespace

GsfEntry::GsfEntry(const GsfEntry& other) : object_(other.object_) {
  if (object_ != nullptr) g_object_ref(object_);
}

GsfEntry::GsfEntry(GsfEntry&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

GsfEntry& GsfEntry::operator=(GsfEntry other) noexcept {
  std::swap(object_, other.object_);
  return *this;
}

GsfEntry::~GsfEntry() {
  if (object_ != nullptr) g_object_unref(object_);
}

std::optional<GsfEntry> GsfEntry::OpenCompoundFile(const std::string& path, bool* corrupt) {
  *corrupt = false;
  InitGsf();
  GError* error = nullptr;
  GsfInput* input = gsf_input_stdio_new(path.c_str(), &error);
  if (error != nullptr) g_error_free(error);
  if (input == nullptr) return std::nullopt;
  error = nullptr;
  GsfInfile* root = gsf_infile_msole_new(input, &error);  // takes its own reference
  g_object_unref(input);
  if (error != nullptr) g_error_free(error);
  if (root == nullptr) {
    *corrupt = true;
    return std::nullopt;
  }
  return GsfEntry(root);
}

bool GsfEntry::IsStorage() const {
  // A stream of a compound file is an infile too, one that answers -1.
  return GSF_IS_INFILE(object_) && gsf_infile_num_children(GSF_INFILE(object_)) >= 0;
}

int GsfEntry::ChildCount() const {
  if (!IsStorage()) return 0;
  return gsf_infile_num_children(GSF_INFILE(object_));
}

std::string GsfEntry::ChildName(int index) const {
  if (!IsStorage()) return {};
  const char* name = gsf_infile_name_by_index(GSF_INFILE(object_), index);
  return name != nullptr ? std::string(name) : std::string();
}

GsfEntry GsfEntry::Child(int index) const {
  if (!IsStorage()) return {};
  return GsfEntry(gsf_infile_child_by_index(GSF_INFILE(object_), index));
}

std::uint64_t GsfEntry::Size() const {
  const gsf_off_t size = gsf_input_size(AsInput(object_));
  return size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

bool GsfEntry::ReadAt(std::uint64_t offset, std::size_t count, void* out) const {
  if (count == 0) return true;
  if (offset > Size() || count > Size() - offset) return false;
  GsfInput* input = AsInput(object_);
  if (gsf_input_seek(input, static_cast<gsf_off_t>(offset), G_SEEK_SET)) return false;  // TRUE is failure
  return gsf_input_read(input, count, static_cast<guint8*>(out)) != nullptr;
}

bool GsfEntry::ClassId(unsigned char out[16]) const {
  if (!GSF_IS_INFILE_MSOLE(object_)) return false;
  return gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(object_), out) != FALSE;
}

}  // namespace vantry::storage
