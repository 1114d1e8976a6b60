#include "editor/word_inspector_hook.h"

#include <utility>

#include "editor/body_format.h"
#include "module/late_bound.h"
#include "editor/sniff_body_format.h"
#include "editor/word_colouring.h"
#include "module/late_bound.h"
#include "platform/com/com_bstr.h"
#include "platform/com/hresult_error.h"
#include "platform/window/message_queue.h"
#include "platform/window/timer.h"
#include "platform/window/window.h"

namespace vantry::editor {

using module::BoolArgument;
using module::ItemLong;
using module::LateCall;
using module::LateHas;
using module::LateLong;
using module::LateObject;
using module::LatePut;
using module::LateText;
using module::LongArgument;
using module::StringArgument;

namespace {

// Word's WdProtectionType for an unprotected document.
constexpr LONG kWordNoProtection = -1;
// The name the user's step gets back in the undo list; almost always it is
// typing.
constexpr char16_t kUndoStepName[] = u"Typing";

// A position of the text before `edit` where it stands after it.
LONG Moved(LONG position, const WordTextEdit& edit) {
  if (position <= edit.start) return position;
  if (position >= edit.start + edit.removed) return position + edit.inserted - edit.removed;
  return edit.start + std::min(position - edit.start, edit.inserted);
}

// A custom undo record, ended on every path.
class CustomRecord {
 public:
  explicit CustomRecord(IDispatch* record) : record_(record) {
    ComBstr name(kUndoStepName);
    LateCall(record_, u"StartCustomRecord", {StringArgument(name.Get())});
  }
  ~CustomRecord() {
    SilentBoundary([&] { LateCall(record_, u"EndCustomRecord"); });
  }
  CustomRecord(const CustomRecord&) = delete;
  CustomRecord& operator=(const CustomRecord&) = delete;

 private:
  IDispatch* record_;
};

std::u16string StoryText(IDispatch* document) {
  const ComPtr<IDispatch> content = LateObject(document, u"Content");
  if (!content) throw HResultError(E_POINTER);
  return LateText(content.Get(), u"Text");
}

}  // namespace

HRESULT AttachWordInspector(_Inspector* inspector,
                            std::shared_ptr<settings::QuoteSettings> settings) {
  if (inspector == nullptr || settings == nullptr) return E_POINTER;
  return ComBoundary([&]() -> HRESULT {
    ComPtr<IDispatch> item;
    ThrowIfFailed(inspector->get_CurrentItem(item.GetAddressOf()));
    if (!item) return S_FALSE;
    const LONG item_class = ItemLong(item.Get(), DISPID_Item_Class);
    if (item_class != olMail && item_class != olPost) return S_FALSE;
    ComVariant format;
    V_VT(format.Get()) = VT_I4;
    V_I4(format.Get()) = static_cast<LONG>(BodyFormat::Plain);
    SniffBodyFormat(item.Get(), format.Get());
    if (format.vt() != VT_I4 || V_I4(format.Get()) != static_cast<LONG>(BodyFormat::Plain)) {
      return S_FALSE;
    }
    HWND frame = nullptr;
    if (SUCCEEDED(module::FrameWindowOf(inspector, &frame)) && module::IsSubclassed(frame)) {
      return S_FALSE;
    }
    return module::AttachNew<WordInspectorHook>(inspector, std::move(settings));
  });
}

WordInspectorHook::WordInspectorHook(_Inspector* inspector,
                                     std::shared_ptr<settings::QuoteSettings> settings)
    : inspector_(inspector), settings_(std::move(settings)) {}

WordInspectorHook::~WordInspectorHook() = default;

HRESULT WordInspectorHook::Attach() {
  const HRESULT hr = Connect(inspector_.Get());
  if (FAILED(hr)) {
    inspector_.Reset();
    return hr;
  }
  Own(inspector_.Get());
  Start();
  return S_OK;
}

void WordInspectorHook::Start() {
  if (frame_.hwnd() != nullptr) return;
  HWND frame = nullptr;
  // Without a window yet, the inspector's Activate starts the hook.
  if (FAILED(module::FrameWindowOf(inspector_.Get(), &frame)) || !frame_.Attach(frame)) return;
  SetTimer(frame, TimerId(), kWordRecolourIntervalMs, nullptr);
  // The first colouring as soon as the message loop runs.
  PostMessageA(frame, WM_TIMER, TimerId(), 0);
}

void WordInspectorHook::OnEvent(DISPID id) {
  if (id == DISPID_InspectorEvents_Activate) {
    Start();
  } else if (id == DISPID_InspectorEvents_Close) {
    Detach();
  }
}

LRESULT WordInspectorHook::OnWindowMessage(module::WindowSubclass& from, HWND hwnd, UINT message,
                                           WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER || wParam != TimerId()) {
    return from.CallPrevious(hwnd, message, wParam, lParam);
  }
  ComPtr<WordInspectorHook> keep(this);
  Recolour();
  return 0;
}

HRESULT WordInspectorHook::Recolour() {
  HWND frame = frame_.hwnd();
  if (recolouring_ || !inspector_ || frame == nullptr || !IsWindowVisible(frame)) return S_FALSE;
  ComPtr<WordInspectorHook> keep(this);
  recolouring_ = true;
  bool coloured = false;
  const HRESULT hr = ComBoundary([&] {
    const ComPtr<IDispatch> document = LateObject(inspector_.Get(), u"WordEditor");
    if (document) coloured = RecolourDocument(document.Get());
  });
  recolouring_ = false;
  return FAILED(hr) ? hr : coloured ? S_OK : S_FALSE;
}

bool WordInspectorHook::RecolourDocument(IDispatch* document) {
  const std::u16string story = StoryText(document);
  if (coloured_ && story == last_text_) return false;
  const bool first = !coloured_;
  // Whatever happens below, this text has had its turn.
  last_text_ = story;
  coloured_ = true;
  const WordColourPlan plan = PlanWordColouring(story, *settings_);
  if (plan.text == story && !WordFontsDiffer(document, plan, *settings_)) return false;

  const ComPtr<IDispatch> word = LateObject(document, u"Application");
  const ComPtr<IDispatch> record =
      word && LateHas(word.Get(), u"UndoRecord") ? LateObject(word.Get(), u"UndoRecord") : nullptr;
  const LONG protection = LateLong(document, u"ProtectionType");
  // After an edit the colouring must ride on the user's step: without a
  // custom record (Word 2007), or in a protected document, it waits.
  if (!first && (!record || protection != kWordNoProtection)) return false;

  const bool saved = LateLong(document, u"Saved") != 0;
  const ComPtr<IDispatch> selection =
      LateObject(LateObject(document, u"ActiveWindow").Get(), u"Selection");
  if (!selection) throw HResultError(E_POINTER);
  const LONG selection_start = LateLong(selection.Get(), u"Start");
  const LONG selection_end = LateLong(selection.Get(), u"End");
  if (protection != kWordNoProtection) LateCall(document, u"Unprotect");

  bool done_by_undo = false;
  if (!first) {
    ComVariant undone;
    LateCall(document, u"Undo", {LongArgument(1)}, undone.Get());
    done_by_undo = undone.vt() == VT_BOOL && V_BOOL(undone.Get()) != VARIANT_FALSE;
  }
  if (done_by_undo) {
    // The user's step and the colouring, done again as one step.
    const std::u16string before = StoryText(document);
    const CustomRecord one_step(record.Get());
    ApplyWordText(document, before, plan.text);
    ApplyWordFonts(document, plan, *settings_);
  } else {
    ApplyWordText(document, story, plan.text);
    ApplyWordFonts(document, plan, *settings_);
    // At the first colouring, and when nothing could be undone (the undo
    // list was empty), nothing of the user's is lost.
    LateCall(document, u"UndoClear");
  }
  // The selection where the user left it: the text went from `story` to the
  // plan's.
  const WordTextEdit moved = TextDifference(story, plan.text).value_or(WordTextEdit{});
  LateCall(selection.Get(), u"SetRange",
           {LongArgument(Moved(selection_start, moved)),
            LongArgument(Moved(selection_end, moved))});
  if (protection != kWordNoProtection) LateCall(document, u"Protect", {LongArgument(protection)});
  if (saved) LatePut(document, u"Saved", BoolArgument(true));
  last_text_ = StoryText(document);
  return true;
}

void WordInspectorHook::Detach() {
  if (!owned()) return;
  if (HWND frame = frame_.hwnd()) KillTimer(frame, TimerId());
  frame_.Detach();
  Disconnect(inspector_.Get());
  inspector_.Reset();
  Disown();
}

}  // namespace vantry::editor
