#include "platform/script/script_limits.h"

#include <algorithm>

#include "platform/registry/winreg.h"

namespace vantry::script {
namespace {

bool ReadDword(HKEY key, const char* name, DWORD& value) {
  DWORD type = 0;
  DWORD size = sizeof(value);
  DWORD read = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(&read), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(read)) {
    return false;
  }
  value = read;
  return true;
}

}  // namespace

ScriptLimits ReadScriptLimits() {
  ScriptLimits limits;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kScriptLimitsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return limits;
  }
  DWORD value = 0;
  if (ReadDword(key, kTimeoutValueName, value)) {
    limits.timeout = std::clamp(std::chrono::milliseconds(value), kMinScriptTimeout,
                                kMaxScriptTimeout);
  }
  if (ReadDword(key, kMemoryLimitValueName, value)) {
    limits.memory_limit =
        std::clamp(static_cast<std::size_t>(value), kMinScriptMemoryLimit, kMaxScriptMemoryLimit);
  }
  RegCloseKey(key);
  return limits;
}

}  // namespace vantry::script
