// icadrelle.h: ICadrelle, the add-in object's own dual interface, which has
// no members of its own (resources/type_library.h describes it).
#pragma once

#include "platform/com/dispatch.h"
#include "resources/type_library.h"

struct ICadrelle : IDispatch {
  static constexpr IID kIid = vantry::resources::kIidICadrelle;
  using BaseInterface = IDispatch;

 protected:
  ~ICadrelle() = default;
};
