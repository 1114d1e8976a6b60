// The object table: stock objects, fonts, brushes, icons and device contexts.
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <variant>

#include "platform/gdi/draw.h"
#include "platform/gdi/gdi.h"

namespace vantry::gdi::detail {
namespace {

using Object = std::variant<Font, Brush, Icon, DeviceContext>;

// Stock objects have fixed handles just above the system-colour brushes.
constexpr UINT_PTR kStockBase = 0x100;
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;
constexpr UINT_PTR kFirstHandle = 0x1000;

struct Table {
  std::mutex mutex;
  std::map<UINT_PTR, Object> objects;
  UINT_PTR next = kFirstHandle;
};

Table& TheTable() {
  static Table table;
  return table;
}

UINT_PTR Number(const void* handle) { return reinterpret_cast<UINT_PTR>(handle); }

LOGFONTA MakeFont(const char* face, LONG height, LONG weight) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// The stock object of an index, or nullopt for one that is not defined.
std::optional<Object> StockObject(int index) {
  switch (index) {
    case WHITE_BRUSH: return Brush{RGB(255, 255, 255)};
    case LTGRAY_BRUSH: return Brush{RGB(192, 192, 192)};
    case GRAY_BRUSH: return Brush{RGB(128, 128, 128)};
    case DKGRAY_BRUSH: return Brush{RGB(64, 64, 64)};
    case BLACK_BRUSH: return Brush{RGB(0, 0, 0)};
    case NULL_BRUSH: return Brush{0, true};
    case SYSTEM_FONT: return Font{MakeFont("System", 16, FW_BOLD)};
    case DEFAULT_GUI_FONT: return Font{MakeFont("MS Shell Dlg", -11, FW_NORMAL)};
    default: return std::nullopt;
  }
}

bool IsStock(UINT_PTR number) {
  return number >= kStockBase && number < kStockBase + kStockCount;
}

template <typename T>
T* Find(UINT_PTR number) {
  Table& table = TheTable();
  auto found = table.objects.find(number);
  if (found == table.objects.end()) {
    if (!IsStock(number)) return nullptr;
    std::optional<Object> stock = StockObject(static_cast<int>(number - kStockBase));
    if (!stock) return nullptr;
    found = table.objects.emplace(number, *stock).first;
  }
  return std::get_if<T>(&found->second);
}

UINT_PTR Add(Object object) {
  Table& table = TheTable();
  const UINT_PTR number = table.next++;
  table.objects.emplace(number, std::move(object));
  return number;
}

}  // namespace

std::mutex& TableMutex() { return TheTable().mutex; }

Font* FindFont(HGDIOBJ handle) { return Find<Font>(Number(handle)); }
Brush* FindBrush(HGDIOBJ handle) { return Find<Brush>(Number(handle)); }
Icon* FindIcon(HGDIOBJ handle) { return Find<Icon>(Number(handle)); }
DeviceContext* FindDC(HDC dc) { return Find<DeviceContext>(Number(dc)); }

HFONT AddFont(const LOGFONTA& log) { return reinterpret_cast<HFONT>(Add(Font{log})); }
HICON AddIcon(SIZE size, bool shared, const BYTE* image, DWORD image_size) {
  return reinterpret_cast<HICON>(Add(Icon{size, shared, image, image_size}));
}

std::optional<COLORREF> BrushColour(HBRUSH brush) {
  const UINT_PTR number = Number(brush);
  if (number >= 1 && number <= kMaxSysColorBrush) return GetSysColor(static_cast<int>(number - 1));
  std::lock_guard lock(TableMutex());
  const Brush* found = FindBrush(brush);
  if (found == nullptr || found->hollow) return std::nullopt;
  return found->colour;
}

LOGFONTA SelectedFont(const DeviceContext& dc) {
  if (const Font* font = FindFont(dc.font)) return font->log;
  return FindFont(GetStockObject(SYSTEM_FONT))->log;
}

void Record(DeviceContext& dc, DrawOp op) {
  if (dc.recording == nullptr) return;
  op.rect.left += dc.origin.x;
  op.rect.right += dc.origin.x;
  op.rect.top += dc.origin.y;
  op.rect.bottom += dc.origin.y;
  op.window = dc.window;
  op.clip = dc.clip;
  dc.recording->push_back(std::move(op));
}

}  // namespace vantry::gdi::detail

using namespace vantry::gdi::detail;

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index >= kStockCount || !StockObject(index)) return nullptr;
  return reinterpret_cast<HGDIOBJ>(kStockBase + static_cast<UINT_PTR>(index));
}

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
  if (logFont == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  LOGFONTA log = *logFont;
  log.lfFaceName[LF_FACESIZE - 1] = '\0';
  std::lock_guard lock(TableMutex());
  return AddFont(log);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  std::lock_guard lock(TableMutex());
  return reinterpret_cast<HBRUSH>(Add(Brush{colour & 0x00FFFFFF}));
}

BOOL DeleteObject(HGDIOBJ object) {
  const UINT_PTR number = Number(object);
  if (number >= 1 && number <= kMaxSysColorBrush) return TRUE;
  std::lock_guard lock(TableMutex());
  if (IsStock(number)) return Find<Font>(number) != nullptr || Find<Brush>(number) != nullptr;
  Table& table = TheTable();
  auto found = table.objects.find(number);
  if (found == table.objects.end() || std::holds_alternative<DeviceContext>(found->second) ||
      std::holds_alternative<Icon>(found->second)) {
    return FALSE;
  }
  table.objects.erase(found);
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  std::lock_guard lock(TableMutex());
  DeviceContext* context = FindDC(dc);
  if (context == nullptr) return nullptr;
  if (FindFont(object) != nullptr) {
    HFONT previous = context->font != nullptr ? context->font
                                              : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    context->font = static_cast<HFONT>(object);
    return previous;
  }
  const UINT_PTR number = Number(object);
  if (FindBrush(object) != nullptr || (number >= 1 && number <= kMaxSysColorBrush)) {
    HBRUSH previous = context->brush != nullptr ? context->brush
                                                : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    context->brush = static_cast<HBRUSH>(object);
    return previous;
  }
  return nullptr;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  std::lock_guard lock(TableMutex());
  const Font* font = FindFont(object);
  if (font == nullptr) return 0;
  if (buffer == nullptr) return static_cast<int>(sizeof(LOGFONTA));
  if (size < static_cast<int>(sizeof(LOGFONTA))) return 0;
  std::memcpy(buffer, &font->log, sizeof(LOGFONTA));
  return static_cast<int>(sizeof(LOGFONTA));
}

namespace {

// Reads or changes one field of a device context under the lock.
template <typename Value, typename Change>
Value WithDC(HDC dc, Value failure, Change change) {
  std::lock_guard lock(TableMutex());
  DeviceContext* context = FindDC(dc);
  return context == nullptr ? failure : change(*context);
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  return WithDC(dc, CLR_INVALID, [colour](DeviceContext& c) {
    return std::exchange(c.text_colour, colour & 0x00FFFFFF);
  });
}
COLORREF GetTextColor(HDC dc) {
  return WithDC(dc, CLR_INVALID, [](DeviceContext& c) { return c.text_colour; });
}
COLORREF SetBkColor(HDC dc, COLORREF colour) {
  return WithDC(dc, CLR_INVALID, [colour](DeviceContext& c) {
    return std::exchange(c.background, colour & 0x00FFFFFF);
  });
}
int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return WithDC(dc, 0, [mode](DeviceContext& c) { return std::exchange(c.background_mode, mode); });
}

int GetDeviceCaps(HDC, int index) {
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return vantry::gdi::kLogPixels;
    case HORZRES: return vantry::gdi::kScreenWidth;
    case VERTRES: return vantry::gdi::kScreenHeight;
    default: return 0;
  }
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const long long product = static_cast<long long>(number) * numerator;
  long long half = denominator / 2;
  if (half < 0) half = -half;
  const bool negative = (product < 0) != (denominator < 0);
  long long magnitude = (product < 0 ? -product : product) + half;
  long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
  long long result = magnitude / divisor;
  if (negative) result = -result;
  if (result > 0x7FFFFFFFLL || result < -0x80000000LL) return -1;
  return static_cast<int>(result);
}

namespace vantry::gdi {

RECT DrawOp::visible() const {
  RECT cut{std::max(rect.left, clip.left), std::max(rect.top, clip.top),
           std::min(rect.right, clip.right), std::min(rect.bottom, clip.bottom)};
  if (cut.left >= cut.right || cut.top >= cut.bottom) return RECT{0, 0, 0, 0};
  return cut;
}

HDC CreateRecordingDC(HWND window, POINT origin, RECT clip, Recording* recording) {
  DeviceContext context;
  context.window = window;
  context.origin = origin;
  context.clip = clip;
  context.recording = recording;
  std::lock_guard lock(TableMutex());
  return reinterpret_cast<HDC>(Add(context));
}

BOOL DeleteRecordingDC(HDC dc) {
  std::lock_guard lock(TableMutex());
  if (FindDC(dc) == nullptr) return FALSE;
  TheTable().objects.erase(Number(dc));
  return TRUE;
}

HWND RecordingDCWindow(HDC dc) {
  std::lock_guard lock(TableMutex());
  const DeviceContext* context = FindDC(dc);
  return context == nullptr ? nullptr : context->window;
}

}  // namespace vantry::gdi
