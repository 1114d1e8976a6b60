// The registry functions against their documented behaviour.
#include "platform/registry/winreg.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/hive_store.h"
#include "platform/registry/temp_hive.h"

namespace {

const BYTE* Bytes(const char* text) { return reinterpret_cast<const BYTE*>(text); }

class RegistryApi : public ::testing::Test {
 protected:
  HKEY Create(HKEY parent, const char* sub_key, REGSAM access = KEY_ALL_ACCESS) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyExA(parent, sub_key, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    return key;
  }

  // The value's type and bytes, or the error as text.
  std::string Query(HKEY key, const char* name) {
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = RegQueryValueExA(key, name, nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) return "error " + std::to_string(status);
    std::string data(size, '\0');
    status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()),
                              &size);
    if (status != ERROR_SUCCESS) return "error " + std::to_string(status);
    return std::to_string(type) + ":" + data;
  }

  TempHive hive_;
};

TEST_F(RegistryApi, CreateOpenAndDispositions) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Bellmoor\\Vantry\\", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "software\\BELLMOOR\\vantry", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  // Opening: trailing backslash, any case, NULL and "" for the key itself.
  for (const char* path : {"Software\\Bellmoor\\Vantry\\", "SOFTWARE\\bellmoor\\VANTRY",
                           "Software\\Bellmoor"}) {
    HKEY opened = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &opened), ERROR_SUCCESS) << path;
    HKEY again = nullptr;
    EXPECT_EQ(RegOpenKeyExA(opened, nullptr, 0, KEY_READ, &again), ERROR_SUCCESS);
    EXPECT_NE(again, opened);
    EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExA(opened, "", 0, KEY_READ, &again), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(again), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(opened), ERROR_SUCCESS);
  }

  // The key path keeps the spelling it was created with.
  EXPECT_NE(hive_.Read().find("[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]"),
            std::string::npos);
}

TEST_F(RegistryApi, OpenFailures) {
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\A"));
  for (const char* bad : {"\\Software", "Software\\\\A", "Software\\A\\\\"}) {
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, bad, 0, KEY_READ, &key), ERROR_BAD_PATHNAME)
        << bad;
  }
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(0x12345), "x", 0, KEY_READ, &key),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExA(nullptr, "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
  // The two roots are separate trees.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Software\\A", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  // Volatile keys are not supported.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "V", 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_CALL_NOT_IMPLEMENTED);
}

TEST_F(RegistryApi, ClosedHandleIsInvalid) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "x", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_SZ, Bytes(""), 1), ERROR_INVALID_HANDLE);
  // Closing a predefined key does nothing and succeeds.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryApi, ValuesKeepTheirExactBytesAndType) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A");
  const struct {
    const char* name;
    DWORD type;
    std::string data;
  } cases[] = {
      {"Sz", REG_SZ, std::string(">:|\0", 4)},
      {"SzWithoutNul", REG_SZ, "abc"},
      {"SzNulInside", REG_SZ, std::string("a\0b\0", 4)},
      {"Expand", REG_EXPAND_SZ, std::string("%PATH%\0", 7)},
      {"Dword", REG_DWORD, std::string("\x4c\0\0\0", 4)},
      {"ShortDword", REG_DWORD, std::string("\x01\x02", 2)},
      {"Binary", REG_BINARY, std::string("\0\xff\x80\r\n\"\\", 7)},
      {"Empty", REG_BINARY, ""},
      {"Ansi", REG_SZ, std::string("caf\xe9\0", 5)},
      {"", REG_SZ, std::string("default\0", 8)},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(RegSetValueExA(key, c.name, 0, c.type, Bytes(c.data.data()),
                             static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);
  }
  for (const auto& c : cases) {
    EXPECT_EQ(Query(key, c.name), std::to_string(c.type) + ":" + c.data) << c.name;
  }
  EXPECT_EQ(Query(key, nullptr), Query(key, ""));
  // Value names ignore case; setting again replaces.
  ASSERT_EQ(RegSetValueExA(key, "sz", 0, REG_DWORD, Bytes("\x05\0\0\0"), 4), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "SZ"), std::string("4:\x05\0\0\0", 6));
  RegCloseKey(key);
}

TEST_F(RegistryApi, QuerySizesAndErrors) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A");
  ASSERT_EQ(RegSetValueExA(key, "Text", 0, REG_SZ, Bytes("hello"), 6), ERROR_SUCCESS);
  char buffer[8] = "xxxxxxx";
  DWORD size = 3;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(type, REG_SZ);
  size = 6;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "hello");
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), nullptr),
            ERROR_INVALID_PARAMETER);
  DWORD reserved = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Text", &reserved, &type, nullptr, &size), ERROR_INVALID_PARAMETER);
  // Only the type asked for.
  type = 0;
  EXPECT_EQ(RegQueryValueExA(key, "Text", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  RegCloseKey(key);
}

TEST_F(RegistryApi, AccessMaskIsEnforced) {
  RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\A"));
  HKEY read = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A", 0, KEY_READ, &read), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(read, "x", 0, REG_SZ, Bytes(""), 1), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueA(read, "x"), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExA(read, "B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(read);
  HKEY write = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A", 0, KEY_SET_VALUE, &write),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(write, "x", 0, REG_SZ, Bytes(""), 1), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(write, "x", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  char name[8];
  DWORD length = sizeof name;
  EXPECT_EQ(RegEnumKeyExA(write, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(write);
}

TEST_F(RegistryApi, EnumeratesSubkeysInNameOrder) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A");
  for (const char* name : {"beta", "Alpha", "gamma"}) RegCloseKey(Create(key, name));
  std::string names;
  char name[16];
  DWORD index = 0;
  for (;; ++index) {
    DWORD length = sizeof name;
    FILETIME time{1, 1};
    const LSTATUS status = RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, &time);
    if (status == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(length, std::string(name).size());
    names += std::string(name) + ",";
  }
  EXPECT_EQ(names, "Alpha,beta,gamma,");
  EXPECT_EQ(index, 3u);
  DWORD length = 5;  // "gamma" needs 6 with its NUL
  EXPECT_EQ(RegEnumKeyExA(key, 2, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  RegCloseKey(key);
}

TEST_F(RegistryApi, DeleteKeyValueAndTree) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A\\B\\C");
  ASSERT_EQ(RegSetValueExA(key, "v", 0, REG_SZ, Bytes("1"), 2), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "v"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);

  // A key with subkeys cannot be deleted alone; a root never.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A\\B"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A\\B\\Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "software\\a\\b\\c\\"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\A\\B"), ERROR_SUCCESS);

  // A handle whose key is gone.
  key = Create(HKEY_CURRENT_USER, "Software\\A\\B\\C");
  HKEY a = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A", 0, KEY_ALL_ACCESS, &a), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(a, "kept", 0, REG_SZ, Bytes("1"), 2), ERROR_SUCCESS);
  // Without a sub key: only the contents go.
  EXPECT_EQ(RegDeleteTreeA(a, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(Query(a, "kept"), "error 2");
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExA(key, "x", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_SZ, Bytes(""), 1), ERROR_KEY_DELETED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  RegCloseKey(Create(a, "B\\C"));
  EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\A"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\A"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegSetValueExA(a, "x", 0, REG_SZ, Bytes(""), 1), ERROR_KEY_DELETED);
  RegCloseKey(a);
}

TEST_F(RegistryApi, AbsurdSizesAreRefused) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A");
  std::string big((1 << 20) + 1, 'x');
  EXPECT_EQ(RegSetValueExA(key, "big", 0, REG_BINARY, Bytes(big.data()),
                           static_cast<DWORD>(big.size())),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueExA(key, "null", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  std::string long_name(256, 'k');
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExA(key, long_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                            nullptr),
            ERROR_INVALID_PARAMETER);
  long_name.pop_back();
  EXPECT_EQ(RegCreateKeyExA(key, long_name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                            nullptr),
            ERROR_SUCCESS);
  RegCloseKey(sub);
  RegCloseKey(key);
}

TEST_F(RegistryApi, ChangesReachTheFileAndOtherReaders) {
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A");
  ASSERT_EQ(RegSetValueExA(key, "v", 0, REG_DWORD, Bytes("\x01\0\0\0"), 4), ERROR_SUCCESS);
  EXPECT_NE(hive_.Read().find("\"v\"=dword:00000001"), std::string::npos);
  // Another process replaces the file: the next call sees it.
  hive_.Write("[HKEY_CURRENT_USER\\Software\\A]\n\"v\"=dword:00000002\n");
  EXPECT_EQ(Query(key, "v"), std::string("4:\x02\0\0\0", 6));
  RegCloseKey(key);
}

TEST_F(RegistryApi, ChangesThatCannotBeWrittenAreCounted) {
  const vantry::registry::HiveWriteFailures start = vantry::registry::WriteFailures();
  HKEY key = Create(HKEY_CURRENT_USER, "Software\\A");
  EXPECT_EQ(vantry::registry::WriteFailures().count, start.count);
  // A folder that is a file: nothing can be written there (even by root).
  hive_.Write("");
  ::setenv("VANTRY_REGISTRY", (hive_.path() + "/inside").c_str(), 1);
  EXPECT_NE(RegSetValueExA(key, "v", 0, REG_DWORD, Bytes("\x01\0\0\0"), 4), ERROR_SUCCESS);
  const vantry::registry::HiveWriteFailures after = vantry::registry::WriteFailures();
  EXPECT_EQ(after.count, start.count + 1);
  EXPECT_EQ(after.last, static_cast<DWORD>(ERROR_WRITE_FAULT));
  // A read that fails is no failed write.
  HKEY other = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(vantry::registry::WriteFailures().count, after.count);
  RegCloseKey(key);
}

}  // namespace
