// dialog_pictures.exe: pictures of the options page and its dialogs as
// Windows draws them, for a person to look at (scripts/screenshots runs it
// under Wine on a virtual X display).
//
// The page comes from Vantry.dll's class object, is put in place in a frame
// window standing for Outlook's Options dialog, and each of its buttons is
// clicked; each dialog is made by the system's dialog manager from the DLL's
// own resources, with the real common controls and rich edit control. Each
// picture is the window as the screen shows it, written as a PNG into the
// current folder:
//   page.png, header-format.png, appearance.png, appearance-fonts.png (the
//   font list dropped down), templates-new.png, templates-reply.png,
//   templates-forward.png
// The program ends on its own; a watchdog ends it after 60 seconds.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/ocidl.h"
#include "resources/resource_ids.h"
#include "settings_ui/icadrelle_page.h"
#include "settings_ui/page_site.h"

namespace {

// PNG: a signature, then chunks of length, type, data and CRC-32; the image
// data is a zlib stream of stored (uncompressed) deflate blocks.
DWORD Crc32(const BYTE* data, std::size_t size, DWORD crc = 0xFFFFFFFF) {
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void PutBigEndian(std::vector<BYTE>* out, DWORD value) {
  for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<BYTE>(value >> shift));
}

void Chunk(std::vector<BYTE>* png, const char* type, const std::vector<BYTE>& data) {
  PutBigEndian(png, static_cast<DWORD>(data.size()));
  std::vector<BYTE> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png->insert(png->end(), typed.begin(), typed.end());
  PutBigEndian(png, Crc32(typed.data(), typed.size()) ^ 0xFFFFFFFF);
}

bool WritePng(const std::string& file, int width, int height, const std::vector<BYTE>& rgb) {
  std::vector<BYTE> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
  }
  std::vector<BYTE> zlib{0x78, 0x01};
  for (std::size_t at = 0; at < raw.size() || at == 0;) {
    const std::size_t size = std::min<std::size_t>(raw.size() - at, 65535);
    const bool last = at + size == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<BYTE>(size & 0xFF));
    zlib.push_back(static_cast<BYTE>(size >> 8));
    zlib.push_back(static_cast<BYTE>(~size & 0xFF));
    zlib.push_back(static_cast<BYTE>((~size >> 8) & 0xFF));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
    if (last) break;
  }
  DWORD a = 1, b = 0;
  for (BYTE byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(&zlib, (b << 16) | a);
  std::vector<BYTE> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<BYTE> header;
  PutBigEndian(&header, static_cast<DWORD>(width));
  PutBigEndian(&header, static_cast<DWORD>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB
  Chunk(&png, "IHDR", header);
  Chunk(&png, "IDAT", zlib);
  Chunk(&png, "IEND", {});
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  return std::fclose(out) == 0 && written;
}

// Lets the windows paint: a few rounds of the message loop.
void Settle() {
  for (int round = 0; round < 6; ++round) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    GdiFlush();
    Sleep(80);
  }
}

// The screen's pixels of a rectangle, as a PNG.
bool Picture(RECT area, const std::string& file) {
  Settle();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
  GdiFlush();
  std::vector<BYTE> rgb(static_cast<std::size_t>(width) * height * 3);
  const BYTE* pixel = static_cast<const BYTE*>(bits);
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    rgb[i * 3] = pixel[i * 4 + 2];
    rgb[i * 3 + 1] = pixel[i * 4 + 1];
    rgb[i * 3 + 2] = pixel[i * 4];
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  const bool written = WritePng(file, width, height, rgb);
  std::printf("%s %s (%d x %d)\n", written ? "wrote" : "could not write", file.c_str(), width, height);
  return written;
}

bool PictureOf(HWND window, const std::string& file) {
  RECT area{};
  GetWindowRect(window, &area);
  return Picture(area, file);
}

// Says which texts of a dialog need more room than their control has, in the
// font the dialog manager gave them: the text's extent on one line against
// the control's width (a label that wraps then needs as many lines).
void ReportFit(HWND dialog, const char* name) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, LF_FACESIZE, face);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  std::printf("%s: font %s, %ld pixels a line\n", name, face, static_cast<long>(metrics.tmHeight));
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[32] = {};
    GetClassNameA(child, cls, sizeof cls);
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    if (text[0] == '\0' || (lstrcmpiA(cls, "Static") != 0 && lstrcmpiA(cls, "Button") != 0)) continue;
    RECT client{};
    GetClientRect(child, &client);
    RECT need{0, 0, client.right, 0};
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const bool box = lstrcmpiA(cls, "Button") == 0 &&
                     ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX || (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON);
    if (box) need.right -= 16;  // the box and the gap to the label
    DrawTextA(dc, text, -1, &need, DT_CALCRECT | DT_WORDBREAK);
    const bool fits = need.bottom <= client.bottom && need.right <= client.right;
    std::printf("  %-6s \"%s\": needs %ld x %ld, has %ld x %ld%s\n", fits ? "fits" : "CUT", text,
                static_cast<long>(need.right), static_cast<long>(need.bottom),
                static_cast<long>(client.right - (box ? 16 : 0)), static_cast<long>(client.bottom),
                fits ? "" : " (wraps or runs out)");
  }
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
}

// What the frame does while a dialog of the page is open: at its first idle
// moment the dialog is pictured (and, for the templates, each tab), then
// cancelled.
WNDPROC g_frame_proc = nullptr;
int g_dialog = 0;

void PictureDialog(HWND dialog) {
  switch (g_dialog) {
    case IDC_PAGE_GENERAL:
      ReportFit(dialog, "header format");
      PictureOf(dialog, "header-format.png");
      break;
    case IDC_PAGE_APPEARANCE: {
      ReportFit(dialog, "appearance");
      PictureOf(dialog, "appearance.png");
      HWND fonts = GetDlgItem(dialog, IDC_APPEARANCE_FONT);
      SendMessageA(GetDlgItem(dialog, IDC_APPEARANCE_KEEP_DEFAULT_FONT), BM_CLICK, 0, 0);
      SendMessageA(fonts, CB_SHOWDROPDOWN, TRUE, 0);
      RECT area{};
      RECT dropped{};
      GetWindowRect(dialog, &area);
      SendMessageA(fonts, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
      area.bottom = std::max(area.bottom, dropped.bottom + 4);
      Picture(area, "appearance-fonts.png");
      SendMessageA(fonts, CB_SHOWDROPDOWN, FALSE, 0);
      break;
    }
    case IDC_PAGE_TEMPLATES: {
      ReportFit(dialog, "templates");
      HWND tabs = GetDlgItem(dialog, IDC_TEMPLATES_TABS);
      const char* files[] = {"templates-new.png", "templates-reply.png", "templates-forward.png"};
      for (int tab = 0; tab < 3; ++tab) {
        SendMessageA(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(tab), 0);
        PictureOf(dialog, files[tab]);
      }
      break;
    }
    default:
      break;
  }
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && g_dialog != 0) {
    const int dialog = g_dialog;
    PictureDialog(reinterpret_cast<HWND>(lParam));
    if (g_dialog == dialog) g_dialog = 0;
    return 0;
  }
  return CallWindowProcA(g_frame_proc, hwnd, message, wParam, lParam);
}

void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD) {
  std::printf("dialog_pictures: no end after 60 seconds\n");
  ExitProcess(2);
}

}  // namespace

int main() {
  SetTimer(nullptr, 0, 60000, Watchdog);
  OleInitialize(nullptr);
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string program(path, n);
  HMODULE module =
      LoadLibraryA((program.substr(0, program.find_last_of('\\') + 1) + "Vantry.dll").c_str());
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, LPVOID*);
  const auto get = reinterpret_cast<GetClassObject>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  ComPtr<IClassFactory> factory;
  ComPtr<IOleObject> page;
  if (get == nullptr ||
      FAILED(get(CLSID_CadrellePage, IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf()))) ||
      FAILED(factory->CreateInstance(nullptr, IID_IOleObject, reinterpret_cast<void**>(page.GetAddressOf())))) {
    std::printf("dialog_pictures: no options page from Vantry.dll\n");
    return 1;
  }

  // The frame: a dialog-like window with the page area 413 by 268 pixels
  // (the page's template at 96 pixels per inch) inside a margin.
  const RECT place{10, 10, 10 + 413, 10 + 268};
  RECT frame_rect{0, 0, 433, 288};
  AdjustWindowRectEx(&frame_rect, WS_CAPTION | WS_SYSMENU | WS_POPUP, FALSE, WS_EX_DLGMODALFRAME);
  HWND frame = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, "#32770", "Options",
                               WS_CAPTION | WS_SYSMENU | WS_POPUP | WS_VISIBLE, 40, 40,
                               frame_rect.right - frame_rect.left,
                               frame_rect.bottom - frame_rect.top, nullptr, nullptr, nullptr,
                               nullptr);
  g_frame_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProc)));
  ComPtr<vantry::settings::testing::TestPageSite> site =
      MakeComObject<vantry::settings::testing::TestPageSite>(frame, place);
  page->SetClientSite(site.Get());
  if (FAILED(page->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, frame, &place))) {
    std::printf("dialog_pictures: the page did not come in place\n");
    return 1;
  }
  SetActiveWindow(frame);
  SetForegroundWindow(frame);
  HWND face = FindWindowExA(frame, nullptr, "#32770", nullptr);
  ReportFit(face, "page");
  PictureOf(frame, "page.png");

  for (int button : {IDC_PAGE_GENERAL, IDC_PAGE_APPEARANCE, IDC_PAGE_TEMPLATES}) {
    g_dialog = button;
    SendMessageA(GetDlgItem(face, button), BM_CLICK, 0, 0);  // returns when the dialog ends
  }
  page->Close(OLECLOSE_NOSAVE);
  page->SetClientSite(nullptr);
  DestroyWindow(frame);
  return 0;
}
