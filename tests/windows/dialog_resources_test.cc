// Vantry.dll's dialog resources under Wine: the same templates as the dialog
// table of src/resources (which the Linux build hands its platform layer),
// made by the system's own dialog manager with the real common controls and
// rich edit control, and the options page put in place from the DLL's class
// object.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/ocidl.h"
#include "resources/dialog_templates.h"
#include "settings_ui/icadrelle_page.h"
#include "settings_ui/page_site.h"

namespace {

using vantry::resources::DialogControl;
using vantry::resources::DialogTemplate;
using vantry::resources::DialogTemplates;

HMODULE Module() {
  static HMODULE module = [] {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string program(path, n);
    return LoadLibraryA((program.substr(0, program.find_last_of('\\') + 1) + "Vantry.dll").c_str());
  }();
  return module;
}

// A DLGTEMPLATEEX read back: what the resource compiler wrote.
struct ReadControl {
  DWORD style = 0;
  DWORD id = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::string class_name;
  std::string text;
  WORD icon = 0;
};
struct ReadDialog {
  DWORD style = 0;
  DWORD ex_style = 0;
  short cx = 0, cy = 0;
  std::string caption;
  WORD points = 0;
  std::string face;
  std::vector<ReadControl> controls;
};

class Reader {
 public:
  explicit Reader(const BYTE* data) : data_(data) {}
  template <typename T>
  T Get() {
    T value{};
    std::memcpy(&value, data_ + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  // A resource's UTF-16 string in Windows-1252, the table's code page.
  std::string String() {
    std::wstring wide;
    for (WCHAR c = Get<WCHAR>(); c != 0; c = Get<WCHAR>()) wide += static_cast<wchar_t>(c);
    if (wide.empty()) return {};
    std::string text(wide.size() * 2, '\0');
    const int length = WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()),
                                           text.data(), static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
  }
  // A none, number or string field; a number comes back in *number.
  std::string Field(WORD* number) {
    WORD first = 0;
    std::memcpy(&first, data_ + at_, sizeof first);
    if (first == 0) {
      at_ += 2;
      return "";
    }
    if (first == 0xFFFF) {
      at_ += 2;
      *number = Get<WORD>();
      return "";
    }
    return String();
  }
  void Align() { at_ = (at_ + 3) & ~std::size_t{3}; }

 private:
  const BYTE* data_;
  std::size_t at_ = 0;
};

ReadDialog ReadResource(WORD id) {
  HRSRC found = FindResourceA(Module(), MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_DIALOG));
  EXPECT_NE(found, nullptr) << id;
  Reader in(static_cast<const BYTE*>(LockResource(LoadResource(Module(), found))));
  ReadDialog dialog;
  EXPECT_EQ(in.Get<WORD>(), 1);
  EXPECT_EQ(in.Get<WORD>(), 0xFFFF);
  in.Get<DWORD>();
  dialog.ex_style = in.Get<DWORD>();
  dialog.style = in.Get<DWORD>();
  const WORD count = in.Get<WORD>();
  in.Get<short>();
  in.Get<short>();
  dialog.cx = in.Get<short>();
  dialog.cy = in.Get<short>();
  WORD unused = 0;
  in.Field(&unused);
  in.Field(&unused);
  dialog.caption = in.String();
  dialog.points = in.Get<WORD>();
  in.Get<WORD>();
  in.Get<BYTE>();
  in.Get<BYTE>();
  dialog.face = in.String();
  for (WORD i = 0; i < count; ++i) {
    in.Align();
    ReadControl control;
    in.Get<DWORD>();
    in.Get<DWORD>();
    control.style = in.Get<DWORD>();
    control.x = in.Get<short>();
    control.y = in.Get<short>();
    control.cx = in.Get<short>();
    control.cy = in.Get<short>();
    control.id = in.Get<DWORD>();
    control.class_name = in.Field(&unused);
    control.text = in.Field(&control.icon);
    in.Get<WORD>();
    dialog.controls.push_back(control);
  }
  return dialog;
}

bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

TEST(DialogResources, TheDllsTemplatesAreTheTable) {
  ASSERT_NE(Module(), nullptr);
  for (const DialogTemplate& table : DialogTemplates()) {
    SCOPED_TRACE(table.id);
    const ReadDialog dialog = ReadResource(table.id);
    EXPECT_EQ(dialog.style & ~static_cast<DWORD>(WS_CAPTION), table.style & ~static_cast<DWORD>(WS_CAPTION));
    EXPECT_EQ(dialog.style & WS_CAPTION, table.style & WS_CAPTION);
    EXPECT_EQ(dialog.ex_style, table.ex_style);
    EXPECT_EQ(dialog.cx, table.cx);
    EXPECT_EQ(dialog.cy, table.cy);
    EXPECT_EQ(dialog.caption, table.caption);
    EXPECT_EQ(dialog.points, table.points);
    EXPECT_EQ(dialog.face, table.face);
    ASSERT_EQ(dialog.controls.size(), table.controls.size());
    for (std::size_t i = 0; i < table.controls.size(); ++i) {
      const DialogControl& want = table.controls[i];
      const ReadControl& got = dialog.controls[i];
      SCOPED_TRACE(want.text);
      EXPECT_EQ(got.style, want.style);
      EXPECT_EQ(static_cast<int>(got.id), want.id);
      EXPECT_TRUE(SameName(got.class_name, want.class_name)) << got.class_name;
      EXPECT_EQ(got.text, want.text);
      EXPECT_EQ(got.icon, want.icon);
      EXPECT_EQ(got.x, want.x);
      EXPECT_EQ(got.y, want.y);
      EXPECT_EQ(got.cx, want.cx);
      EXPECT_EQ(got.cy, want.cy);
    }
  }
  EXPECT_NE(FindResourceA(Module(), MAKEINTRESOURCEA(IDI_CADRELLE),
                          reinterpret_cast<LPCSTR>(RT_GROUP_ICON)),
            nullptr);
}

INT_PTR CALLBACK AcceptProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(DialogResources, TheSystemsDialogManagerMakesEveryControl) {
  ASSERT_NE(LoadLibraryA("riched20.dll"), nullptr);
  INITCOMMONCONTROLSEX init{sizeof init, ICC_UPDOWN_CLASS | ICC_TAB_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&init));
  HWND frame = CreateWindowExA(0, "Static", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                               nullptr, nullptr, nullptr);
  for (const DialogTemplate& table : DialogTemplates()) {
    SCOPED_TRACE(table.id);
    HWND dialog = CreateDialogParamA(Module(), MAKEINTRESOURCEA(table.id), frame, AcceptProc, 0);
    ASSERT_NE(dialog, nullptr) << GetLastError();
    std::size_t children = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      ++children;
    }
    EXPECT_EQ(children, table.controls.size());
    for (const DialogControl& control : table.controls) {
      if (control.id == -1) continue;
      HWND made = GetDlgItem(dialog, control.id);
      ASSERT_NE(made, nullptr) << control.id;
      char name[64] = {};
      GetClassNameA(made, name, sizeof name);
      EXPECT_TRUE(SameName(name, control.class_name)) << name;
    }
    DestroyWindow(dialog);
  }
  DestroyWindow(frame);
}

TEST(DialogResources, TheOptionsPageComesInPlaceFromTheDllsClassObject) {
  using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, LPVOID*);
  const auto get = reinterpret_cast<GetClassObject>(
      reinterpret_cast<void*>(GetProcAddress(Module(), "DllGetClassObject")));
  ASSERT_NE(get, nullptr);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(get(CLSID_CadrellePage, IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  ComPtr<IOleObject> page;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IOleObject, reinterpret_cast<void**>(page.GetAddressOf())),
            S_OK);
  HWND frame = CreateWindowExA(0, "Static", "Options", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr,
                               nullptr, nullptr, nullptr);
  const RECT place{10, 10, 423, 278};
  ComPtr<vantry::settings::testing::TestPageSite> site =
      MakeComObject<vantry::settings::testing::TestPageSite>(frame, place);
  page->SetClientSite(site.Get());
  ASSERT_EQ(page->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site.Get(), 0, frame, &place), S_OK);
  HWND face = FindWindowExA(frame, nullptr, "#32770", nullptr);
  ASSERT_NE(face, nullptr);
  for (int id : {IDC_PAGE_APPEARANCE, IDC_PAGE_GENERAL, IDC_PAGE_TEMPLATES}) {
    EXPECT_NE(GetDlgItem(face, id), nullptr) << id;
  }
  EXPECT_EQ(page->Close(OLECLOSE_NOSAVE), S_OK);
  EXPECT_FALSE(IsWindow(face));
  page->SetClientSite(nullptr);
  DestroyWindow(frame);
}

}  // namespace
