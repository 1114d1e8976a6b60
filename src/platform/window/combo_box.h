// combo_box.h: the "ComboBox" class and its drop-down list, "ComboLBox"
// (internal to src/platform/window; controls.h describes what they do).
#pragma once

#include <string>
#include <vector>

#include "platform/window/control_support.h"

namespace vantry::window::detail {

class ComboBox {
 public:
  struct Item {
    std::string text;
    ULONG_PTR data = 0;
    UINT height = 0;  // owner-drawn with variable heights only
  };

  ComboBox(HWND hwnd, const CREATESTRUCTA& create);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // What the drop-down list shows and picks.
  [[nodiscard]] const std::vector<Item>& items() const { return items_; }
  [[nodiscard]] int selection() const { return selection_; }
  [[nodiscard]] UINT ItemHeight(int index) const;
  [[nodiscard]] bool IsOwnerDrawn() const;
  void DrawItem(HDC dc, int index, RECT rect, UINT state, bool in_field);
  // A row of the list was clicked: select it, close the list and notify.
  void PickFromList(int index);

 private:
  [[nodiscard]] DWORD Style() const;
  [[nodiscard]] bool HasStrings() const;
  LRESULT Insert(int at, LPARAM lParam, bool sorted);
  void Measure(int index);
  int Find(int after, LPARAM lParam, bool exact) const;
  void Select(int index, bool notify);
  void ShowList(bool show);
  void FitField();
  void Key(BYTE key);
  void Paint();

  HWND hwnd_;
  ControlFont font_;
  std::vector<Item> items_;
  int selection_ = -1;
  UINT field_height_ = 0;  // the selection field's item height
  UINT item_height_ = 0;   // the list's item height (all but variable owner-draw)
  int dropped_height_ = 0; // the whole control's height with its list open
  HWND list_ = nullptr;    // the open drop-down list, or null
};

bool RegisterComboListClass();

}  // namespace vantry::window::detail
