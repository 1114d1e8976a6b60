// richedit_test_support.h: a fixture that makes rich edit controls (alone or
// as the child of a window that records its WM_COMMAND notifications) and
// reaches their Text Object Model. In the Windows build the control is
// riched20.dll's; MissingParagraphUnits tells a test whose walk needs what
// that control lacks (Wine's answers E_NOTIMPL) to skip.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/com/com_bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/richedit/tom.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"
#if !defined(_WIN32)
#include "platform/richedit/rich_edit_control.h"
#include "platform/window/thread_reset.h"
#endif

namespace vantry::richedit::testing {

struct Command {
  WORD id;
  WORD code;
  HWND from;
};

inline std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    Commands().push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline LPCSTR ParentClass() {
  static const bool registered = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "VantryRichEditParent";
    return RegisterClassA(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return "VantryRichEditParent";
}

inline constexpr int kEditorId = 8224;

// In a RichEditTest: skips the test, saying why, when `document`'s ranges
// cannot move by paragraphs (MissingParagraphUnits).
#define SKIP_WITHOUT_PARAGRAPH_UNITS(document)                                       \
  if (const std::string missing = MissingParagraphUnits(document); !missing.empty()) \
  GTEST_SKIP() << missing

class RichEditTest : public ::testing::Test {
 protected:
#if defined(_WIN32)
  void SetUp() override {
    Commands().clear();
    ASSERT_NE(LoadLibraryA("riched20.dll"), nullptr);
  }
  void TearDown() override {
    for (HWND window : windows_) DestroyWindow(window);
  }
#else
  void SetUp() override {
    vantry::window::ResetThreadWindowState();
    Commands().clear();
    ASSERT_TRUE(RegisterRichEditClass());
  }
  void TearDown() override { vantry::window::ResetThreadWindowState(); }
#endif

  // Empty when ranges of `document` move by paragraphs (EndOf and Move with
  // tomParagraph, as every colouring walk does); else why not, for a skip.
  static std::string MissingParagraphUnits(const ComPtr<ITextDocument>& document) {
    ComPtr<ITextRange> range;
    if (FAILED(document->Range(0, 0, range.GetAddressOf()))) return "ITextDocument::Range fails";
    LONG delta = 0;
    const HRESULT end_of = range->EndOf(tomParagraph, tomExtend, &delta);
    const HRESULT move = range->Move(tomParagraph, 1, &delta);
    if (SUCCEEDED(end_of) && SUCCEEDED(move)) return "";
    char reason[160];
    std::snprintf(reason, sizeof reason,
                  "this rich edit control lacks ITextRange::EndOf and Move by tomParagraph "
                  "(0x%08X, 0x%08X)",
                  static_cast<unsigned>(end_of), static_cast<unsigned>(move));
    return reason;
  }

  HWND MakeEditor(DWORD style = ES_MULTILINE, LPCSTR text = "") {
    return Keep(CreateWindowExA(0, RICHEDIT_CLASSA, text, style, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0,
                                nullptr, nullptr, nullptr, nullptr));
  }

  // An editor that is the child (ID kEditorId) of a window recording WM_COMMAND.
  HWND MakeChildEditor(DWORD style = ES_MULTILINE) {
    parent_ = Keep(CreateWindowExA(0, ParentClass(), "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                   nullptr, nullptr, nullptr, nullptr));
    return CreateWindowExA(0, RICHEDIT_CLASSA, "", WS_CHILD | style, 0, 0, 50, 50, parent_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditorId)), nullptr,
                           nullptr);
  }

  static ComPtr<ITextDocument> DocumentOf(HWND editor) {
    ComPtr<IRichEditOle> ole;
    EXPECT_TRUE(SendMessageA(editor, EM_GETOLEINTERFACE, 0,
                             reinterpret_cast<LPARAM>(ole.GetAddressOf())));
    ComPtr<ITextDocument> document;
    EXPECT_EQ(ole.As(&document), S_OK);
    return document;
  }

  // Replaces the text (ANSI, or RTF when it begins with {\rtf).
  static LRESULT SetText(HWND editor, const std::string& text, DWORD flags = ST_DEFAULT) {
    SETTEXTEX settings{flags, 0};
    return SendMessageA(editor, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&settings),
                        reinterpret_cast<LPARAM>(text.c_str()));
  }

  // The text as EM_GETTEXTEX gives it in UTF-16 with GT_DEFAULT.
  static std::u16string TextOf(HWND editor, DWORD flags = GT_DEFAULT) {
    std::u16string buffer(1 << 16, u'\0');
    GETTEXTEX settings{static_cast<DWORD>(buffer.size() * 2), flags, CP_UNICODE, nullptr, nullptr};
    auto n = SendMessageA(editor, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&settings),
                          reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
  }

  static ComPtr<ITextRange> RangeOf(const ComPtr<ITextDocument>& document, LONG start, LONG end) {
    ComPtr<ITextRange> range;
    EXPECT_EQ(document->Range(start, end, range.GetAddressOf()), S_OK);
    return range;
  }

  static std::u16string TextOf(const ComPtr<ITextRange>& range) {
    ComBstr text;
    EXPECT_EQ(range->GetText(text.ReleaseAndGetAddressOf()), S_OK);
    return std::u16string(text.View());
  }

  static std::pair<LONG, LONG> Positions(const ComPtr<ITextRange>& range) {
    LONG start = -1, end = -1;
    EXPECT_EQ(range->GetStart(&start), S_OK);
    EXPECT_EQ(range->GetEnd(&end), S_OK);
    return {start, end};
  }

  // Copy(pVar) of the range into a data object.
  static ComPtr<IDataObject> CopyOf(const ComPtr<ITextRange>& range) {
    IUnknown* unknown = nullptr;
    VARIANT target;
    VariantInit(&target);
    target.vt = VT_UNKNOWN | VT_BYREF;
    target.ppunkVal = &unknown;
    EXPECT_EQ(range->Copy(&target), S_OK);
    ComPtr<IDataObject> data;
    data.Attach(reinterpret_cast<IDataObject*>(unknown));
    return data;
  }

  static FORMATETC RtfFormat() {
    return FORMATETC{static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Rich Text Format")),
                     nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  }

  // The range as the "Rich Text Format" of its data object.
  static std::string RtfOf(const ComPtr<ITextRange>& range) {
    ComPtr<IDataObject> data = CopyOf(range);
    FORMATETC format = RtfFormat();
    STGMEDIUM medium{};
    EXPECT_EQ(data->GetData(&format, &medium), S_OK);
    EXPECT_EQ(medium.tymed, TYMED_HGLOBAL);
    std::string rtf(static_cast<const char*>(GlobalLock(medium.hGlobal)));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return rtf;
  }

  static int ChangeCount() {
    int n = 0;
    for (const Command& c : Commands()) n += c.code == EN_CHANGE ? 1 : 0;
    return n;
  }

  HWND parent_ = nullptr;

 private:
  // Windows made by the fixture, destroyed at the end where nothing else
  // cleans up after the test.
  HWND Keep(HWND window) {
    windows_.push_back(window);
    return window;
  }
  std::vector<HWND> windows_;
};

}  // namespace vantry::richedit::testing
