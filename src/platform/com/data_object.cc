// data_object.cc: storage media and the clipboard format names.
#include "platform/com/data_object.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/com/com_base.h"

void ReleaseStgMedium(STGMEDIUM* pmedium) {
  if (pmedium == nullptr) return;
  STGMEDIUM m = *pmedium;
  *pmedium = STGMEDIUM{};
  pmedium->tymed = TYMED_NULL;
  if (m.pUnkForRelease != nullptr) {
    m.pUnkForRelease->Release();
    return;
  }
  switch (m.tymed) {
    case TYMED_HGLOBAL:
      if (m.hGlobal != nullptr) GlobalFree(m.hGlobal);
      break;
    case TYMED_FILE:
      CoTaskMemFree(m.lpszFileName);
      break;
    case TYMED_ISTREAM:
      if (m.pstm != nullptr) m.pstm->Release();
      break;
    default:
      break;
  }
}

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr UINT kLastRegisteredFormat = 0xFFFF;
// Format names longer than this are refused, as the atom table refuses them.
constexpr std::size_t kMaxFormatName = 255;

struct FormatTable {
  std::mutex mutex;
  std::vector<std::u16string> names;  // index i is format 0xC000 + i
};

FormatTable& Formats() {
  static FormatTable* table = new FormatTable;
  return *table;
}

std::u16string FoldAscii(std::u16string s) {
  for (char16_t& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return s;
}

UINT Register(std::u16string name) {
  if (name.empty() || name.size() > kMaxFormatName) return 0;
  name = FoldAscii(std::move(name));
  std::lock_guard lock(Formats().mutex);
  auto& names = Formats().names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return kFirstRegisteredFormat + static_cast<UINT>(i);
  }
  if (kFirstRegisteredFormat + names.size() > kLastRegisteredFormat) return 0;
  names.push_back(std::move(name));
  return kFirstRegisteredFormat + static_cast<UINT>(names.size() - 1);
}

}  // namespace

UINT RegisterClipboardFormatA(LPCSTR lpszFormat) {
  if (lpszFormat == nullptr) return 0;
  std::u16string name;
  // Windows-1252 bytes; format names in use are ASCII, and the other bytes
  // only need to stay distinct from each other.
  for (const char* p = lpszFormat; *p != 0 && name.size() <= kMaxFormatName; ++p) {
    name += static_cast<char16_t>(static_cast<unsigned char>(*p));
  }
  return Register(std::move(name));
}

UINT RegisterClipboardFormatW(LPCWSTR lpszFormat) {
  if (lpszFormat == nullptr) return 0;
  std::u16string name;
  for (LPCWSTR p = lpszFormat; *p != 0 && name.size() <= kMaxFormatName; ++p) name += *p;
  return Register(std::move(name));
}
