// dialogs_test_support.h: a fixture for the options dialogs: an empty
// registry, a clean window layer, an owner window standing for Outlook's
// Options dialog, and a Person who acts in the dialogs it owns.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/recording.h"
#include "platform/registry/hive_store.h"
#include "platform/registry/temp_hive.h"
#include "platform/window/paint.h"
#include "platform/window/thread_reset.h"
#include "platform/window/window_class.h"
#include "settings/quote_settings.h"
#include "support/person.h"

namespace vantry::settings::testing {

using vantry::testing::DialogHand;
using vantry::testing::Person;

inline LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline HWND MakeOwner() {
  static const bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "VantryOptionsOwner";
    return RegisterClassA(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowExA(0, "VantryOptionsOwner", "Options", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                         100, 500, 400, nullptr, nullptr, nullptr, nullptr);
}

// Brings the window layer back to its start when made and when gone.
struct CleanWindows {
  CleanWindows() { window::ResetThreadWindowState(); }
  ~CleanWindows() { window::ResetThreadWindowState(); }
};

class DialogsTest : public ::testing::Test {
 protected:
  // The registry's text, to compare with what a dialog saved.
  static std::string Stored() { return registry::ExportHiveText(); }
  static std::string ElementKey(const std::string& element) {
    return "[HKEY_CURRENT_USER\\Software\\Bellmoor\\Vantry\\" + element + "]";
  }

  CleanWindows clean_;
  TempHive hive_;
  HWND owner_ = MakeOwner();
  Person person_{owner_};
};

// DialogsTest with a settings record at its defaults and the dialog over it.
template <typename Dialog>
class SettingsDialogTest : public DialogsTest {
 protected:
  INT_PTR Run() {
    Dialog dialog(&settings_);
    return dialog.Run(owner_);
  }
  QuoteSettings settings_;
};

// The text drawn in the window with exactly this content, or null.
inline const gdi::DrawOp* DrawnText(const gdi::Recording& drawn, const std::string& text) {
  for (const gdi::DrawOp& op : drawn) {
    if (op.kind == gdi::DrawOp::Kind::kText && op.text == text) return &op;
  }
  return nullptr;
}

}  // namespace vantry::settings::testing
