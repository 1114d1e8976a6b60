// type_library.h: the module's type library VantryLib as C++ data: its
// identity, the two dual interfaces ICadrelle and ICadrellePage, the two
// classes, and the dispatch members that IDispatch answers for each.
//
// The Windows build also embeds the same library as a real type library
// (type-library resource 1, compiled from vantry.idl); the test under Wine
// compares the two.
//
//   library VantryLib {61F0B9D4-2C7E-4A83-B5E6-D83A0F1C7B29}, version 1.0
//     interface ICadrelle     : IDispatch (dual), no members of its own
//     interface ICadrellePage : IDispatch (dual)
//       [propput, id(-518)] Caption(BSTR)
//       [propget, id(-518)] Caption(BSTR* pbstrCaption)
//     coclass Cadrelle     { [default] ICadrelle }
//     coclass CadrellePage { [default] ICadrellePage }
//
//   for (const DispatchMember& member : DispatchMembersOf(kIidICadrellePage)) ...
#pragma once

#include <span>
#include <string_view>

#include "platform/com/dispatch.h"
#include "platform/com/guid_util.h"

namespace vantry::resources {

inline constexpr GUID kLibidVantryLib =
    MakeGuid(0x61F0B9D4, 0x2C7E, 0x4A83, {0xB5, 0xE6, 0xD8, 0x3A, 0x0F, 0x1C, 0x7B, 0x29});
inline constexpr WORD kTypeLibraryMajorVersion = 1;
inline constexpr WORD kTypeLibraryMinorVersion = 0;
inline constexpr const char* kTypeLibraryHelpString = "Vantry 1.0 Type Library";
// The type library's resource number in the module.
inline constexpr int kTypeLibraryResource = 1;

inline constexpr CLSID kClsidCadrelle =
    MakeGuid(0x3E51D7B2, 0x6A04, 0x4C9E, {0x8F, 0x1D, 0x52, 0xB7, 0xC0, 0xA9, 0x6E, 0x13});
inline constexpr CLSID kClsidCadrellePage =
    MakeGuid(0x7B2C94E0, 0x15DA, 0x4F63, {0x9E, 0x8B, 0x0C, 0x4A, 0x6D, 0x1F, 0x2E, 0x85});

// The two dual interfaces (declared with the objects that answer them:
// addin/icadrelle.h, settings_ui/icadrelle_page.h).
inline constexpr IID kIidICadrelle =
    MakeGuid(0xA7D3E520, 0x48B1, 0x4F96, {0x8C, 0x0E, 0x1B, 0x5F, 0x6A, 0x2D, 0x9C, 0x74});
inline constexpr IID kIidICadrellePage =
    MakeGuid(0xE0B64C19, 0x7D25, 0x4A3F, {0x96, 0xB8, 0xF2, 0xC1, 0x5D, 0x0E, 0x8A, 0x63});

// The option page's caption property.
inline constexpr DISPID kDispidCaption = -518;  // DISPID_CAPTION

// One member that a dual interface's IDispatch answers: its name (found
// without regard to case, as GetIDsOfNames does), its DISPID, and whether it
// can be read and written.
struct DispatchMember {
  std::u16string_view name;
  DISPID id;
  bool get;
  bool put;
};

// The members of ICadrelle (none) or ICadrellePage (Caption); empty for any
// other interface.
std::span<const DispatchMember> DispatchMembersOf(REFIID iid);

// The interface names and help strings, in the type library's words.
struct InterfaceDescription {
  const IID* iid;
  const char* name;
  const char* help_string;
};
std::span<const InterfaceDescription> TypeLibraryInterfaces();

}  // namespace vantry::resources
