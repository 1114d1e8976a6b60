// Vantry.dll as a user installs it: its version resource, and regsvr32 and
// regsvr32 /u with the entries they write and remove, the type library
// registered from the DLL's own resource (and the same as the module's type
// information in C++).
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "module_process.h"
#include "pe_image.h"
#include "platform/com/com_ptr.h"
#include "platform/registry/temp_hive.h"
#include "platform/registry/winreg.h"
#include "resources/type_library.h"

namespace {

constexpr const char* kAppIdKey = "AppID\\{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}";
constexpr const char* kModuleKey = "AppID\\Vantry.DLL";
constexpr const char* kAddInClassKey = "CLSID\\{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}";
constexpr const char* kPageClassKey = "CLSID\\{7B2C94E0-15DA-4F63-9E8B-0C4A6D1F2E85}";
constexpr const char* kOutlookAddInKey =
    "Software\\Microsoft\\Office\\Outlook\\Addins\\Vantry.Cadrelle.1";

// The string value `name` (nullptr: the default value) of `path` under
// HKEY_CLASSES_ROOT; "(none)" when the key or value is missing.
std::string ClassesValue(const char* path, const char* name) {
  char data[256];
  DWORD size = sizeof data;
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return "(none)";
  const LSTATUS status =
      RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ || size == 0) return "(none)";
  return std::string(data, size - 1);
}

bool ClassesKeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool UserKeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The path as Windows compares it: without its case.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text;
}

std::u16string Text(BSTR text) {
  return text == nullptr ? u"" : std::u16string(reinterpret_cast<const char16_t*>(text));
}

TEST(Regsvr32, RegistersTheModuleAndUnregistersIt) {
  TempHive registry;  // the module's keys cleared before and after
  const std::string module = "\"" + ModulePath() + "\"";
  ASSERT_EQ(RunAndWait("regsvr32.exe /s " + module), 0u) << module;
  EXPECT_EQ(ClassesValue(kAppIdKey, nullptr), "Vantry");
  EXPECT_EQ(ClassesValue(kModuleKey, "AppID"), "{C4E8A216-9F37-4B05-A1D2-6E93B7F04C58}");
  EXPECT_EQ(ClassesValue(kAddInClassKey, nullptr), "Cadrelle Class");
  EXPECT_EQ(Lower(ClassesValue((std::string(kAddInClassKey) + "\\InprocServer32").c_str(),
                               nullptr)),
            Lower(ModulePath()));
  EXPECT_EQ(ClassesValue("Vantry.Cadrelle.1\\CLSID", nullptr),
            "{3E51D7B2-6A04-4C9E-8F1D-52B7C0A96E13}");
  EXPECT_EQ(ClassesValue((std::string(kPageClassKey) + "\\MiscStatus\\1").c_str(), nullptr),
            "131473");
  EXPECT_TRUE(UserKeyExists(kOutlookAddInKey));

  ASSERT_EQ(RunAndWait("regsvr32.exe /s /u " + module), 0u) << module;
  EXPECT_FALSE(ClassesKeyExists(kAppIdKey));
  EXPECT_FALSE(ClassesKeyExists(kModuleKey));
  EXPECT_FALSE(ClassesKeyExists(kAddInClassKey));
  EXPECT_FALSE(ClassesKeyExists(kPageClassKey));
  EXPECT_FALSE(ClassesKeyExists("Vantry.Cadrelle.1"));
  EXPECT_FALSE(UserKeyExists(kOutlookAddInKey));
  EXPECT_TRUE(ClassesKeyExists("AppID"));
  EXPECT_TRUE(ClassesKeyExists("CLSID"));
  ComPtr<ITypeLib> library;
  EXPECT_NE(LoadRegTypeLib(vantry::resources::kLibidVantryLib, 1, 0, 0, library.GetAddressOf()),
            S_OK);
}

TEST(Regsvr32, TheTypeLibraryIsTheModulesTypeInformation) {
  TempHive registry;
  const std::string module = "\"" + ModulePath() + "\"";
  ASSERT_EQ(RunAndWait("regsvr32.exe /s " + module), 0u) << module;
  ComPtr<ITypeLib> library;
  ASSERT_EQ(LoadRegTypeLib(vantry::resources::kLibidVantryLib,
                           vantry::resources::kTypeLibraryMajorVersion,
                           vantry::resources::kTypeLibraryMinorVersion, 0,
                           library.GetAddressOf()),
            S_OK);
  BSTR name = nullptr;
  BSTR help = nullptr;
  ASSERT_EQ(library->GetDocumentation(-1, &name, &help, nullptr, nullptr), S_OK);
  EXPECT_EQ(Text(name), u"VantryLib");
  EXPECT_EQ(Text(help), u"Vantry 1.0 Type Library");
  SysFreeString(name);
  SysFreeString(help);

  for (const vantry::resources::InterfaceDescription& described :
       vantry::resources::TypeLibraryInterfaces()) {
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(library->GetTypeInfoOfGuid(*described.iid, info.GetAddressOf()), S_OK)
        << described.name;
    ASSERT_EQ(info->GetDocumentation(MEMBERID_NIL, &name, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(Text(name), std::u16string(described.name, described.name + strlen(described.name)));
    EXPECT_EQ(Text(help), std::u16string(described.help_string,
                                         described.help_string + strlen(described.help_string)));
    SysFreeString(name);
    SysFreeString(help);
    // The dispatch members, each found by name with its DISPID.
    for (const vantry::resources::DispatchMember& member :
         vantry::resources::DispatchMembersOf(*described.iid)) {
      std::u16string copy(member.name);
      LPOLESTR names[] = {reinterpret_cast<LPOLESTR>(copy.data())};
      MEMBERID id = 0;
      ASSERT_EQ(info->GetIDsOfNames(names, 1, &id), S_OK) << described.name;
      EXPECT_EQ(id, member.id);
    }
  }
  ASSERT_EQ(RunAndWait("regsvr32.exe /s /u " + module), 0u) << module;
}

// The vtable side of a dual interface (its TKIND_INTERFACE type), from the
// dispatch side that GetTypeInfoOfGuid answers.
ComPtr<ITypeInfo> VtableSide(ITypeInfo* dispatch) {
  HREFTYPE reference = 0;
  ComPtr<ITypeInfo> vtable;
  if (SUCCEEDED(dispatch->GetRefTypeOfImplType(-1, &reference))) {
    dispatch->GetRefTypeInfo(reference, vtable.GetAddressOf());
  }
  return vtable;
}

// Outlook, a container, VBA or the standard marshaller call ICadrellePage
// through the registered library: the slots it gives must be the object's.
TEST(Regsvr32, TheTypeLibraryGivesTheSlotsTheObjectsHave) {
  TempHive registry;
  const std::string module = "\"" + ModulePath() + "\"";
  ASSERT_EQ(RunAndWait("regsvr32.exe /s " + module), 0u) << module;
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  ComPtr<ITypeLib> library;
  ASSERT_EQ(LoadRegTypeLib(vantry::resources::kLibidVantryLib, 1, 0, 0, library.GetAddressOf()),
            S_OK);
  constexpr WORD kSlot = sizeof(void*);
  for (const auto& [iid, own_slots] : {std::pair{&vantry::resources::kIidICadrelle, 0},
                                       std::pair{&vantry::resources::kIidICadrellePage, 2}}) {
    ComPtr<ITypeInfo> dispatch;
    ASSERT_EQ(library->GetTypeInfoOfGuid(*iid, dispatch.GetAddressOf()), S_OK);
    ComPtr<ITypeInfo> vtable = VtableSide(dispatch.Get());
    ASSERT_TRUE(vtable);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(vtable->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->typekind, TKIND_INTERFACE);
    // IUnknown's three methods and IDispatch's four come first.
    EXPECT_EQ(attributes->cbSizeVft, (7 + own_slots) * kSlot);
    vtable->ReleaseTypeAttr(attributes);
  }

  ComPtr<ITypeInfo> dispatch;
  ASSERT_EQ(library->GetTypeInfoOfGuid(vantry::resources::kIidICadrellePage,
                                       dispatch.GetAddressOf()),
            S_OK);
  ComPtr<ITypeInfo> vtable = VtableSide(dispatch.Get());
  ASSERT_TRUE(vtable);
  // Caption's put in the first slot after IDispatch, its get in the next.
  for (UINT index = 0; index < 2; ++index) {
    FUNCDESC* function = nullptr;
    ASSERT_EQ(vtable->GetFuncDesc(index, &function), S_OK);
    EXPECT_EQ(function->memid, vantry::resources::kDispidCaption);
    EXPECT_EQ(function->invkind, index == 0 ? INVOKE_PROPERTYPUT : INVOKE_PROPERTYGET);
    EXPECT_EQ(function->oVft, (7 + index) * kSlot);
    vtable->ReleaseFuncDesc(function);
  }
  // The dispatch side lists Caption too.
  LPOLESTR name = const_cast<LPOLESTR>(L"Caption");
  MEMBERID id = 0;
  EXPECT_EQ(dispatch->GetIDsOfNames(&name, 1, &id), S_OK);
  EXPECT_EQ(id, vantry::resources::kDispidCaption);

  // ITypeInfo::Invoke calls the page through those slots (its IDispatch is
  // the dual interface's; the interface's own IID is not answered).
  ComPtr<IDispatch> page;
  ASSERT_EQ(CoCreateInstance(vantry::resources::kClsidCadrellePage, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IDispatch, reinterpret_cast<void**>(page.GetAddressOf())),
            S_OK);
  VARIANT text;
  VariantInit(&text);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  EXCEPINFO error{};
  UINT bad_argument = 0;
  ASSERT_EQ(vtable->Invoke(page.Get(), vantry::resources::kDispidCaption, DISPATCH_PROPERTYGET,
                           &none, &text, &error, &bad_argument),
            S_OK);
  ASSERT_EQ(text.vt, VT_BSTR);
  EXPECT_EQ(Text(text.bstrVal), u"Cadrelle");
  VariantClear(&text);

  VARIANT value;
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(L"Quoting");
  DISPID put_id = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &put_id, 1, 1};
  EXPECT_EQ(vtable->Invoke(page.Get(), vantry::resources::kDispidCaption, DISPATCH_PROPERTYPUT,
                           &put, nullptr, &error, &bad_argument),
            S_OK);
  VariantClear(&value);
  ASSERT_EQ(vtable->Invoke(page.Get(), vantry::resources::kDispidCaption, DISPATCH_PROPERTYGET,
                           &none, &text, &error, &bad_argument),
            S_OK);
  EXPECT_EQ(text.vt == VT_BSTR ? Text(text.bstrVal) : u"(not a BSTR)", u"Quoting");
  VariantClear(&text);

  page.Reset();
  vtable.Reset();
  dispatch.Reset();
  library.Reset();
  CoUninitialize();
  ASSERT_EQ(RunAndWait("regsvr32.exe /s /u " + module), 0u) << module;
}

// A container shows the options page in its toolbox with the bitmap that
// the class's ToolboxBitmap32 names: "path, number".
TEST(Regsvr32, ToolboxBitmap32NamesABitmapOfTheDll) {
  TempHive registry;
  const std::string module = "\"" + ModulePath() + "\"";
  ASSERT_EQ(RunAndWait("regsvr32.exe /s " + module), 0u) << module;
  const std::string named =
      ClassesValue((std::string(kPageClassKey) + "\\ToolboxBitmap32").c_str(), nullptr);
  ASSERT_EQ(RunAndWait("regsvr32.exe /s /u " + module), 0u) << module;
  const std::size_t comma = named.rfind(',');
  ASSERT_NE(comma, std::string::npos) << named;
  EXPECT_EQ(Lower(named.substr(0, comma)), Lower(ModulePath()));
  const int number = std::stoi(named.substr(comma + 1));
  HMODULE image = LoadLibraryExA(named.substr(0, comma).c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr);
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(image, MAKEINTRESOURCEA(number), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  EXPECT_NE(bitmap, nullptr) << "no bitmap " << number;
  if (bitmap != nullptr) {
    BITMAP size{};
    GetObjectA(bitmap, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 16);
    EXPECT_EQ(size.bmHeight, 16);
    DeleteObject(bitmap);
  }
  FreeLibrary(image);
}

// Loaded at a random address (64-bit ones on x86_64), its data never run.
TEST(VantryDll, AsksForAslrAndDep) {
  WORD wanted = IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE | IMAGE_DLLCHARACTERISTICS_NX_COMPAT;
  if (sizeof(void*) == 8) wanted |= IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA;
  EXPECT_EQ(DllCharacteristics(ModulePath()) & wanted, wanted);
}

TEST(VantryDll, CarriesItsVersionResource) {
  const std::string module = ModulePath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(module.c_str(), &ignored);
  ASSERT_GT(size, 0u) << module;
  std::vector<char> data(size);
  ASSERT_TRUE(GetFileVersionInfoA(module.c_str(), 0, size, data.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
  for (const auto& [name, text] : {std::pair{"OriginalFilename", "Vantry.DLL"},
                                   std::pair{"ProductName", "Vantry"},
                                   std::pair{"LegalCopyright", "Copyright (C) 2027 Bellmoor"}}) {
    char* value = nullptr;
    const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
    ASSERT_TRUE(VerQueryValueA(data.data(), path.c_str(), reinterpret_cast<void**>(&value),
                               &length))
        << name;
    EXPECT_STREQ(value, text);
  }
}

}  // namespace
