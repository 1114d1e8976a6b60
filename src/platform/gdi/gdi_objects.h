// gdi_objects.h: the objects behind GDI handles (internal to src/platform/gdi).
//
// One table for the process, guarded by a mutex: fonts, brushes, icons and
// device contexts. Handles are numbers handed out by the table; the small
// values 1 to kMaxSysColorBrush stand for the system-colour brushes
// ((HBRUSH)(COLOR_x + 1)), stock objects have fixed handles.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/gdi/recording.h"
#include "platform/gdi/wingdi.h"

namespace vantry::gdi::detail {

inline constexpr UINT_PTR kMaxSysColorBrush = 31;

struct Font {
  LOGFONTA log{};
};

struct Brush {
  COLORREF colour = 0;
  bool hollow = false;  // NULL_BRUSH: fills nothing
};

struct Icon {
  SIZE size{};
  bool shared = false;
  // The RT_ICON image of the group's entry (a DIB and its mask), as the
  // module holds it; null when none was found.
  const BYTE* image = nullptr;
  DWORD image_size = 0;
};

struct DeviceContext {
  HWND window = nullptr;
  POINT origin{};
  RECT clip{};
  Recording* recording = nullptr;
  HFONT font = nullptr;
  HBRUSH brush = nullptr;
  COLORREF text_colour = 0;
  COLORREF background = 0xFFFFFF;
  int background_mode = 2;  // OPAQUE
};

// The table's lock: held while an object is read or changed.
std::mutex& TableMutex();

// The object behind a handle, or null; the caller holds TableMutex().
Font* FindFont(HGDIOBJ handle);
Brush* FindBrush(HGDIOBJ handle);
Icon* FindIcon(HGDIOBJ handle);
DeviceContext* FindDC(HDC dc);

// New objects; the caller holds TableMutex().
HFONT AddFont(const LOGFONTA& log);
HICON AddIcon(SIZE size, bool shared, const BYTE* image = nullptr, DWORD image_size = 0);

// A brush's colour; nullopt for a hollow or unknown brush. Takes the lock.
std::optional<COLORREF> BrushColour(HBRUSH brush);

// The font a device context draws with (the stock system font for none).
// The caller holds TableMutex().
LOGFONTA SelectedFont(const DeviceContext& dc);

// Appends an operation to the device context's recording: moves rect by the
// origin and sets window and clip. The caller holds TableMutex().
void Record(DeviceContext& dc, DrawOp op);

}  // namespace vantry::gdi::detail
