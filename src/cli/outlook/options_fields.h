// options_fields.h: what the options page's three dialogs hold, as named
// fields that `vantry options` lists and changes through the dialogs'
// controls, the way a person reads and sets them:
//
//   Header Format (the page's General button)
//     Quoting symbols, Squeeze extra spaces, Automatically wrap text at,
//     Quoting prefix: Max Length, Quoting prefix (Front, Remove or Keep),
//     Reformat Outlook reply and forward headers, Header format
//   Appearance
//     Keep default font family and size, For higher quoting levels (Use last
//     quoting format or Cycle last two quoting formats), and for each display
//     element of its list "ELEMENT: Font", "ELEMENT: Color" (#RRGGBB, one of
//     the list's colours) and "ELEMENT: Size"
//   Message templates
//     Template: New, Template: Reply, Template: Forward
//
// Check boxes read "on" or "off"; a choice of radio buttons reads as the
// label of the one checked (empty when none is); labels are the controls'
// own texts without their "&". Values are UTF-8 here, ANSI (Windows-1252) in
// the dialogs; line breaks are CR LF.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/outlook/dialog_hand.h"

namespace vantry::cli {

enum class OptionsDialogKind { HeaderFormat, Appearance, Templates };

struct OptionsDialogInfo {
  OptionsDialogKind kind;
  const char* title;   // the dialog's caption, "Header Format"
  int page_button;     // the page's button that opens it
  const char* picture; // the base name of its picture, "header-format"
};

// The three, in the page's order.
const std::vector<OptionsDialogInfo>& OptionsDialogs();

struct OptionsField {
  std::string name;
  std::string value;
};

// Every field of the open dialog, in the dialog's order.
std::vector<OptionsField> ReadOptionsFields(OptionsDialogKind kind, DialogHand& dialog);

// The name of the field whose control has the ID; empty when none has.
std::string FieldOfControl(OptionsDialogKind kind, int id);

// Which dialog holds the field, by its name; none for a name no dialog has.
std::optional<OptionsDialogKind> DialogOfField(const std::string& name);

// Sets the fields (all of this dialog) in the open dialog as a person does:
// the dialog's own fields first, then the display elements' styles, each in
// the order given. CommandError naming the field for a value the control
// cannot take: a check box's other than on or off, a choice that is no
// button's label, a number that is not digits, a line break in a one-line
// field, a colour or font the list lacks (colours in any case), and a
// field that is disabled (a font or size while "Keep default font family
// and size" is on).
void WriteOptionsFields(OptionsDialogKind kind, DialogHand& dialog,
                        const std::vector<OptionsField>& changes);

}  // namespace vantry::cli
