// custom_ui_api.h: CustomUiApi, the reader of Office's ribbon customisation
// markup (the customUI XML an add-in's IRibbonExtensibility::GetCustomUI
// answers), in standard types only, so that its callers need no libxml2
// header and the formats library loads only when a ribbon is customised
// (see formats_library.h).
//
// A document is read as Office reads it: it must be well-formed XML whose
// root is `customUI` in one of the namespaces the caller accepts (Outlook
// 2007 knows only the 2006/01 one; 2010 and later both), and it must follow
// that namespace's published schema (customui/PROVENANCE.md) in every
// element and attribute, or the whole document is refused. Of a valid
// document the repurposed commands are read: each `commands/command` with
// its idMso and callbacks. The rest of the markup (tabs, groups, menus) is
// checked but not read.
//
//   CustomUi ui;
//   std::string error;
//   if (!formats::CustomUiReader().Parse(xml, kCustomUi2006 | kCustomUi2009, ui, error)) ...
//   ui.commands[0].id_mso == "Reply";  ui.commands[0].on_action == "OnReply";
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantry::formats {

// The customUI namespaces, as bits of Parse's `accepted`.
enum CustomUiNamespace : unsigned {
  kCustomUi2006 = 1,  // Office 2007
  kCustomUi2009 = 2,  // Office 2010 and later
};
inline constexpr char kCustomUi2006Uri[] = "http://schemas.microsoft.com/office/2006/01/customui";
inline constexpr char kCustomUi2009Uri[] = "http://schemas.microsoft.com/office/2009/07/customui";

// Documents longer than this are refused unread.
inline constexpr std::size_t kMaxCustomUiBytes = std::size_t{4} << 20;

struct CustomUiCommand {
  std::string id_mso;
  std::string on_action;        // the callback's name; empty without one
  std::optional<bool> enabled;  // the `enabled` attribute, when given
  std::string get_enabled;      // the `getEnabled` callback; empty without one
};

struct CustomUi {
  CustomUiNamespace name_space = kCustomUi2009;
  std::vector<CustomUiCommand> commands;  // in document order
};

class CustomUiApi {
 public:
  // `xml` is UTF-8 (an encoding declaration in it is not looked at: Office
  // gets the text as a string). False with `error`, which names the line
  // and what is wrong, when the document is refused.
  virtual bool Parse(std::string_view xml, unsigned accepted, CustomUi& out,
                     std::string& error) const noexcept = 0;

 protected:
  ~CustomUiApi() = default;
};

}  // namespace vantry::formats
