// Icons from RT_GROUP_ICON resources, and DrawIconEx.
#include "platform/gdi/icon.h"

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "platform/base/libloaderapi.h"
#include "platform/gdi/gdi_objects.h"

using namespace vantry::gdi::detail;

namespace {

constexpr int kSystemIconSize = 32;

// GRPICONDIR: reserved, type (1 for icons), count, then 14-byte entries
// (width, height, colours, reserved, planes, bit count, bytes, icon ID).
constexpr std::size_t kGroupHeaderBytes = 6;
constexpr std::size_t kGroupEntryBytes = 14;

WORD ReadWord(const BYTE* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }

struct GroupEntry {
  SIZE size;
  WORD image_id;  // its RT_ICON resource
};

// The entries a group lists; empty for a damaged group.
std::vector<GroupEntry> GroupEntries(const BYTE* data, DWORD size) {
  std::vector<GroupEntry> entries;
  if (data == nullptr || size < kGroupHeaderBytes || ReadWord(data + 2) != 1) return entries;
  const WORD count = ReadWord(data + 4);
  if (size < kGroupHeaderBytes + count * kGroupEntryBytes) return entries;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = data + kGroupHeaderBytes + i * kGroupEntryBytes;
    entries.push_back({SIZE{entry[0] == 0 ? 256 : entry[0], entry[1] == 0 ? 256 : entry[1]},
                       ReadWord(entry + 12)});
  }
  return entries;
}

// The entry of that size, or the first.
const GroupEntry& EntryFor(const std::vector<GroupEntry>& entries, SIZE size) {
  for (const GroupEntry& entry : entries) {
    if (entry.size.cx == size.cx && entry.size.cy == size.cy) return entry;
  }
  return entries.front();
}

DWORD ReadDword(const BYTE* at) {
  return static_cast<DWORD>(at[0] | (at[1] << 8) | (at[2] << 16)) | (static_cast<DWORD>(at[3]) << 24);
}

using SharedKey = std::tuple<HINSTANCE, UINT_PTR, int, int>;

std::map<SharedKey, HICON>& SharedIcons() {
  static std::map<SharedKey, HICON> icons;
  return icons;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (type != IMAGE_ICON || name == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HRSRC found = FindResourceA(instance, name, RT_GROUP_ICON);
  if (found == nullptr) return nullptr;
  const std::vector<GroupEntry> entries =
      GroupEntries(static_cast<const BYTE*>(LockResource(LoadResource(instance, found))),
                   SizeofResource(instance, found));
  if (entries.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if ((flags & LR_DEFAULTSIZE) != 0) {
    if (cx == 0) cx = kSystemIconSize;
    if (cy == 0) cy = kSystemIconSize;
  }
  const SIZE size{cx != 0 ? cx : entries.front().size.cx, cy != 0 ? cy : entries.front().size.cy};
  const BYTE* image = nullptr;
  DWORD image_size = 0;
  if (HRSRC picture = FindResourceA(instance, MAKEINTRESOURCEA(EntryFor(entries, size).image_id), RT_ICON)) {
    image = static_cast<const BYTE*>(LockResource(LoadResource(instance, picture)));
    image_size = image != nullptr ? SizeofResource(instance, picture) : 0;
  }
  const bool shared = (flags & LR_SHARED) != 0;
  std::lock_guard lock(TableMutex());
  if (shared && IS_INTRESOURCE(name)) {
    const SharedKey key{instance, reinterpret_cast<UINT_PTR>(name), size.cx, size.cy};
    HICON& icon = SharedIcons()[key];
    if (icon == nullptr) icon = AddIcon(size, true, image, image_size);
    return icon;
  }
  return AddIcon(size, shared, image, image_size);
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
  return static_cast<HICON>(LoadImageA(instance, name, IMAGE_ICON, 0, 0,
                                       LR_DEFAULTSIZE | LR_SHARED));
}

BOOL DestroyIcon(HICON icon) {
  std::lock_guard lock(TableMutex());
  Icon* found = FindIcon(icon);
  if (found == nullptr || found->shared) return FALSE;
  found->size = SIZE{0, 0};
  return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT flags) {
  std::lock_guard lock(TableMutex());
  DeviceContext* context = FindDC(dc);
  const Icon* found = FindIcon(icon);
  if (context == nullptr || found == nullptr) return FALSE;
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) != 0 ? kSystemIconSize : found->size.cx;
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) != 0 ? kSystemIconSize : found->size.cy;
  vantry::gdi::DrawOp op;
  op.kind = vantry::gdi::DrawOp::Kind::kIcon;
  op.rect = RECT{x, y, x + cx, y + cy};
  op.icon = icon;
  Record(*context, std::move(op));
  return TRUE;
}

namespace vantry::gdi {

SIZE IconSize(HICON icon) {
  std::lock_guard lock(TableMutex());
  const Icon* found = FindIcon(icon);
  return found == nullptr ? SIZE{0, 0} : found->size;
}

IconPixels IconImage(HICON icon) {
  const BYTE* data = nullptr;
  DWORD size = 0;
  {
    std::lock_guard lock(TableMutex());
    const Icon* found = FindIcon(icon);
    if (found == nullptr) return {};
    data = found->image;
    size = found->image_size;
  }
  // BITMAPINFOHEADER: size, width, height (the image and its mask), planes,
  // bit count, compression; then the bottom-up rows, then the 1-bit mask.
  constexpr DWORD kHeaderBytes = 40;
  if (data == nullptr || size < kHeaderBytes || ReadDword(data) != kHeaderBytes) return {};
  const auto width = static_cast<LONG>(ReadDword(data + 4));
  const LONG height = static_cast<LONG>(ReadDword(data + 8)) / 2;
  const WORD bits = ReadWord(data + 14);
  if (width <= 0 || height <= 0 || width > 256 || height > 256 || ReadDword(data + 16) != 0 ||
      (bits != 32 && bits != 24)) {
    return {};
  }
  const DWORD row_bytes = ((static_cast<DWORD>(width) * bits + 31) / 32) * 4;
  const DWORD mask_row_bytes = ((static_cast<DWORD>(width) + 31) / 32) * 4;
  const DWORD pixels_at = kHeaderBytes;
  const DWORD mask_at = pixels_at + row_bytes * static_cast<DWORD>(height);
  if (size < mask_at) return {};
  const bool has_mask = size >= mask_at + mask_row_bytes * static_cast<DWORD>(height);
  bool any_alpha = false;
  IconPixels image{width, height, std::vector<DWORD>(static_cast<std::size_t>(width * height))};
  for (LONG y = 0; y < height; ++y) {
    const BYTE* row = data + pixels_at + row_bytes * static_cast<DWORD>(height - 1 - y);
    for (LONG x = 0; x < width; ++x) {
      const BYTE* pixel = row + x * (bits / 8);
      const DWORD alpha = bits == 32 ? pixel[3] : 0;
      any_alpha = any_alpha || alpha != 0;
      image.argb[static_cast<std::size_t>(y * width + x)] =
          (alpha << 24) | (static_cast<DWORD>(pixel[2]) << 16) | (static_cast<DWORD>(pixel[1]) << 8) | pixel[0];
    }
  }
  if (any_alpha) return image;
  // Without alpha the mask says which pixels show: a set bit is transparent.
  for (LONG y = 0; y < height; ++y) {
    const BYTE* mask = data + mask_at + mask_row_bytes * static_cast<DWORD>(height - 1 - y);
    for (LONG x = 0; x < width; ++x) {
      const bool clear = has_mask && (mask[x / 8] & (0x80 >> (x % 8))) != 0;
      DWORD& pixel = image.argb[static_cast<std::size_t>(y * width + x)];
      pixel = clear ? 0 : (pixel | 0xFF000000u);
    }
  }
  return image;
}

}  // namespace vantry::gdi
