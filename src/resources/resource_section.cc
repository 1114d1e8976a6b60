// The module's resources handed to the platform layer, as a resource
// compiler would lay them out (resource_section.h).
#include "resources/resource_section.h"

#include <cstring>
#include <vector>

#include "platform/base/libloaderapi.h"
#include "platform/window/dialog_template_writer.h"
#include "resources/dialog_templates.h"
#include "resources/icon_data.h"

namespace vantry::resources {
namespace {

// An .ico file: a 6-byte header (reserved, type 1, count), then one 16-byte
// entry per image (width, height, colours, reserved, planes, bit count, size
// and offset of the image).
constexpr std::size_t kIconHeaderBytes = 6;
constexpr std::size_t kIconEntryBytes = 16;
// In the resource the entry ends in the image's RT_ICON number instead.
constexpr std::size_t kGroupEntryBytes = 14;

struct Published {
  HMODULE module = nullptr;
  std::vector<std::vector<BYTE>> blocks;  // the bytes the registrations point at
  ~Published() {
    if (module != nullptr) base::UnregisterModuleResources(module);
  }
};

Published& Section() {
  static Published published;
  return published;
}

DWORD ReadDword(const BYTE* at) {
  DWORD value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void PublishDialogs(Published& section) {
  for (const DialogTemplate& dialog : DialogTemplates()) {
    window::DialogSpec spec;
    spec.style = dialog.style;
    spec.ex_style = dialog.ex_style;
    spec.x = dialog.x;
    spec.y = dialog.y;
    spec.cx = dialog.cx;
    spec.cy = dialog.cy;
    spec.title = dialog.caption;
    spec.face = dialog.face;
    spec.points = dialog.points;
    std::vector<window::DialogItemSpec> items;
    for (const DialogControl& control : dialog.controls) {
      window::DialogItemSpec item;
      item.class_name = control.class_name;
      item.text = control.text;
      item.text_resource = control.icon;
      item.id = static_cast<DWORD>(control.id);
      item.style = control.style;
      item.x = control.x;
      item.y = control.y;
      item.cx = control.cx;
      item.cy = control.cy;
      items.push_back(item);
    }
    section.blocks.push_back(window::WriteDialogTemplate(spec, items));
    base::RegisterModuleResource(section.module, RT_DIALOG, MAKEINTRESOURCEA(dialog.id),
                                 section.blocks.back().data(), section.blocks.back().size());
  }
}

void PublishIcon(Published& section) {
  const BYTE* file = kCadrelleIcon;
  if (kCadrelleIconSize < kIconHeaderBytes) return;
  WORD count = 0;
  std::memcpy(&count, file + 4, sizeof count);
  if (kCadrelleIconSize < kIconHeaderBytes + count * kIconEntryBytes) return;
  std::vector<BYTE> group(file, file + kIconHeaderBytes);
  for (WORD i = 0; i < count; ++i) {
    const BYTE* entry = file + kIconHeaderBytes + i * kIconEntryBytes;
    const DWORD size = ReadDword(entry + 8);
    const DWORD offset = ReadDword(entry + 12);
    if (offset > kCadrelleIconSize || size > kCadrelleIconSize - offset) return;
    const WORD image_id = static_cast<WORD>(i + 1);
    base::RegisterModuleResource(section.module, RT_ICON, MAKEINTRESOURCEA(image_id),
                                 file + offset, size);
    group.insert(group.end(), entry, entry + 12);
    group.push_back(static_cast<BYTE>(image_id & 0xFF));
    group.push_back(static_cast<BYTE>(image_id >> 8));
  }
  static_assert(kGroupEntryBytes == 12 + sizeof(WORD));
  section.blocks.push_back(std::move(group));
  base::RegisterModuleResource(section.module, RT_GROUP_ICON, MAKEINTRESOURCEA(IDI_CADRELLE),
                               section.blocks.back().data(), section.blocks.back().size());
}

}  // namespace

void PublishResources(HMODULE module) {
  Published& section = Section();
  if (module == nullptr || section.module != nullptr) return;
  section.module = module;
  // A block's bytes stay where they are when `blocks` grows: moving a vector
  // keeps its buffer.
  PublishDialogs(section);
  PublishIcon(section);
}

}  // namespace vantry::resources
