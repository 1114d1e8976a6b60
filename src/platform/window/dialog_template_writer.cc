#include "platform/window/dialog_template_writer.h"

#include <cstring>
#include <string>

#include "platform/text/string_convert.h"

namespace vantry::window {
namespace {

class Writer {
 public:
  template <typename T>
  void Put(T value) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&value);
    bytes_.insert(bytes_.end(), bytes, bytes + sizeof(T));
  }

  void String(const char* text) {
    for (char16_t c : text::AnsiToUtf16(text == nullptr ? "" : text)) Put<char16_t>(c);
    Put<char16_t>(0);
  }

  void AlignToDword() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }

  std::vector<BYTE> Take() { return std::move(bytes_); }

 private:
  std::vector<BYTE> bytes_;
};

}  // namespace

std::vector<BYTE> WriteDialogTemplate(const DialogSpec& dialog,
                                      const std::vector<DialogItemSpec>& items) {
  Writer out;
  out.Put<WORD>(1);       // dlgVer
  out.Put<WORD>(0xFFFF);  // signature of DLGTEMPLATEEX
  out.Put<DWORD>(0);      // help ID
  out.Put<DWORD>(dialog.ex_style);
  out.Put<DWORD>(dialog.style);
  out.Put<WORD>(static_cast<WORD>(items.size()));
  out.Put<short>(dialog.x);
  out.Put<short>(dialog.y);
  out.Put<short>(dialog.cx);
  out.Put<short>(dialog.cy);
  out.Put<WORD>(0);  // no menu
  out.Put<WORD>(0);  // the dialog class
  out.String(dialog.title);
  if ((dialog.style & DS_SETFONT) != 0) {
    out.Put<WORD>(dialog.points);
    out.Put<WORD>(dialog.weight);
    out.Put<BYTE>(dialog.italic);
    out.Put<BYTE>(dialog.charset);
    out.String(dialog.face);
  }
  for (const DialogItemSpec& item : items) {
    out.AlignToDword();
    out.Put<DWORD>(0);  // help ID
    out.Put<DWORD>(item.ex_style);
    out.Put<DWORD>(item.style);
    out.Put<short>(item.x);
    out.Put<short>(item.y);
    out.Put<short>(item.cx);
    out.Put<short>(item.cy);
    out.Put<DWORD>(item.id);
    out.String(item.class_name);
    if (item.text_resource != 0) {
      out.Put<WORD>(0xFFFF);
      out.Put<WORD>(item.text_resource);
    } else {
      out.String(item.text);
    }
    out.Put<WORD>(0);  // no creation data
  }
  return out.Take();
}

}  // namespace vantry::window
