// gsf_reader.cc: GsfApi over libgsf's OLE2 reader. Every call runs under a
// GlibLogCapture: what libgsf logs about damage fails the call.
#include "platform/formats/gsf_reader.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <mutex>
#include <new>

#include "platform/formats/glib_log.h"

namespace vantry::formats {
namespace {

GsfInput* AsInput(GsfHandle entry) { return static_cast<GsfInput*>(entry); }

// A storage answers its number of children; a stream of a compound file is
// an infile too, one that answers -1.
int Children(GsfHandle entry) {
  if (!GSF_IS_INFILE(entry)) return -1;
  return gsf_infile_num_children(GSF_INFILE(entry));
}

std::string TakeError(GError*& error, const char* fallback) {
  std::string text = error != nullptr && error->message != nullptr ? error->message : fallback;
  if (error != nullptr) g_error_free(error);
  error = nullptr;
  return text;
}

class GsfReader final : public GsfApi {
 public:
  GsfHandle Open(const std::string& path, bool* unreadable,
                 std::string& error) const noexcept override {
    *unreadable = false;
    try {
      GlibLogCapture log;
      GError* gerror = nullptr;
      GsfInput* input = gsf_input_stdio_new(path.c_str(), &gerror);
      if (input == nullptr) {
        *unreadable = true;
        error = TakeError(gerror, "cannot open the file");
        return nullptr;
      }
      if (gerror != nullptr) g_error_free(gerror);
      gerror = nullptr;
      GsfInfile* root = gsf_infile_msole_new(input, &gerror);  // takes its own reference
      g_object_unref(input);
      if (root == nullptr) {
        error = TakeError(gerror, log.Failed() ? log.Text().c_str() : "not a compound file");
        return nullptr;
      }
      if (gerror != nullptr) g_error_free(gerror);
      if (log.Failed()) {
        error = log.Text();
        g_object_unref(root);
        return nullptr;
      }
      return root;
    } catch (const std::bad_alloc&) {
      error = "out of memory";
      return nullptr;
    }
  }

  void Ref(GsfHandle entry) const noexcept override { g_object_ref(entry); }
  void Unref(GsfHandle entry) const noexcept override { g_object_unref(entry); }

  int ChildCount(GsfHandle entry) const noexcept override { return Children(entry); }

  // libgsf's count walks the storage's whole list of children: it is taken
  // once here, not once for every name.
  bool ChildNames(GsfHandle entry, std::vector<std::string>& names) const noexcept override {
    try {
      names.clear();
      const int count = Children(entry);
      names.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
      for (int i = 0; i < count; ++i) {
        const char* name = gsf_infile_name_by_index(GSF_INFILE(entry), i);
        names.emplace_back(name != nullptr ? name : "");
      }
      return true;
    } catch (const std::bad_alloc&) {
      names.clear();
      return false;
    }
  }

  GsfHandle Child(GsfHandle entry, int index, std::string& error) const noexcept override {
    try {
      // No count first: it would walk the whole list of children again,
      // and an index past the end gives no child anyway.
      if (index < 0 || !GSF_IS_INFILE(entry)) {
        error = "no such element";
        return nullptr;
      }
      GlibLogCapture log;
      GsfInput* child = gsf_infile_child_by_index(GSF_INFILE(entry), index);
      if (child != nullptr && log.Failed()) {
        g_object_unref(child);
        child = nullptr;
      }
      if (child == nullptr) {
        error = log.Failed() ? log.Text() : "an element that cannot be read";
      }
      return child;
    } catch (const std::bad_alloc&) {
      error = "out of memory";
      return nullptr;
    }
  }

  std::uint64_t Size(GsfHandle entry) const noexcept override {
    if (Children(entry) >= 0) return 0;
    const gsf_off_t size = gsf_input_size(AsInput(entry));
    return size > 0 ? static_cast<std::uint64_t>(size) : 0;
  }

  bool ReadAt(GsfHandle entry, std::uint64_t offset, std::size_t count, void* out,
              std::string& error) const noexcept override {
    try {
      if (count == 0) return true;
      const std::uint64_t size = Size(entry);
      if (offset > size || count > size - offset) {
        error = "read past the end of the stream";
        return false;
      }
      GlibLogCapture log;
      GsfInput* input = AsInput(entry);
      const bool ok = !gsf_input_seek(input, static_cast<gsf_off_t>(offset), G_SEEK_SET) &&
                      gsf_input_read(input, count, static_cast<guint8*>(out)) != nullptr &&
                      !log.Failed();
      if (!ok) error = log.Failed() ? log.Text() : "the stream's data is not in the file";
      return ok;
    } catch (const std::bad_alloc&) {
      error = "out of memory";
      return false;
    }
  }

  bool ClassId(GsfHandle entry, unsigned char out[16]) const noexcept override {
    if (!GSF_IS_INFILE_MSOLE(entry)) return false;
    return gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(entry), out) != FALSE;
  }
};

}  // namespace

const GsfApi& GsfReaderApi() {
  static std::once_flag once;
  std::call_once(once, [] {
    InstallGlibLogHandlers();
    gsf_init();
  });
  static const GsfReader reader;
  return reader;
}

}  // namespace vantry::formats
