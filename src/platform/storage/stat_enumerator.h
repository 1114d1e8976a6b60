// stat_enumerator.h: the IEnumSTATSTG that EnumElements hands out, over a
// snapshot of a storage's children.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/storage/storage.h"

namespace vantry::storage {

struct ElementInfo {
  std::u16string name;
  DWORD type = STGTY_STREAM;  // STGTY_STREAM or STGTY_STORAGE
  ULONGLONG size = 0;         // streams only
};

// E_OUTOFMEMORY.
HRESULT CreateStatEnumerator(std::shared_ptr<const std::vector<ElementInfo>> elements,
                             IEnumSTATSTG** out);

}  // namespace vantry::storage
