// options_walk.h: WalkOptions, Vantry's tab of an open Options dialog gone
// through as `vantry options` does: each of the tab's three dialogs opened
// with its button, the changes meant for it made and OK pressed (or Cancel
// when it has none), what it shows then listed, and, when `pictures` names
// a folder, the Options dialog and each dialog drawn there as SVG. Ends with
// the Options dialog's OK (after changes) or Cancel.
//
//   outlook::OptionsDialog options = host.OpenOptions();
//   std::u16string listing = WalkOptions(options, {{"Quoting symbols", ">|"}}, std::nullopt);
//
// The listing is a property file: "# DIALOG" before each dialog's fields.
// CommandError when the dialog has no tab of Vantry's, a dialog does not
// open, a value does not fit its field (that dialog is then left with
// Cancel) or a picture cannot be written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/outlook/options_fields.h"
#include "platform/outlook/options_dialog.h"

namespace vantry::cli {

std::u16string WalkOptions(outlook::OptionsDialog& options,
                           const std::vector<OptionsField>& changes,
                           const std::optional<std::string>& pictures);

}  // namespace vantry::cli
