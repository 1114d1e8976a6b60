// The module's dialog templates as the platform shows them: made from the
// resources the module publishes, each control where its template puts it,
// inside its dialog, its text drawn whole, and no two overlapping unless the
// template says so (a group box or a tab control around what it holds).
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "platform/base/libloaderapi.h"
#include "platform/gdi/rect.h"
#include "platform/gdi/recording.h"
#include "platform/richedit/richedit.h"
#include "platform/window/commctrl.h"
#include "platform/window/dialog.h"
#include "platform/window/paint.h"
#include "platform/window/thread_reset.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_geometry.h"
#include "platform/window/window_proc.h"
#include "resources/module_instance.h"

namespace vantry::resources {
namespace {

INT_PTR CALLBACK AcceptProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class DialogTemplatesTest : public ::testing::TestWithParam<WORD> {
 protected:
  void SetUp() override {
    window::ResetThreadWindowState();
    InitCommonControls();
    ASSERT_NE(LoadLibraryA("riched20.dll"), nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = "VantryTemplateFrame";
    RegisterClassA(&wc);
    frame_ = CreateWindowExA(0, "VantryTemplateFrame", "Options", WS_POPUP | WS_VISIBLE, 0, 0, 800,
                             600, nullptr, nullptr, nullptr, nullptr);
    dialog_ = CreateDialogParamA(ModuleInstance(), MAKEINTRESOURCEA(GetParam()), frame_,
                                 AcceptProc, 0);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOW);
    tmpl_ = FindDialogTemplate(GetParam());
    ASSERT_NE(tmpl_, nullptr);
    for (HWND child = GetWindow(dialog_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      children_.push_back(child);
    }
  }
  void TearDown() override { window::ResetThreadWindowState(); }

  // The rectangle of a control in the dialog's client coordinates.
  RECT PlaceOf(HWND hwnd) const {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, dialog_, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  // Where the template puts a control: its position and its size in dialog
  // units, each converted to pixels.
  RECT TemplateRect(const DialogControl& control) const {
    RECT units{control.x, control.y, control.cx, control.cy};
    MapDialogRect(dialog_, &units);
    return RECT{units.left, units.top, units.left + units.right, units.top + units.bottom};
  }

  HWND frame_ = nullptr;
  HWND dialog_ = nullptr;
  const DialogTemplate* tmpl_ = nullptr;
  std::vector<HWND> children_;
};

bool IsClass(HWND hwnd, const char* name) {
  char found[64] = {};
  GetClassNameA(hwnd, found, sizeof found);
  return std::string(found) == name;
}

// Controls whose window the platform sizes on its own: an icon static takes
// its icon's size, a combo box the height of its selection field, an
// up-down control stands at its buddy's edge, and the buddy gives it room.
bool SizedByThePlatform(const DialogControl& control, const DialogControl* next) {
  const std::string name = control.class_name;
  return control.icon != 0 || name == "ComboBox" || name == "msctls_updown32" ||
         (next != nullptr && std::string(next->class_name) == "msctls_updown32");
}

TEST_P(DialogTemplatesTest, EveryControlIsMadeAsItsTemplateSays) {
  ASSERT_EQ(children_.size(), tmpl_->controls.size());
  RECT client{};
  GetClientRect(dialog_, &client);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const DialogControl& control = tmpl_->controls[i];
    HWND hwnd = children_[i];
    SCOPED_TRACE(std::string(control.class_name) + " " + std::to_string(control.id) + " " +
                 control.text);
    EXPECT_TRUE(IsClass(hwnd, control.class_name));
    EXPECT_EQ(GetDlgCtrlID(hwnd), control.id);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & control.style, control.style);
    const std::string name = control.class_name;
    if (name == "Static" || name == "Button") {
      char text[256] = {};
      GetWindowTextA(hwnd, text, sizeof text);
      EXPECT_STREQ(text, control.text);
    }
    const RECT place = PlaceOf(hwnd);
    const DialogControl* next = i + 1 < children_.size() ? &tmpl_->controls[i + 1] : nullptr;
    if (!SizedByThePlatform(control, next)) {
      const RECT expected = TemplateRect(control);
      EXPECT_TRUE(EqualRect(&place, &expected));
    }
    RECT inside{};
    IntersectRect(&inside, &place, &client);
    EXPECT_TRUE(EqualRect(&inside, &place)) << "outside the dialog";
  }
}

TEST_P(DialogTemplatesTest, EveryTextIsDrawnWholeAndNothingOverlaps) {
  const gdi::Recording drawn = window::CaptureWindow(dialog_);
  // What each control draws, as a person sees it.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const DialogControl& control = tmpl_->controls[i];
    SCOPED_TRACE(std::string(control.class_name) + " " + control.text);
    bool drew = false;
    for (const gdi::DrawOp& op : drawn) {
      if (op.window != children_[i]) continue;
      drew = true;
      if (op.kind == gdi::DrawOp::Kind::kText && !op.text.empty()) {
        const RECT visible = op.visible();
        EXPECT_TRUE(EqualRect(&visible, &op.rect)) << "\"" << op.text << "\" is cut off";
        EXPECT_EQ(op.text.find("..."), std::string::npos) << op.text << " does not fit";
      }
    }
    EXPECT_TRUE(drew) << "draws nothing";
  }
  // Two controls draw on the same place only where one holds the other. The
  // template's rectangles may overlap where nothing is drawn: a label whose
  // box runs under the line beside it.
  for (std::size_t a = 0; a < children_.size(); ++a) {
    for (std::size_t b = a + 1; b < children_.size(); ++b) {
      const RECT first = PlaceOf(children_[a]);
      const RECT second = PlaceOf(children_[b]);
      RECT common{};
      if (!IntersectRect(&common, &first, &second)) continue;
      const bool container = IsClass(children_[a], "SysTabControl32") ||
                             (IsClass(children_[a], "Button") &&
                              (GetWindowLongA(children_[a], GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX);
      if (container && EqualRect(&common, &second)) continue;
      for (const gdi::DrawOp& one : drawn) {
        if (one.window != children_[a]) continue;
        for (const gdi::DrawOp& other : drawn) {
          if (other.window != children_[b]) continue;
          const RECT ink_one = one.visible();
          const RECT ink_other = other.visible();
          RECT shared{};
          EXPECT_FALSE(IntersectRect(&shared, &ink_one, &ink_other))
              << tmpl_->controls[a].text << " (" << tmpl_->controls[a].id << ") and "
              << tmpl_->controls[b].text << " (" << tmpl_->controls[b].id << ") overlap";
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, DialogTemplatesTest,
                         ::testing::Values(IDD_CADRELLE_PAGE, IDD_APPEARANCE, IDD_HEADER_FORMAT,
                                           IDD_TEMPLATES));

std::string ClassOf(const DialogControl& control) { return control.class_name; }

bool IsPushButton(const DialogControl& control) {
  const DWORD type = control.style & BS_TYPEMASK;
  return ClassOf(control) == "Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The letter after the text's "&", lower case; 0 for none.
char Accelerator(const std::string& text) {
  const std::size_t at = text.find('&');
  return at == std::string::npos || at + 1 >= text.size()
             ? 0
             : static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
}

// What a person reads in the four dialogs: one font, push buttons of one
// height, no accelerator twice in a dialog (nor on the page one that
// Outlook's Options dialog around it has: &Apply), a button that opens a
// dialog ending with an ellipsis, and a label before a field ending with a
// colon unless the text after the field finishes its sentence ("wrap text
// at [76] characters").
TEST(DialogTemplates, WhatAPersonReadsIsConsistent) {
  for (const DialogTemplate& dialog : DialogTemplates()) {
    SCOPED_TRACE(dialog.id);
    EXPECT_STREQ(dialog.face, "MS Shell Dlg");
    EXPECT_EQ(dialog.points, 8);
    std::set<char> accelerators;
    if (dialog.id == IDD_CADRELLE_PAGE) accelerators.insert('a');
    const auto controls = dialog.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const DialogControl& control = controls[i];
      const std::string text = control.text;
      SCOPED_TRACE(text);
      if (IsPushButton(control)) {
        EXPECT_EQ(control.cy, 14);
      }
      if (const char letter = Accelerator(text); letter != 0) {
        EXPECT_TRUE(accelerators.insert(letter).second) << "&" << letter << " twice";
      }
      if (dialog.id == IDD_CADRELLE_PAGE && IsPushButton(control)) {
        EXPECT_TRUE(text.ends_with("\x85"));
      }
      const bool label = ClassOf(control) == "Static" && !text.empty();
      if (!label || i + 1 >= controls.size()) continue;
      const std::string field = ClassOf(controls[i + 1]);
      if (field != "Edit" && field != "ComboBox") continue;
      std::size_t after = i + 2;
      while (after < controls.size() && ClassOf(controls[after]) == "msctls_updown32") ++after;
      const bool sentence = after < controls.size() && ClassOf(controls[after]) == "Static" &&
                            controls[after].y == control.y;
      EXPECT_EQ(text.ends_with(':'), !sentence);
    }
  }
}

TEST(DialogTemplates, TheTableHoldsTheFourTemplates) {
  ASSERT_EQ(DialogTemplates().size(), 4u);
  const DialogTemplate* page = FindDialogTemplate(IDD_CADRELLE_PAGE);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->style & WS_CHILD, WS_CHILD);
  EXPECT_EQ(page->ex_style, WS_EX_CONTROLPARENT);
  EXPECT_STREQ(page->caption, "");
  EXPECT_EQ(FindDialogTemplate(IDD_APPEARANCE)->controls.size(), 16u);
  EXPECT_STREQ(FindDialogTemplate(IDD_TEMPLATES)->face, "MS Shell Dlg");
  EXPECT_EQ(FindDialogTemplate(999), nullptr);
}

}  // namespace
}  // namespace vantry::resources
