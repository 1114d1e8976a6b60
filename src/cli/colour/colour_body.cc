#include "cli/colour/colour_body.h"

#include <cstdio>
#include <ostream>

#include "cli/colour/styled_runs.h"
#include "cli/command.h"
#include "platform/com/com_base.h"
#include "platform/com/com_ptr.h"
#include "platform/com/hresult_error.h"
#include "platform/com/hresult_meaning.h"
#include "platform/richedit/rich_edit_control.h"
#include "platform/richedit/tom.h"
#include "platform/window/window.h"
#include "platform/window/window_proc.h"

namespace vantry::cli {
namespace {

// COM started and a rich edit control with its document.
class ReadingPane {
 public:
  ReadingPane() {
    ThrowIfFailed(CoInitialize(nullptr));
    if (!richedit::RegisterRichEditClass()) Fail(E_FAIL);
    editor_ = CreateWindowExA(0, RICHEDIT_CLASSA, "", ES_MULTILINE, CW_USEDEFAULT, 0,
                              CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    if (editor_ == nullptr) Fail(E_FAIL);
    ComPtr<IRichEditOle> ole;
    SendMessageA(editor_, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(ole.GetAddressOf()));
    if (!ole || FAILED(ole.As(&document_))) Fail(E_NOINTERFACE);
  }
  ReadingPane(const ReadingPane&) = delete;
  ReadingPane& operator=(const ReadingPane&) = delete;
  ~ReadingPane() { Close(); }

  std::vector<StyledRun> Colour(const std::u16string& text, settings::QuoteSettings& settings) {
    SETTEXTEX how{ST_DEFAULT, CP_UNICODE};
    if (SendMessageA(editor_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&how),
                     reinterpret_cast<LPARAM>(text.c_str())) == 0) {
      throw CommandError("the rich edit control refused a piece of the body");
    }
    const HRESULT hr = settings.ColourDocument(document_.Get());
    if (FAILED(hr)) {
      throw CommandError("colouring failed with HRESULT " + HResultWithMeaning(hr));
    }
    return ReadStyledRuns(document_.Get());
  }

 private:
  [[noreturn]] void Fail(HRESULT hr) {
    Close();
    throw HResultError(hr);
  }
  void Close() {
    document_.Reset();
    if (editor_ != nullptr) DestroyWindow(editor_);
    editor_ = nullptr;
    CoUninitialize();
  }

  HWND editor_ = nullptr;
  ComPtr<ITextDocument> document_;
};

}  // namespace

void ColourBody(BodyPieces& pieces, settings::QuoteSettings& settings, ColourWriter& writer,
                std::ostream& out) {
  ReadingPane pane;
  std::u16string piece;
  while (pieces.Next(piece)) {
    for (const StyledRun& run : pane.Colour(piece, settings)) writer.Write(run);
    // A stream that raises its own write errors has done so already.
    if (!out) throw CommandError("write error");
  }
  writer.Finish();
}

}  // namespace vantry::cli
