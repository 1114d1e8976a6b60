#include "platform/richedit/rich_edit_control.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/base/libloaderapi.h"
#include "platform/com/hresult_error.h"
#include "platform/richedit/keystrokes.h"
#include "platform/richedit/rich_edit_core.h"
#include "platform/richedit/rich_edit_paint.h"
#include "platform/richedit/rtf_reader.h"
#include "platform/richedit/tom.h"
#include "platform/text/string_convert.h"
#include "platform/window/focus.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "platform/window/window_proc.h"

namespace vantry::richedit {

namespace {

constexpr int kStateOffset = 0;
constexpr int kMaxZoomRatio = 64;

struct ControlState {
  std::shared_ptr<RichEditCore> core;
};

// UTF-16 RTF as the bytes RTF is made of: other characters become \uN.
std::string RtfBytes(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += "\\u" + std::to_string(static_cast<SHORT>(c)) + "?";
    }
  }
  return out;
}

bool StartsAsRtf(std::u16string_view text) {
  return text.substr(0, 5) == u"{\\rtf" || text.substr(0, 6) == u"{\\urtf";
}

// Keeps the first line of content, for a single-line control.
void KeepFirstLine(RichText& content) {
  std::size_t mark = content.text.find(kParagraphMark);
  if (mark == std::u16string::npos) return;
  RichText cut;
  std::size_t at = 0;
  for (const RichRun& run : content.runs) {
    if (at >= mark) break;
    std::size_t n = std::min(static_cast<std::size_t>(run.length), mark - at);
    cut.Append(std::u16string_view(content.text).substr(at, n), run.format);
    at += static_cast<std::size_t>(run.length);
  }
  content = std::move(cut);
}

LRESULT SetTextEx(RichEditCore& core, const SETTEXTEX* settings, LPARAM lParam) {
  DWORD flags = settings != nullptr ? settings->flags : ST_DEFAULT;
  UINT codepage = settings != nullptr ? settings->codepage : 0;
  bool selection = (flags & ST_SELECTION) != 0;
  Anchor target = core.selection();
  CharFormat base =
      selection ? core.InsertionFormat(target.start, target.end) : DefaultCharFormat();

  RichText content;
  bool rtf = false;
  if (codepage == CP_UNICODE) {
    auto* wide = reinterpret_cast<const char16_t*>(lParam);
    std::u16string_view text = wide != nullptr ? std::u16string_view(wide) : std::u16string_view();
    rtf = StartsAsRtf(text);
    if (rtf) {
      content = ReadRtf(RtfBytes(text), base);
    } else {
      content.Append(ToParagraphMarks(text), base);
    }
  } else {
    auto* bytes = reinterpret_cast<const char*>(lParam);
    std::string_view text = bytes != nullptr ? std::string_view(bytes) : std::string_view();
    rtf = IsRtf(text);
    if (rtf) {
      content = ReadRtf(text, base);
    } else {
      content.Append(ToParagraphMarks(text::AnsiToUtf16(text)), base);
    }
  }
  if (!core.multiline()) KeepFirstLine(content);

  bool keep_undo = (flags & ST_KEEPUNDO) != 0;
  LONG length = core.story().length();
  if (!selection) {
    // Plain text goes in front of the final CR; RTF may bring its own.
    core.Replace(0, rtf ? length : length - 1, content,
                 keep_undo ? RichEditCore::UndoMode::kStep : RichEditCore::UndoMode::kForget);
    core.selection() = Anchor{0, 0};
    return 1;
  }
  auto [start, end] = core.Replace(target.start, std::min(target.end, length - 1), content,
                                   RichEditCore::UndoMode::kStep);
  if (!keep_undo) core.undo().Clear();
  core.selection() = Anchor{end, end};
  return end - start;
}

std::u16string MessageText(RichEditCore& core, bool selection, bool crlf) {
  LONG text_end = core.story().length() - 1;
  Anchor range = selection ? core.selection() : Anchor{0, text_end};
  std::u16string text = core.story().Text(range.start, std::min(range.end, text_end));
  if (!crlf) return text;
  std::u16string out;
  out.reserve(text.size() + core.story().paragraph_count());
  // Each paragraph goes out in one piece, its mark followed by LF.
  std::u16string_view rest = text;
  for (std::size_t mark; (mark = rest.find(kParagraphMark)) != std::u16string_view::npos;) {
    out.append(rest.substr(0, mark + 1));
    out += u'\n';
    rest.remove_prefix(mark + 1);
  }
  out.append(rest);
  return out;
}

LONG TextLength(RichEditCore& core, bool crlf) {
  LONG length = core.story().length() - 1;
  if (crlf) length += static_cast<LONG>(core.story().paragraph_count()) - 1;
  return length;
}

LRESULT GetTextEx(RichEditCore& core, const GETTEXTEX* settings, LPARAM lParam) {
  if (settings == nullptr || lParam == 0 || settings->cb == 0) return 0;
  std::u16string text = MessageText(core, (settings->flags & GT_SELECTION) != 0,
                                    (settings->flags & GT_USECRLF) != 0);
  if (settings->codepage == CP_UNICODE) {
    std::size_t room = settings->cb / sizeof(char16_t);
    if (room == 0) return 0;
    std::size_t n = std::min(text.size(), room - 1);
    auto* out = reinterpret_cast<char16_t*>(lParam);
    std::memcpy(out, text.data(), n * sizeof(char16_t));
    out[n] = 0;
    return static_cast<LRESULT>(n);
  }
  char fallback = settings->lpDefaultChar != nullptr ? *settings->lpDefaultChar : '?';
  bool lossy = false;
  std::string ansi = text::Utf16ToAnsi(text, &lossy, fallback);
  if (settings->lpUsedDefChar != nullptr) *settings->lpUsedDefChar = lossy ? TRUE : FALSE;
  std::size_t n = std::min(ansi.size(), static_cast<std::size_t>(settings->cb) - 1);
  auto* out = reinterpret_cast<char*>(lParam);
  std::memcpy(out, ansi.data(), n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT GetText(RichEditCore& core, WPARAM size, LPARAM lParam) {
  if (size == 0 || lParam == 0) return 0;
  std::string ansi = text::Utf16ToAnsi(MessageText(core, false, true));
  std::size_t n = std::min(ansi.size(), static_cast<std::size_t>(size) - 1);
  auto* out = reinterpret_cast<char*>(lParam);
  std::memcpy(out, ansi.data(), n);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

LRESULT SetZoom(RichEditCore& core, WPARAM numerator, LPARAM denominator) {
  auto num = static_cast<long long>(numerator);
  auto den = static_cast<long long>(denominator);
  bool off = num == 0 && den == 0;
  bool valid = num > 0 && den > 0 && num < den * kMaxZoomRatio && den < num * kMaxZoomRatio;
  if (!off && !valid) return FALSE;
  core.zoom_numerator = static_cast<int>(num);
  core.zoom_denominator = static_cast<int>(den);
  return TRUE;
}

LRESULT ExSetSel(RichEditCore& core, const CHARRANGE* range) {
  if (range == nullptr) return 0;
  LONG text_end = core.story().length() - 1;
  Anchor& selection = core.selection();
  if (range->cpMin < 0) {
    selection.start = selection.end;
  } else {
    LONG end = range->cpMax < 0 ? text_end : range->cpMax;
    selection.start = std::clamp<LONG>(std::min(range->cpMin, end), 0, text_end);
    selection.end = std::clamp<LONG>(std::max(range->cpMin, end), 0, text_end);
  }
  core.undo().EndTypingRun();
  return selection.end;
}

LRESULT Handle(const std::shared_ptr<RichEditCore>& shared, HWND hwnd, UINT message,
               WPARAM wParam, LPARAM lParam) {
  RichEditCore& core = *shared;
  switch (message) {
    case WM_SETTEXT: {
      SETTEXTEX settings{ST_DEFAULT, 0};
      SetTextEx(core, &settings, lParam);
      return TRUE;
    }
    case EM_SETTEXTEX:
      return SetTextEx(core, reinterpret_cast<const SETTEXTEX*>(wParam), lParam);
    case WM_GETTEXT:
      return GetText(core, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return TextLength(core, true);
    case EM_GETTEXTEX:
      return GetTextEx(core, reinterpret_cast<const GETTEXTEX*>(wParam), lParam);
    case EM_GETTEXTLENGTHEX: {
      auto* settings = reinterpret_cast<const GETTEXTLENGTHEX*>(wParam);
      return TextLength(core, settings != nullptr && (settings->flags & GTL_USECRLF) != 0);
    }
    case EM_GETMODIFY:
      return core.modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      core.modified = wParam != 0;
      return 0;
    case EM_SETREADONLY: {
      auto style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
      style = wParam != 0 ? (style | ES_READONLY) : (style & ~ES_READONLY);
      SetWindowLongPtrA(hwnd, GWL_STYLE, static_cast<LONG_PTR>(static_cast<LONG>(style)));
      return TRUE;
    }
    case EM_GETEVENTMASK:
      return static_cast<LRESULT>(core.event_mask);
    case EM_SETEVENTMASK: {
      DWORD old = core.event_mask;
      core.event_mask = static_cast<DWORD>(lParam);
      return static_cast<LRESULT>(old);
    }
    case EM_GETZOOM:
      if (wParam == 0 || lParam == 0) return FALSE;
      *reinterpret_cast<int*>(wParam) = core.zoom_numerator;
      *reinterpret_cast<int*>(lParam) = core.zoom_denominator;
      return TRUE;
    case EM_SETZOOM:
      return SetZoom(core, wParam, lParam);
    case EM_EXGETSEL: {
      auto* range = reinterpret_cast<CHARRANGE*>(lParam);
      if (range == nullptr) return 0;
      LONG text_end = core.story().length() - 1;
      range->cpMin = std::min(core.selection().start, text_end);
      range->cpMax = std::min(core.selection().end, text_end);
      return 0;
    }
    case EM_EXSETSEL:
      return ExSetSel(core, reinterpret_cast<const CHARRANGE*>(lParam));
    case EM_GETOLEINTERFACE: {
      auto** out = reinterpret_cast<IRichEditOle**>(lParam);
      if (out == nullptr) return FALSE;
      *out = core.OleInterface(shared);
      return *out != nullptr ? TRUE : FALSE;
    }
    case WM_UNDO:
    case EM_UNDO:
      return core.Undo() ? TRUE : FALSE;
    case EM_REDO:
      return core.Redo() ? TRUE : FALSE;
    case EM_CANUNDO:
      return core.undo().CanUndo() ? TRUE : FALSE;
    case EM_CANREDO:
      return core.undo().CanRedo() ? TRUE : FALSE;
    case EM_GETUNDONAME:
      return core.undo().UndoName();
    case EM_GETREDONAME:
      return core.undo().RedoName();
    case EM_STOPGROUPTYPING:
      core.undo().EndTypingRun();
      return 0;
    case EM_EMPTYUNDOBUFFER:
      core.undo().Clear();
      return 0;
    case WM_CHAR:
      HandleCharacter(core, wParam);
      return 0;
    case WM_KEYDOWN:
      if (HandleKeyDown(core, wParam)) return 0;
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_GETDLGCODE:
      return RichEditDialogCode(hwnd, reinterpret_cast<const MSG*>(lParam));
    case WM_LBUTTONDOWN:
      // A click moves the selection, which ends the typing run.
      core.undo().EndTypingRun();
      SetFocus(hwnd);
      return 0;
    case WM_KILLFOCUS:
      core.undo().EndTypingRun();
      return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_PAINT:
      PaintRichEdit(hwnd, core);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

ControlState* StateOf(HWND hwnd) {
  return reinterpret_cast<ControlState*>(GetWindowLongPtrA(hwnd, kStateOffset));
}

LRESULT RichEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    if (message == WM_NCCREATE) {
      auto state = std::make_unique<ControlState>();
      state->core = std::make_shared<RichEditCore>(hwnd);
      SetWindowLongPtrA(hwnd, kStateOffset, reinterpret_cast<LONG_PTR>(state.get()));
      std::shared_ptr<RichEditCore> core = state->core;
      state.release();
      auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      if (create != nullptr && create->lpszName != nullptr && create->lpszName[0] != '\0') {
        SETTEXTEX settings{ST_DEFAULT, 0};
        SetTextEx(*core, &settings, reinterpret_cast<LPARAM>(create->lpszName));
      }
      return TRUE;
    }
    ControlState* state = StateOf(hwnd);
    if (state == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
      state->core->Detach();
      SetWindowLongPtrA(hwnd, kStateOffset, 0);
      delete state;
      return 0;
    }
    // Held for the call: a parent may destroy the control while it handles
    // a notification sent from here.
    std::shared_ptr<RichEditCore> core = state->core;
    return Handle(core, hwnd, message, wParam, lParam);
  } catch (const HResultError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace

}  // namespace vantry::richedit

namespace {

constexpr char kRichEditLibrary[] = "riched20.dll";
// The handle LoadLibraryA gives for it: no module is loaded, the class lives
// in this layer.
const HMODULE kRichEditModule = reinterpret_cast<HMODULE>(static_cast<UINT_PTR>(0x20000));

bool SameFileName(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (fileName != nullptr && SameFileName(kRichEditLibrary, fileName) &&
      vantry::richedit::RegisterRichEditClass()) {
    return kRichEditModule;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) { return module == kRichEditModule ? TRUE : FALSE; }

namespace vantry::richedit {

bool RegisterRichEditClass() {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(nullptr, RICHEDIT_CLASSA, &existing)) return true;
  WNDCLASSA wc{};
  wc.lpfnWndProc = RichEditProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpszClassName = RICHEDIT_CLASSA;
  return RegisterClassA(&wc) != 0;
}

}  // namespace vantry::richedit
