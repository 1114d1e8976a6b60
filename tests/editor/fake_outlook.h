// fake_outlook.h: an Outlook explorer and inspector as small COM objects
// over windows of the system, so that the wrapper and the hook are tested
// the same way in both builds: against our platform here, against Windows
// (Wine) in the Windows build, where the Outlook host does not exist.
//
// Each window object answers its Outlook interface, IOleWindow (its frame)
// and IConnectionPointContainer (its events), and owns a frame window with
// a pane holding a "RichEdit20A" of ID 8224, as Outlook's windows hold
// their body editor. Items answer Class and EntryID; they have no MAPI
// object, so their bodies count as plain text. PumpFor runs the message
// loop: on our virtual clock here, for real time on Windows.
//
//   FakeWindowTest test fixture:
//   ComPtr<FakeExplorer> explorer = MakeComObject<FakeExplorer>();
//   AttachExplorer(explorer.Get(), settings);
//   explorer->Select({MakeComObject<FakeItem>(olMail, u"ID1")});
//   PumpFor(600);
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/com/com_bstr.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/ole_window.h"
#include "platform/com/typeless_dispatch.h"
#include "platform/outlook/msoutl.h"
#include "platform/richedit/richedit.h"
#include "platform/richedit/richedit_test_support.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"
#include "support/outlook_stubs.h"
#if !defined(_WIN32)
#include "platform/window/timer.h"
#endif

namespace vantry::editor::testing {

inline void PumpFor(DWORD milliseconds) {
#if defined(_WIN32)
  const DWORD start = GetTickCount();
  MSG message;
  for (;;) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (GetTickCount() - start >= milliseconds) break;
    Sleep(5);
  }
#else
  window::RunMessageLoopFor(milliseconds);
#endif
}

class FakeItem final : public TypelessDispatch<ComObject<IDispatch>> {
 public:
  FakeItem(LONG item_class, std::u16string entry_id)
      : item_class_(item_class), entry_id_(std::move(entry_id)) {}

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*,
                                   VARIANT* result, EXCEPINFO*, UINT*) override {
    if ((flags & DISPATCH_PROPERTYGET) == 0 || result == nullptr) return DISP_E_MEMBERNOTFOUND;
    VariantInit(result);
    if (id == DISPID_Item_Class) {
      V_VT(result) = VT_I4;
      V_I4(result) = item_class_;
      return S_OK;
    }
    if (id == DISPID_Item_EntryID) {
      V_VT(result) = VT_BSTR;
      V_BSTR(result) = ComBstr(entry_id_).Detach();
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

 private:
  LONG item_class_;
  std::u16string entry_id_;
};

class FakeSelection final
    : public vantry::testing::TypedObject<vantry::testing::StubSelection> {
 public:
  explicit FakeSelection(std::vector<ComPtr<FakeItem>> items) : items_(std::move(items)) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* Count) override {
    *Count = static_cast<LONG>(items_.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT Index, IDispatch** Item) override {
    *Item = nullptr;
    if (V_VT(&Index) != VT_I4 || V_I4(&Index) < 1 ||
        static_cast<std::size_t>(V_I4(&Index)) > items_.size()) {
      return E_INVALIDARG;
    }
    *Item = items_[static_cast<std::size_t>(V_I4(&Index)) - 1].Get();
    (*Item)->AddRef();
    return S_OK;
  }

 private:
  std::vector<ComPtr<FakeItem>> items_;
};

// The frame, its pane and the body editor of a window object.
class FakeWindows {
 public:
  explicit FakeWindows(DWORD editor_style) {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = &FrameProcedure;
      wc.lpszClassName = "VantryFakeFrame";
      return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    frame = CreateWindowExA(0, "VantryFakeFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                            300, nullptr, nullptr, nullptr, nullptr);
    pane = CreateWindowExA(0, "VantryFakeFrame", "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, frame,
                           nullptr, nullptr, nullptr);
    editor = CreateWindowExA(0, RICHEDIT_CLASSA, "", WS_CHILD | WS_VISIBLE | editor_style, 0, 0,
                             400, 300, pane, reinterpret_cast<HMENU>(static_cast<INT_PTR>(8224)),
                             nullptr, nullptr);
    EXPECT_NE(editor, nullptr);
  }
  ~FakeWindows() {
    if (IsWindow(frame)) DestroyWindow(frame);
  }
  FakeWindows(const FakeWindows&) = delete;
  FakeWindows& operator=(const FakeWindows&) = delete;

  // The WM_TIMER messages that reached the frame's own procedure.
  static std::vector<WPARAM>& FrameTimers() {
    static std::vector<WPARAM> timers;
    return timers;
  }

  HWND frame = nullptr;
  HWND pane = nullptr;
  HWND editor = nullptr;

 private:
  static LRESULT CALLBACK FrameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) FrameTimers().push_back(wParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
};

template <typename Window>
class FakeWindowObject
    : public vantry::testing::TypedObject<Window, IOleWindow, IConnectionPointContainer> {
 public:
  FakeWindowObject(REFIID events, DWORD editor_style)
      : windows_(editor_style), events_(this, events) {}

  [[nodiscard]] const FakeWindows& windows() const { return windows_; }
  [[nodiscard]] std::size_t connections() const { return events_.ConnectionCount(); }
  // Raises Close; the windows go with the object.
  void RaiseClose() { events_.InvokeEach(DISPID_ExplorerEvents_Close, nullptr); }

  HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override {
    *phwnd = windows_.frame;
    return IsWindow(windows_.frame) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override {
    *ppEnum = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override {
    return FindConnectionPointIn({&events_}, riid, ppCP);
  }

 protected:
  FakeWindows windows_;
  ConnectionPoint events_;
};

class FakeExplorer final : public FakeWindowObject<vantry::testing::StubExplorer> {
 public:
  FakeExplorer() : FakeWindowObject(DIID_ExplorerEvents, ES_MULTILINE | ES_READONLY) {}

  // Selects the items and raises SelectionChange.
  void Select(std::vector<ComPtr<FakeItem>> items) {
    selection_ = std::move(items);
    events_.InvokeEach(DISPID_ExplorerEvents_SelectionChange, nullptr);
  }

  HRESULT STDMETHODCALLTYPE get_Selection(Selection** Selection) override {
    *Selection = MakeComObject<FakeSelection>(selection_).Detach();
    return S_OK;
  }

 private:
  std::vector<ComPtr<FakeItem>> selection_;
};

class FakeInspector final : public FakeWindowObject<vantry::testing::StubInspector> {
 public:
  explicit FakeInspector(DWORD editor_style = ES_MULTILINE)
      : FakeWindowObject(DIID_InspectorEvents, editor_style) {}

  HRESULT STDMETHODCALLTYPE get_EditorType(OlEditorType* EditorType) override {
    *EditorType = olEditorText;
    return S_OK;
  }
};

}  // namespace vantry::editor::testing
