#include "cli/shown_item.h"

#include "cli/command.h"
#include "platform/com/com_ptr.h"
#include "platform/richedit/rich_edit_control.h"
#include "platform/richedit/tom.h"
#include "platform/text/string_convert.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::cli {
namespace {

StyledRun PlainRun(settings::QuoteSettings& settings) {
  const settings::ElementStyle& style = settings.Style(settings.ElementForLevel(0));
  StyledRun run;
  run.font_name = text::AnsiToUtf16(style.FontName);
  run.font_size = style.FontSize;
  return run;
}

}  // namespace

std::vector<StyledRun> EditorRuns(HWND editor) {
  ComPtr<IRichEditOle> ole;
  SendMessageA(editor, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
  ComPtr<ITextDocument> document;
  if (!ole || FAILED(ole.As(&document))) {
    throw CommandError("the message window's editor has no text object model");
  }
  return ReadStyledRuns(document.Get());
}

std::vector<StyledRun> WordRuns(const word::WordStory& story) {
  std::vector<StyledRun> runs;
  for (LONG i = 0; i + 1 < story.length(); ++i) {
    const word::CharFormat& format = story.FormatAt(i);
    StyledRun run;
    run.font_name = format.name;
    run.font_size = format.size;
    // A WdColor is laid out as a COLORREF: 0x00BBGGRR.
    if (format.color != word::wdColorAutomatic) run.colour = static_cast<COLORREF>(format.color);
    if (runs.empty() || !runs.back().SameStyle(run)) runs.push_back(std::move(run));
    runs.back().text += story.text()[static_cast<std::size_t>(i)];
  }
  return runs;
}

std::vector<StyledRun> BodyRuns(std::u16string_view body, settings::QuoteSettings& settings) {
  StyledRun run = PlainRun(settings);
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == u'\r' && i + 1 < body.size() && body[i + 1] == u'\n') continue;
    run.text += body[i] == u'\n' ? u'\r' : body[i];
  }
  if (run.text.empty()) return {};
  return {run};
}

void WriteShownItem(const ShownItem& item, settings::QuoteSettings& settings,
                    ColourWriter& writer) {
  StyledRun headers = PlainRun(settings);
  for (const ShownHeader& header : item.headers) {
    if (header.value.empty()) continue;
    headers.text += header.name + u": " + header.value + u"\r";
  }
  if (!headers.text.empty()) {
    headers.text += u"\r";
    writer.Write(headers);
  }
  for (const StyledRun& run : item.runs) writer.Write(run);
  writer.Finish();
}

}  // namespace vantry::cli
