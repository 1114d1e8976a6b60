#include "platform/richedit/keystrokes.h"

#include <algorithm>
#include <string>

#include "platform/richedit/richedit.h"
#include "platform/text/string_convert.h"
#include "platform/window/keyboard.h"
#include "platform/window/window_proc.h"

namespace vantry::richedit {

namespace {

void Insert(RichEditCore& core, char16_t c) {
  Anchor selection = core.selection();
  if (selection.start != selection.end) core.undo().EndTypingRun();
  RichText content;
  content.Append(std::u16string(1, c), core.InsertionFormat(selection.start, selection.end));
  core.Replace(selection.start, selection.end, content, RichEditCore::UndoMode::kTyping);
}

void Erase(RichEditCore& core, bool backwards) {
  Anchor selection = core.selection();
  LONG text_end = core.story().length() - 1;
  if (selection.start != selection.end) {
    core.undo().EndTypingRun();
  } else if (backwards && selection.start > 0) {
    --selection.start;
  } else if (!backwards && selection.end < text_end) {
    ++selection.end;
  } else {
    return;
  }
  // Backspace belongs to the typing run; Delete is a step of its own.
  core.Replace(selection.start, std::min(selection.end, text_end), RichText(),
               backwards ? RichEditCore::UndoMode::kTyping : RichEditCore::UndoMode::kDelete);
}

void MoveCaret(RichEditCore& core, bool left) {
  Anchor& selection = core.selection();
  LONG p = left ? selection.start : selection.end;
  if (selection.start == selection.end) p += left ? -1 : 1;
  selection.start = selection.end = std::clamp<LONG>(p, 0, core.story().length() - 1);
  core.undo().EndTypingRun();
}

// Home and End: to the start or the end (before the paragraph mark) of the
// caret's paragraph, or with Ctrl of the story; with Shift the selection
// grows to there instead.
void MoveToEdge(RichEditCore& core, bool to_end, bool whole_story, bool extend) {
  Anchor& selection = core.selection();
  const TextStory& story = core.story();
  const LONG from = to_end ? selection.end : selection.start;
  LONG target = 0;
  if (whole_story) {
    target = to_end ? story.length() - 1 : 0;
  } else {
    const std::size_t paragraph = story.ParagraphAt(from);
    target = to_end ? story.ParagraphEnd(paragraph) - 1 : story.ParagraphStart(paragraph);
  }
  if (!extend) {
    selection.start = selection.end = target;
  } else if (to_end) {
    selection.end = target;
  } else {
    selection.start = target;
  }
  core.undo().EndTypingRun();
}

}  // namespace

bool HandleCharacter(RichEditCore& core, WPARAM code) {
  char16_t c = 0;
  if (code < 0x100) {
    char byte = static_cast<char>(code);
    std::u16string wide = text::AnsiToUtf16(std::string_view(&byte, 1));
    c = wide.empty() ? u'?' : wide[0];
  } else {
    c = static_cast<char16_t>(code);
  }
  if (core.read_only()) return true;
  if (c == kParagraphMark) {
    if (core.multiline()) Insert(core, c);
  } else if (c == u'\t' || (c >= 0x20 && c != 0x7F)) {
    Insert(core, c);
  }
  return true;
}

bool HandleKeyDown(RichEditCore& core, WPARAM virtualKey) {
  bool control = GetKeyState(VK_CONTROL) < 0;
  switch (virtualKey) {
    case VK_BACK:
    case VK_DELETE:
      if (!core.read_only()) Erase(core, virtualKey == VK_BACK);
      return true;
    case VK_LEFT:
    case VK_RIGHT:
      MoveCaret(core, virtualKey == VK_LEFT);
      return true;
    case VK_HOME:
    case VK_END:
      MoveToEdge(core, virtualKey == VK_END, control, GetKeyState(VK_SHIFT) < 0);
      return true;
    case 'A':
      if (!control) return false;
      core.selection().start = 0;
      core.selection().end = core.story().length() - 1;
      core.undo().EndTypingRun();
      return true;
    case 'Z':
    case 'Y':
      if (!control || !core.alive()) return false;
      SendMessageA(core.hwnd(), virtualKey == 'Z' ? WM_UNDO : EM_REDO, 0, 0);
      return true;
    default:
      return false;
  }
}

void TypeKeys(HWND editor, std::u16string_view keys) {
  for (char16_t c : keys) {
    if (c == u'\b' || c == u'\x7f') {
      const WPARAM key = c == u'\b' ? VK_BACK : VK_DELETE;
      SendMessageA(editor, WM_KEYDOWN, key, 0);
      SendMessageA(editor, WM_KEYUP, key, 0);
    } else if (c == u'\r') {
      SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
      SendMessageA(editor, WM_CHAR, '\r', 0);
      SendMessageA(editor, WM_KEYUP, VK_RETURN, 0);
    } else {
      bool lossy = false;
      std::string ansi = text::Utf16ToAnsi(std::u16string_view(&c, 1), &lossy);
      WPARAM code = lossy || ansi.empty() ? c : static_cast<unsigned char>(ansi[0]);
      SendMessageA(editor, WM_CHAR, code, 0);
    }
  }
}

}  // namespace vantry::richedit
