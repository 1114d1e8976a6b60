// hive_store.h, Windows build: the registry text of the Linux build's hive
// store (src/platform/registry/hive_store.h) over the real registry, for the
// module's tests. Only the keys the tests use are read and cleared
// (kTestKeys in real_registry.cc).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/windef.h"
#include "platform/registry/hive_text.h"

namespace vantry::registry {

// The test keys and everything below them, in the text form of hive_text.h.
[[nodiscard]] std::string ExportHiveText();

// Writes the keys and values of `text` into the registry (over what is
// there). A fault in the text gives ERROR_INVALID_DATA with `error` filled;
// a registry call that fails gives its code.
DWORD ImportHiveText(std::string_view text, HiveTextError& error);

// Deletes the test keys with everything below them.
void ClearTestKeys();

}  // namespace vantry::registry
