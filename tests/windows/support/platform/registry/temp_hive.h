// temp_hive.h, Windows build: TempHive of tests/platform/registry/temp_hive.h
// over the real registry. The module's tests work in the registry of the Wine
// prefix, so the keys they use are cleared while the object is made and again
// when it goes; Write replaces them with the keys of registry text (the form
// of hive_text.h).
//
//   TempHive hive;
//   hive.Write("[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry]\n\"TextWrap\"=dword:0000003c\n");
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/registry/hive_store.h"

class TempHive {
 public:
  TempHive() { vantry::registry::ClearTestKeys(); }
  ~TempHive() { vantry::registry::ClearTestKeys(); }
  TempHive(const TempHive&) = delete;
  TempHive& operator=(const TempHive&) = delete;

  void Write(const std::string& text) const {
    vantry::registry::ClearTestKeys();
    vantry::registry::HiveTextError error;
    EXPECT_EQ(vantry::registry::ImportHiveText(text, error), ERROR_SUCCESS)
        << "line " << error.line << ": " << error.message;
  }
};
