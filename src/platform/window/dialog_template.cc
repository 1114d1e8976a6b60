#include "platform/window/dialog_template.h"

#include <algorithm>
#include <cstring>

#include "platform/text/string_convert.h"

namespace vantry::window::detail {
namespace {

constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kOrdinalMark = 0xFFFF;

// The predefined classes an item may name by number.
const char* PredefinedClass(WORD atom) {
  switch (atom) {
    case 0x0080: return "Button";
    case 0x0081: return "Edit";
    case 0x0082: return "Static";
    case 0x0083: return "ListBox";
    case 0x0084: return "ScrollBar";
    case 0x0085: return "ComboBox";
    default: return nullptr;
  }
}

class Reader {
 public:
  Reader(const BYTE* data, std::size_t size) : data_(data), size_(size) {}

  [[nodiscard]] bool ok() const { return ok_; }

  template <typename T>
  T Read() {
    T value{};
    if (at_ + sizeof(T) > size_) {
      ok_ = false;
      return value;
    }
    std::memcpy(&value, data_ + at_, sizeof(T));
    at_ += sizeof(T);
    return value;
  }

  std::string String() {
    std::u16string text;
    for (;;) {
      const auto c = Read<char16_t>();
      if (!ok_ || c == 0) break;
      text += c;
    }
    return text::Utf16ToAnsi(text);
  }

  // A field that is none, a number or a string.
  void NumberOrString(bool* is_number, WORD* number, std::string* text) {
    const WORD first = Peek();
    *is_number = false;
    if (first == 0) {
      Read<WORD>();
    } else if (first == kOrdinalMark) {
      Read<WORD>();
      *is_number = true;
      *number = Read<WORD>();
    } else {
      *text = String();
    }
  }

  void Skip(std::size_t bytes) {
    if (at_ + bytes > size_) {
      ok_ = false;
      return;
    }
    at_ += bytes;
  }

  // Items start on a DWORD boundary (counted from the template's start); the
  // padding after the last one may be missing.
  void AlignToDword() { at_ = std::min(at_ + (4 - at_ % 4) % 4, size_); }

  std::vector<BYTE> Bytes(std::size_t count) {
    if (at_ + count > size_) {
      ok_ = false;
      return {};
    }
    std::vector<BYTE> bytes(data_ + at_, data_ + at_ + count);
    at_ += count;
    return bytes;
  }

 private:
  WORD Peek() {
    WORD value = 0;
    if (at_ + sizeof(WORD) <= size_) std::memcpy(&value, data_ + at_, sizeof(WORD));
    return value;
  }

  const BYTE* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

void ReadItem(Reader& reader, bool extended, DialogItemTemplate* item) {
  reader.AlignToDword();
  if (extended) {
    reader.Read<DWORD>();  // help ID
    item->ex_style = reader.Read<DWORD>();
    item->style = reader.Read<DWORD>();
  } else {
    item->style = reader.Read<DWORD>();
    item->ex_style = reader.Read<DWORD>();
  }
  item->x = reader.Read<short>();
  item->y = reader.Read<short>();
  item->cx = reader.Read<short>();
  item->cy = reader.Read<short>();
  item->id = extended ? reader.Read<DWORD>() : reader.Read<WORD>();
  bool class_is_number = false;
  WORD class_atom = 0;
  reader.NumberOrString(&class_is_number, &class_atom, &item->class_name);
  if (class_is_number) {
    const char* name = PredefinedClass(class_atom);
    item->class_name = name == nullptr ? "" : name;
  }
  reader.NumberOrString(&item->title_is_resource, &item->title_resource, &item->title);
  const WORD extra = reader.Read<WORD>();
  if (extra > 0) {
    std::vector<BYTE> data = reader.Bytes(extra);
    item->creation_data.resize(sizeof(WORD) + data.size());
    std::memcpy(item->creation_data.data(), &extra, sizeof(WORD));
    std::memcpy(item->creation_data.data() + sizeof(WORD), data.data(), data.size());
  }
}

}  // namespace

std::optional<DialogTemplate> ReadDialogTemplate(const void* data, std::size_t size) {
  if (data == nullptr) return std::nullopt;
  Reader reader(static_cast<const BYTE*>(data), size);
  DialogTemplate dialog;
  const WORD version = reader.Read<WORD>();
  const WORD signature = reader.Read<WORD>();
  dialog.extended = version == 1 && signature == kExtendedSignature;
  if (dialog.extended) {
    reader.Read<DWORD>();  // help ID
    dialog.ex_style = reader.Read<DWORD>();
    dialog.style = reader.Read<DWORD>();
  } else {
    Reader again(static_cast<const BYTE*>(data), size);
    reader = again;
    dialog.style = reader.Read<DWORD>();
    dialog.ex_style = reader.Read<DWORD>();
  }
  const WORD count = reader.Read<WORD>();
  dialog.x = reader.Read<short>();
  dialog.y = reader.Read<short>();
  dialog.cx = reader.Read<short>();
  dialog.cy = reader.Read<short>();
  bool is_number = false;
  WORD number = 0;
  std::string menu;
  reader.NumberOrString(&is_number, &number, &menu);
  reader.NumberOrString(&is_number, &number, &dialog.class_name);
  if (is_number) dialog.class_name.clear();
  dialog.title = reader.String();
  if ((dialog.style & DS_SETFONT) != 0) {
    dialog.has_font = true;
    dialog.point_size = reader.Read<WORD>();
    if (dialog.extended) {
      dialog.weight = reader.Read<WORD>();
      dialog.italic = reader.Read<BYTE>();
      dialog.charset = reader.Read<BYTE>();
    }
    dialog.face = reader.String();
  }
  dialog.items.resize(count);
  for (DialogItemTemplate& item : dialog.items) {
    ReadItem(reader, dialog.extended, &item);
    if (!reader.ok()) return std::nullopt;
  }
  if (!reader.ok()) return std::nullopt;
  return dialog;
}

}  // namespace vantry::window::detail
