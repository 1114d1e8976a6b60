#include "resources/type_library.h"

#include <array>

namespace vantry::resources {
namespace {

constexpr std::array<DispatchMember, 1> kCadrellePageMembers = {
    DispatchMember{u"Caption", kDispidCaption, true, true},
};

constexpr std::array<InterfaceDescription, 2> kInterfaces = {
    InterfaceDescription{&kIidICadrelle, "ICadrelle", "ICadrelle Interface"},
    InterfaceDescription{&kIidICadrellePage, "ICadrellePage", "ICadrellePage Interface"},
};

}  // namespace

std::span<const DispatchMember> DispatchMembersOf(REFIID iid) {
  if (IsEqualIID(iid, kIidICadrellePage)) return kCadrellePageMembers;
  return {};
}

std::span<const InterfaceDescription> TypeLibraryInterfaces() { return kInterfaces; }

}  // namespace vantry::resources
