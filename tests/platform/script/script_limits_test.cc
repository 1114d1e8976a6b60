#include "platform/script/script_limits.h"

#include <gtest/gtest.h>

#include "platform/registry/temp_hive.h"

namespace vantry::script {
namespace {

constexpr const char* kKey = "[HKEY_CURRENT_USER\\Software\\Vantry\\Platform\\JScript]\n";

TEST(ScriptLimits, RegistryValuesWithDefaultsAndBounds) {
  struct Case {
    const char* values;
    long long timeout_ms;
    std::size_t memory;
  } cases[] = {
      {"", 5000, 64u << 20},
      {"\"Timeout\"=dword:000000c8\n", 200, 64u << 20},
      {"\"Timeout\"=dword:00000000\n\"MemoryLimit\"=dword:00000010\n", 1, 1u << 20},
      {"\"Timeout\"=dword:ffffffff\n\"MemoryLimit\"=dword:ffffffff\n", 600000, 1u << 30},
      {"\"Timeout\"=sz:\"200\"\n\"MemoryLimit\"=dword:00800000\n", 5000, 8u << 20},
  };
  for (const Case& c : cases) {
    TempHive hive;
    hive.Write(std::string(kKey) + c.values);
    const ScriptLimits limits = ReadScriptLimits();
    EXPECT_EQ(limits.timeout.count(), c.timeout_ms) << c.values;
    EXPECT_EQ(limits.memory_limit, c.memory) << c.values;
  }
  TempHive empty;
  EXPECT_EQ(ReadScriptLimits().timeout, kDefaultScriptTimeout);
}

}  // namespace
}  // namespace vantry::script
