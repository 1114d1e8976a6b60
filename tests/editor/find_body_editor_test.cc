/*
 * Builds small trees of windows and checks which descendant FindBodyEditor returns for a given
 * root. The fixture registers extra classes whose names come close to "RichEdit20A", and Make adds
 * one window at a time under a chosen parent. A match needs both a class name that begins with
 * "RichEdit" and the ID kBodyEditorId. Neither is enough alone.
 */
#include "editor/find_body_editor.h"

#include <gtest/gtest.h>

#include "platform/richedit/rich_edit_control.h"
#include "platform/window/thread_reset.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"

namespace vantry::editor {
namespace {

class FindBodyEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window::ResetThreadWindowState();
    ASSERT_TRUE(richedit::RegisterRichEditClass());
    for (const char* name : {"Frame", "XRichEdit20A", "RichEditLike"}) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = DefWindowProcA;
      wc.lpszClassName = name;
      RegisterClassA(&wc);
    }
  }
  void TearDown() override {
    window::ResetThreadWindowState();
    for (const char* name : {"Frame", "XRichEdit20A", "RichEditLike"}) {
      UnregisterClassA(name, nullptr);
    }
  }
  // For a child window the HMENU argument of CreateWindowExA carries the control ID, which is why
  // `id` is cast to a handle.
  static HWND Make(const char* class_name, HWND parent = nullptr, int id = 0) {
    HWND window =
        CreateWindowExA(0, class_name, "", parent != nullptr ? WS_CHILD : 0, 0, 0, 10, 10, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(window, nullptr) << class_name;
    return window;
  }
};

TEST_F(FindBodyEditorTest, AWindowWithoutChildrenHasNone) {
  EXPECT_EQ(FindBodyEditor(Make("Frame")), nullptr);
  // The root itself is not looked at.
  EXPECT_EQ(FindBodyEditor(Make("RichEdit20A", nullptr, kBodyEditorId)), nullptr);
}

TEST_F(FindBodyEditorTest, TheFirstMatchInPreOrderAnywhereBelow) {
  HWND root = Make("Frame");
  HWND list_pane = Make("Frame", root);
  Make("RichEdit20A", Make("Frame", list_pane), 100);  // another ID
  HWND reading_pane = Make("Frame", root);
  Make("XRichEdit20A", reading_pane, kBodyEditorId);  // "RichEdit" further in
  HWND deep = Make("RichEditLike", Make("Frame", Make("Frame", reading_pane)), kBodyEditorId);
  HWND later = Make("RichEdit20A", reading_pane, kBodyEditorId);
  // The walk leaves list_pane's subtree with nothing, since its editor has ID 100, and goes on to
  // reading_pane. There the chain of frames was created before `later`, so `deep` wins although it
  // sits two levels lower.
  EXPECT_EQ(FindBodyEditor(root), deep);
  DestroyWindow(deep);
  EXPECT_EQ(FindBodyEditor(root), later);
  DestroyWindow(later);
  EXPECT_EQ(FindBodyEditor(root), nullptr);
  // The walk stays below the root: a sibling's editor is not found.
  Make("RichEdit20A", Make("Frame"), kBodyEditorId);
  EXPECT_EQ(FindBodyEditor(list_pane), nullptr);
}

}  // namespace
}  // namespace vantry::editor
