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

// The sizes a group lists; empty for a damaged group.
std::vector<SIZE> GroupSizes(const BYTE* data, DWORD size) {
  std::vector<SIZE> sizes;
  if (data == nullptr || size < kGroupHeaderBytes || ReadWord(data + 2) != 1) return sizes;
  const WORD count = ReadWord(data + 4);
  if (size < kGroupHeaderBytes + count * kGroupEntryBytes) return sizes;
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = data + kGroupHeaderBytes + i * kGroupEntryBytes;
    sizes.push_back(SIZE{entry[0] == 0 ? 256 : entry[0], entry[1] == 0 ? 256 : entry[1]});
  }
  return sizes;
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
  const std::vector<SIZE> sizes =
      GroupSizes(static_cast<const BYTE*>(LockResource(LoadResource(instance, found))),
                 SizeofResource(instance, found));
  if (sizes.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if ((flags & LR_DEFAULTSIZE) != 0) {
    if (cx == 0) cx = kSystemIconSize;
    if (cy == 0) cy = kSystemIconSize;
  }
  const SIZE size{cx != 0 ? cx : sizes.front().cx, cy != 0 ? cy : sizes.front().cy};
  const bool shared = (flags & LR_SHARED) != 0;
  std::lock_guard lock(TableMutex());
  if (shared && IS_INTRESOURCE(name)) {
    const SharedKey key{instance, reinterpret_cast<UINT_PTR>(name), size.cx, size.cy};
    HICON& icon = SharedIcons()[key];
    if (icon == nullptr) icon = AddIcon(size, true);
    return icon;
  }
  return AddIcon(size, shared);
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

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

namespace vantry::gdi {

SIZE IconSize(HICON icon) {
  std::lock_guard lock(TableMutex());
  const Icon* found = FindIcon(icon);
  return found == nullptr ? SIZE{0, 0} : found->size;
}

}  // namespace vantry::gdi
