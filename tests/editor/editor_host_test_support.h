// editor_host_test_support.h: what the tests of the reading-pane wrapper and
// the inspector hook share: an Outlook host whose new explorers and
// inspectors get a wrapper and a hook as the add-in gives them, settings
// with a colour of their own for each level, and the colours and text an
// editor shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/explorer_wrapper.h"
#include "editor/inspector_hook.h"
#include "platform/com/com_bstr.h"
#include "platform/outlook/outlook_test_support.h"
#include "platform/richedit/tom.h"
#include "settings/quote_settings.h"

namespace vantry::editor::testing {

inline constexpr COLORREF kPlainColour = RGB(10, 20, 30);
inline constexpr COLORREF kLevel1Colour = RGB(0, 0, 200);
inline constexpr COLORREF kLevel2Colour = RGB(0, 150, 0);

// A window's messages as they reach the procedure that was the window's
// when the spy was installed: a subclass put over the spy sees them first.
// A message given an answer in `answers` stops at the spy with that answer.
// Once the spy is gone its window's messages pass through until the window
// is destroyed.
class MessageSpy {
 public:
  struct Seen {
    UINT message;
    WPARAM wParam;
  };

  void Install(HWND window) {
    Windows()[window] = {this, reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                                   window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)))};
    window_ = window;
  }
  ~MessageSpy() {
    auto found = Windows().find(window_);
    if (found != Windows().end() && found->second.spy == this) found->second.spy = nullptr;
  }

  [[nodiscard]] std::size_t Count(UINT message) const {
    std::size_t n = 0;
    for (const Seen& seen : seen_) n += seen.message == message ? 1 : 0;
    return n;
  }
  [[nodiscard]] const std::vector<Seen>& seen() const { return seen_; }
  std::vector<std::pair<UINT, LRESULT>> answers;

 private:
  struct Spied {
    MessageSpy* spy;
    WNDPROC previous;
  };
  static std::map<HWND, Spied>& Windows() {
    static std::map<HWND, Spied> windows;
    return windows;
  }
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = Windows().find(hwnd);
    if (found == Windows().end()) return DefWindowProcA(hwnd, message, wParam, lParam);
    const Spied spied = found->second;
    if (message == WM_NCDESTROY) Windows().erase(found);
    if (spied.spy != nullptr) {
      spied.spy->seen_.push_back({message, wParam});
      for (const auto& [answered, answer] : spied.spy->answers) {
        if (answered == message) return answer;
      }
    }
    return CallWindowProcA(spied.previous, hwnd, message, wParam, lParam);
  }

  HWND window_ = nullptr;
  std::vector<Seen> seen_;
};

class EditorHostTest : public outlook::testing::HostTest {
 protected:
  explicit EditorHostTest(outlook::HostOptions options = {})
      : HostTest(std::move(options)), settings_(std::make_shared<settings::QuoteSettings>()) {
    settings_->Style("Non-quoted text").ForeColor = kPlainColour;
    settings_->Style("Quoting Level1").ForeColor = kLevel1Colour;
    settings_->Style("Quoting Level2").ForeColor = kLevel2Colour;
  }

  // From now on every new explorer gets a wrapper and every new inspector
  // AttachInspector, as the add-in does; the results are kept.
  void AttachToNewWindows() {
    ComPtr<_Explorers> explorers;
    ASSERT_EQ(host_.app().get_Explorers(explorers.GetAddressOf()), S_OK);
    Listen(explorers.Get(), DIID_ExplorersEvents, "explorers", &events_)->on_event =
        [this](DISPID, DISPPARAMS* params) {
          ComPtr<_Explorer> explorer;
          params->rgvarg[0].pdispVal->QueryInterface(
              UuidOf<_Explorer>(), reinterpret_cast<void**>(explorer.GetAddressOf()));
          if (before_explorer) before_explorer(static_cast<outlook::Explorer*>(explorer.Get()));
          attached_.push_back(AttachExplorer(explorer.Get(), settings_));
        };
    ComPtr<_Inspectors> inspectors;
    ASSERT_EQ(host_.app().get_Inspectors(inspectors.GetAddressOf()), S_OK);
    Listen(inspectors.Get(), DIID_InspectorsEvents, "inspectors", &events_)->on_event =
        [this](DISPID, DISPPARAMS* params) {
          ComPtr<_Inspector> inspector;
          params->rgvarg[0].pdispVal->QueryInterface(
              UuidOf<_Inspector>(), reinterpret_cast<void**>(inspector.GetAddressOf()));
          if (before_inspector) before_inspector(static_cast<outlook::Inspector*>(inspector.Get()));
          attached_.push_back(AttachInspector(inspector.Get(), settings_));
        };
  }

  // The colour of the character at `position`.
  static COLORREF ColourAt(HWND editor, LONG position) {
    ComPtr<IRichEditOle> ole;
    SendMessageA(editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
    ComPtr<ITextDocument> document;
    EXPECT_EQ(ole.As(&document), S_OK);
    ComPtr<ITextRange> range;
    ComPtr<ITextFont> font;
    LONG colour = -1;
    if (document && SUCCEEDED(document->Range(position, position + 1, range.GetAddressOf())) &&
        SUCCEEDED(range->GetFont(font.GetAddressOf()))) {
      font->GetForeColor(&colour);
    }
    return static_cast<COLORREF>(colour);
  }

  // The colour of every paragraph's first character, in order.
  static std::vector<COLORREF> ParagraphColours(HWND editor) {
    const std::u16string text = outlook::EditorText(editor);
    std::vector<COLORREF> colours;
    LONG position = 0;  // in the editor, paragraphs end with one CR
    std::size_t at = 0;
    for (;;) {
      colours.push_back(ColourAt(editor, position));
      const std::size_t end = text.find(u"\r\n", at);
      if (end == std::u16string::npos) break;
      position += static_cast<LONG>(end - at) + 1;
      at = end + 2;
    }
    return colours;
  }

  static CHARRANGE SelectionOf(HWND editor) {
    CHARRANGE range{-1, -1};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
  }

  // Called with each new window before it gets its wrapper or hook.
  std::function<void(outlook::Explorer*)> before_explorer;
  std::function<void(outlook::Inspector*)> before_inspector;
  std::shared_ptr<settings::QuoteSettings> settings_;
  std::vector<HRESULT> attached_;
  std::vector<std::string> events_;
};

}  // namespace vantry::editor::testing
