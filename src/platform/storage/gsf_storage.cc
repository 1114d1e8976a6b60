// gsf_storage.cc: IStorage over libgsf's compound file reader (through
// GsfEntry), and StgOpenStorage / StgIsStorageFile.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/base/lazy_library.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info_util.h"
#include "platform/storage/gsf_entry.h"
#include "platform/storage/gsf_stream.h"
#include "platform/storage/stat_enumerator.h"
#include "platform/storage/storage.h"
#include "platform/text/string_convert.h"

namespace vantry::storage {
namespace {

constexpr std::array<unsigned char, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                 0xA1, 0xB1, 0x1A, 0xE1};

// Modes a read-only storage accepts: read access, any sharing, direct or
// transacted, priority.
constexpr DWORD kAccessMask = STGM_WRITE | STGM_READWRITE;
constexpr DWORD kRefusedOpenModes = STGM_CREATE | STGM_CONVERT | STGM_DELETEONRELEASE;
constexpr DWORD kShareMask = 0x70;

char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; }

// An element name as it is looked up: ASCII letters folded to upper case.
std::u16string FoldedName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = FoldAscii(c);
  return folded;
}

std::u16string NameOf(const std::string& utf8) {
  return text::Utf8ToUtf16(utf8).value_or(std::u16string());
}

HRESULT CheckChildMode(DWORD grfMode) {
  if ((grfMode & kAccessMask) != 0) return STG_E_ACCESSDENIED;
  if ((grfMode & kShareMask) != STGM_SHARE_EXCLUSIVE) return STG_E_INVALIDFLAG;
  return S_OK;
}

class GsfStorage : public ComObject<IStorage> {
 public:
  GsfStorage(GsfEntry entry, std::u16string name)
      : entry_(std::move(entry)), name_(std::move(name)) {}

  HRESULT OpenStream(const OLECHAR* pwcsName, void* reserved1, DWORD grfMode, DWORD reserved2,
                     IStream** ppstm) override {
    if (ppstm == nullptr) return STG_E_INVALIDPOINTER;
    *ppstm = nullptr;
    if (pwcsName == nullptr) return STG_E_INVALIDNAME;
    if (reserved1 != nullptr || reserved2 != 0) return STG_E_INVALIDPARAMETER;
    if (HRESULT hr = CheckChildMode(grfMode); FAILED(hr)) return hr;
    std::u16string name;
    GsfEntry child;
    if (const HRESULT hr = FindChild(pwcsName, false, name, child); FAILED(hr)) return hr;
    return CreateGsfStream(std::move(child), std::move(name), ppstm);
  }

  HRESULT OpenStorage(const OLECHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode,
                      SNB snbExclude, DWORD reserved, IStorage** ppstg) override {
    if (ppstg == nullptr) return STG_E_INVALIDPOINTER;
    *ppstg = nullptr;
    if (pwcsName == nullptr) return STG_E_INVALIDNAME;
    if (pstgPriority != nullptr || snbExclude != nullptr || reserved != 0) {
      return STG_E_INVALIDPARAMETER;
    }
    if (HRESULT hr = CheckChildMode(grfMode); FAILED(hr)) return hr;
    std::u16string name;
    GsfEntry child;
    if (const HRESULT hr = FindChild(pwcsName, true, name, child); FAILED(hr)) return hr;
    return NewComObject<GsfStorage>(ppstg, std::move(child), std::move(name));
  }

  HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                       IEnumSTATSTG** ppenum) override {
    if (ppenum == nullptr) return STG_E_INVALIDPOINTER;
    *ppenum = nullptr;
    if (reserved1 != 0 || reserved2 != nullptr || reserved3 != 0) return STG_E_INVALIDPARAMETER;
    try {
      auto elements = std::make_shared<std::vector<ElementInfo>>();
      const std::vector<std::string> names = entry_.ChildNames();
      for (std::size_t i = 0; i < names.size(); ++i) {
        std::string error;
        const GsfEntry child = entry_.Child(static_cast<int>(i), &error);
        if (!child) return DamagedCompoundFile(error);
        ElementInfo info;
        info.name = NameOf(names[i]);
        if (child.IsStorage()) {
          info.type = STGTY_STORAGE;
        } else {
          info.size = child.Size();
        }
        elements->push_back(std::move(info));
      }
      return CreateStatEnumerator(std::move(elements), ppenum);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override {
    if (const HRESULT hr = StartNamedStat(pstatstg, grfStatFlag, name_); FAILED(hr)) return hr;
    pstatstg->type = STGTY_STORAGE;
    pstatstg->grfMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
    std::array<unsigned char, 16> id{};
    if (entry_.ClassId(id.data())) {
      // Stored as the GUID's fields, little-endian.
      CLSID& clsid = pstatstg->clsid;
      clsid.Data1 = static_cast<DWORD>(id[0] | id[1] << 8 | id[2] << 16 | static_cast<DWORD>(id[3]) << 24);
      clsid.Data2 = static_cast<WORD>(id[4] | id[5] << 8);
      clsid.Data3 = static_cast<WORD>(id[6] | id[7] << 8);
      std::memcpy(clsid.Data4, id.data() + 8, 8);
    }
    return S_OK;
  }

  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }

  // Nothing that changes the file.
  HRESULT CreateStream(const OLECHAR*, DWORD, DWORD, DWORD, IStream** ppstm) override {
    if (ppstm != nullptr) *ppstm = nullptr;
    return STG_E_ACCESSDENIED;
  }
  HRESULT CreateStorage(const OLECHAR*, DWORD, DWORD, DWORD, IStorage** ppstg) override {
    if (ppstg != nullptr) *ppstg = nullptr;
    return STG_E_ACCESSDENIED;
  }
  HRESULT CopyTo(DWORD, const IID*, SNB, IStorage*) override { return STG_E_ACCESSDENIED; }
  HRESULT MoveElementTo(const OLECHAR*, IStorage*, const OLECHAR*, DWORD) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT DestroyElement(const OLECHAR*) override { return STG_E_ACCESSDENIED; }
  HRESULT RenameElement(const OLECHAR*, const OLECHAR*) override { return STG_E_ACCESSDENIED; }
  HRESULT SetElementTimes(const OLECHAR*, const FILETIME*, const FILETIME*,
                          const FILETIME*) override {
    return STG_E_ACCESSDENIED;
  }
  HRESULT SetClass(REFCLSID) override { return STG_E_ACCESSDENIED; }
  HRESULT SetStateBits(DWORD, DWORD) override { return STG_E_ACCESSDENIED; }

 private:
  // The child named `wanted` (ASCII case folded) that is a storage or a
  // stream as asked, into `found`, its stored name into `name`.
  // STG_E_FILENOTFOUND when there is none, STG_E_DOCFILECORRUPT when an
  // element of that name cannot be read.
  // The children are indexed by folded name on the first lookup, so that
  // opening every one of n elements costs n lookups, not n walks of n names.
  HRESULT FindChild(const OLECHAR* wanted, bool storage, std::u16string& name, GsfEntry& found) {
    try {
      if (!indexed_) {
        const std::vector<std::string> names = entry_.ChildNames();
        std::vector<std::u16string> stored;
        stored.reserve(names.size());
        std::unordered_multimap<std::u16string, int> index;
        index.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
          stored.push_back(NameOf(names[i]));
          index.emplace(FoldedName(stored.back()), static_cast<int>(i));
        }
        names_ = std::move(stored);
        index_ = std::move(index);
        indexed_ = true;
      }
      // Elements of one folded name in index order, as a walk would meet them.
      auto [first, last] = index_.equal_range(FoldedName(wanted));
      std::vector<int> candidates;
      for (auto it = first; it != last; ++it) candidates.push_back(it->second);
      std::sort(candidates.begin(), candidates.end());
      for (const int i : candidates) {
        std::string error;
        GsfEntry child = entry_.Child(i, &error);
        if (!child) return DamagedCompoundFile(error);
        if (child.IsStorage() != storage) continue;
        name = names_[i];
        found = std::move(child);
        return S_OK;
      }
      return STG_E_FILENOTFOUND;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  GsfEntry entry_;
  std::u16string name_;
  bool indexed_ = false;
  std::vector<std::u16string> names_;                  // the children's stored names
  std::unordered_multimap<std::u16string, int> index_;  // folded name -> child index
};

// Whether the file starts with the signature; `opened` false (and errno
// set) when it cannot be opened or read.
bool StartsWithSignature(const std::string& path, bool& opened) {
  opened = false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::array<unsigned char, kCompoundFileSignature.size()> head{};
  const std::size_t n = std::fread(head.data(), 1, head.size(), file);
  const int read_error = std::ferror(file) != 0 ? errno : 0;
  std::fclose(file);
  errno = read_error;
  opened = read_error == 0;
  return n == head.size() && head == kCompoundFileSignature;
}

// The code and description for a file that cannot be opened or read.
HRESULT CannotOpen(int error) {
  const std::string reason = std::strerror(error);
  SetErrorDescription(vantry::text::AnsiToUtf16(reason).c_str());
  if (error == ENOENT || error == ENOTDIR) return STG_E_FILENOTFOUND;
  if (error == EACCES || error == EPERM) return STG_E_ACCESSDENIED;
  return STG_E_READFAULT;
}

}  // namespace
}  // namespace vantry::storage

HRESULT StgIsStorageFile(const WCHAR* pwcsName) {
  if (pwcsName == nullptr) return STG_E_INVALIDNAME;
  bool opened = false;
  const bool signed_file =
      vantry::storage::StartsWithSignature(vantry::text::Utf16ToUtf8(pwcsName), opened);
  if (!opened) return STG_E_FILENOTFOUND;
  return signed_file ? S_OK : S_FALSE;
}

HRESULT StgOpenStorage(const WCHAR* pwcsName, IStorage* pstgPriority, DWORD grfMode,
                       SNB snbExclude, DWORD reserved, IStorage** ppstgOpen) {
  using namespace vantry::storage;
  if (ppstgOpen == nullptr) return STG_E_INVALIDPOINTER;
  *ppstgOpen = nullptr;
  if (pwcsName == nullptr) return STG_E_INVALIDNAME;
  if (pstgPriority != nullptr || snbExclude != nullptr || reserved != 0) {
    return STG_E_INVALIDPARAMETER;
  }
  if ((grfMode & (kAccessMask | kRefusedOpenModes)) != 0) return STG_E_INVALIDFLAG;
  const std::u16string name(pwcsName);
  const std::string path = vantry::text::Utf16ToUtf8(name);
  bool opened = false;
  if (!StartsWithSignature(path, opened)) {
    if (!opened) return CannotOpen(errno);
    SetErrorDescription(u"not a compound file");
    return STG_E_FILEALREADYEXISTS;
  }
  try {
    bool corrupt = false;
    std::string error;
    std::optional<GsfEntry> root = GsfEntry::OpenCompoundFile(path, &corrupt, &error);
    if (!root && corrupt) return DamagedCompoundFile(error);
    if (!root) {
      SetErrorDescription(vantry::text::Utf8ToUtf16(error).value_or(u"cannot open the file").c_str());
      return STG_E_FILENOTFOUND;
    }
    return NewComObject<GsfStorage>(ppstgOpen, std::move(*root), name);
  } catch (const vantry::base::LazyLibraryError& e) {
    SetErrorDescription(vantry::text::AnsiToUtf16(e.what()).c_str());
    return E_FAIL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}
