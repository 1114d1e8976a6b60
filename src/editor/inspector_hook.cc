#include "editor/inspector_hook.h"

#include <utility>

#include "editor/find_body_editor.h"
#include "editor/word_inspector_hook.h"
#include "platform/com/hresult_error.h"
#include "platform/richedit/richedit.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::editor {

HRESULT AttachInspector(_Inspector* inspector, std::shared_ptr<settings::QuoteSettings> settings) {
  if (inspector == nullptr || settings == nullptr) return E_POINTER;
  OlEditorType editor_type = olEditorWord;
  const HRESULT hr = inspector->get_EditorType(&editor_type);
  if (FAILED(hr)) return hr;
  // Outlook 2007 and later edit every message in Word.
  if (editor_type == olEditorWord &&
      settings->OutlookVersion.Major >= kFirstWordEditorVersion) {
    return AttachWordInspector(inspector, std::move(settings));
  }
  if (editor_type != olEditorText) return S_FALSE;
  return module::AttachNew<InspectorHook>(inspector, std::move(settings));
}

// The inspector and the settings kept.
InspectorHook::InspectorHook(_Inspector* inspector,
                             std::shared_ptr<settings::QuoteSettings> settings)
    : inspector_(inspector), settings_(std::move(settings)) {}

InspectorHook::~InspectorHook() = default;

HRESULT InspectorHook::Attach() {
  // The events first.
  HRESULT hr = Connect(inspector_.Get());
  if (FAILED(hr)) {
    inspector_.Reset();
    return hr;
  }
  // The inspector's window.
  HWND frame = nullptr;
  hr = module::FrameWindowOf(inspector_.Get(), &frame);
  if (FAILED(hr)) {
    Disconnect(inspector_.Get());
    inspector_.Reset();
    return hr;
  }
  // The editor (map 1), then its parent (map 0). Without an editor
  // the hook stays inert until Close. An editor that has a hook already
  // gets no second one: two hooks would restore each other's procedures.
  if (HWND editor = FindBodyEditor(frame)) {
    if (module::IsSubclassed(editor)) {
      Disconnect(inspector_.Get());
      inspector_.Reset();
      return S_FALSE;
    }
    editor_.Attach(editor);
    parent_.Attach(GetParent(editor));
    PrepareEditor(editor);
  }
  Own(inspector_.Get());
  return S_OK;
}

void InspectorHook::PrepareEditor(HWND editor) {
  // No undo step from before the hook (read-only state and modified
  // flag stay as they are).
  SendMessageA(editor, EM_EMPTYUNDOBUFFER, 0, 0);
  // The first recolouring, once the message loop runs.
  PostMessageA(GetParent(editor), WM_COMMAND, MAKEWPARAM(kBodyEditorId, EN_CHANGE),
               reinterpret_cast<LPARAM>(editor));
  // Every change reported, unless the editor is read-only.
  if ((static_cast<DWORD>(GetWindowLongPtrA(editor, GWL_STYLE)) & ES_READONLY) == 0) {
    const LRESULT mask = SendMessageA(editor, EM_GETEVENTMASK, 0, 0);
    SendMessageA(editor, EM_SETEVENTMASK, 0, mask | ENM_CHANGE);
  }
}

void InspectorHook::OnEvent(DISPID id) {
  if (id == DISPID_InspectorEvents_Close) Detach();
}

LRESULT InspectorHook::OnWindowMessage(module::WindowSubclass& from, HWND hwnd, UINT message,
                                       WPARAM wParam, LPARAM lParam) {
  ComPtr<InspectorHook> keep(this);
  if (from.map() == kParentMap) {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == kBodyEditorId &&
        !recolouring_) {
      SilentBoundary([&] { RecolourInspector(); });  // its failures are not reported
    }
    return from.CallPrevious(hwnd, message, wParam, lParam);
  }
  if (!recolouring_ && EndsTypingRun(message, wParam)) typing_run_open_ = false;
  bool* seen = message == WM_UNDO || message == EM_UNDO ? &undo_seen_
               : message == EM_REDO                     ? &redo_seen_
                                                        : nullptr;
  if (seen == nullptr) return from.CallPrevious(hwnd, message, wParam, lParam);
  // Set before the editor acts: its EN_CHANGE runs the recolouring that
  // reads the flag.
  *seen = true;
  const LRESULT done = from.CallPrevious(hwnd, message, wParam, lParam);
  // A request the editor refused changed nothing and started no
  // recolouring; its flag would mislead the next one.
  if (done == 0) *seen = false;
  return done;
}

bool InspectorHook::EndsTypingRun(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_KILLFOCUS:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case EM_SETSEL:
    case EM_EXSETSEL:
    case EM_STOPGROUPTYPING:
      return true;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void InspectorHook::Detach() {
  if (!owned()) return;
  editor_.Detach();
  parent_.Detach();
  Disconnect(inspector_.Get());
  inspector_.Reset();
  Disown();
}

}  // namespace vantry::editor
