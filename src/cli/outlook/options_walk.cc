#include "cli/outlook/options_walk.h"

#include <cstdint>

#include "cli/command.h"
#include "cli/io/output_file.h"
#include "cli/io/property_file.h"
#include "cli/outlook/dialog_hand.h"
#include "cli/outlook/recording_svg.h"
#include "cli/registry/registry_failure.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_store.h"
#include "platform/text/string_convert.h"
#include "platform/window/focus.h"
#include "platform/window/paint.h"
#include "platform/window/window.h"
#include "platform/window/window_geometry.h"
#include "resources/resource_ids.h"

namespace vantry::cli {
namespace {

void WritePicture(const std::optional<std::string>& folder, const std::string& name, HWND window,
                  const std::string& title) {
  if (!folder) return;
  RECT client{};
  GetClientRect(window, &client);
  WriteWholeFile(*folder + "/" + name + ".svg",
                 RecordingSvg(window::CaptureWindow(window), client.right, client.bottom, title));
}

// The tab whose page is Vantry's (its face has the General button).
std::size_t VantryTab(outlook::OptionsDialog& options) {
  for (std::size_t i = 0; i < options.tabs().size(); ++i) {
    options.SelectTab(i);
    HWND face = FindWindowExA(options.window(), nullptr, "#32770", nullptr);
    for (; face != nullptr; face = FindWindowExA(options.window(), face, "#32770", nullptr)) {
      if (IsWindowVisible(face) && GetDlgItem(face, IDC_PAGE_GENERAL) != nullptr) return i;
    }
  }
  throw CommandError("Vantry's add-in added no tab to Outlook's Options dialog");
}

// The registry's failure in words, as `vantry settings` says it.
std::string SaveFailure(DWORD status) {
  return "the settings could not be saved in " + registry::HivePath() + " (" +
         RegistryFailure(status) + ")";
}

// OK pressed in a dialog that stays open: it refused a value (it beeps and
// puts the focus on the field, and saves nothing).
[[noreturn]] void Refused(const OptionsDialogInfo& info, DialogHand& dialog) {
  HWND focus = GetFocus();
  const int id = focus != nullptr && IsChild(dialog.dialog(), focus) ? GetDlgCtrlID(focus) : 0;
  const std::string field = FieldOfControl(info.kind, id);
  if (field.empty()) throw CommandError(std::string("the ") + info.title + " dialog refused its OK");
  // Its only such fields are numbers.
  throw CommandError("\"" + field + "\": the " + info.title + " dialog refuses \"" +
                     dialog.Text(id) + "\" (it takes a whole number up to " +
                     std::to_string(INT32_MAX) + ")");
}

// Makes the dialog's changes and presses OK; throws when the dialog refuses
// them or the registry cannot keep them.
void Change(const OptionsDialogInfo& info, DialogHand& dialog) {
  const registry::HiveWriteFailures before = registry::WriteFailures();
  dialog.Click(IDOK);
  if (IsWindow(dialog.dialog()) && IsWindowVisible(dialog.dialog())) Refused(info, dialog);
  const registry::HiveWriteFailures after = registry::WriteFailures();
  if (after.count != before.count) throw CommandError(SaveFailure(after.last));
}

}  // namespace

std::u16string WalkOptions(outlook::OptionsDialog& options, const std::vector<OptionsField>& changes,
                           const std::optional<std::string>& pictures) {
  if (options.window() == nullptr) throw CommandError("Outlook's Options dialog did not open");
  const std::size_t tab = VantryTab(options);
  DialogHand page(options.window());
  page.Settle();
  WritePicture(pictures, "options", options.window(),
               "Options: " + text::Utf16ToUtf8(options.tabs()[tab].title));

  std::u16string listing;
  for (const OptionsDialogInfo& info : OptionsDialogs()) {
    std::vector<OptionsField> mine;
    for (const OptionsField& change : changes) {
      if (DialogOfField(change.name) == info.kind) mine.push_back(change);
    }
    std::vector<OptionsField> shown;
    std::optional<CommandError> failure;
    ModalSteps steps(options.window());
    steps.Then([&](DialogHand& dialog) {
      try {
        WriteOptionsFields(info.kind, dialog, mine);
        WritePicture(pictures, info.picture, dialog.dialog(), info.title);
        shown = ReadOptionsFields(info.kind, dialog);
        if (mine.empty()) {
          dialog.Click(IDCANCEL);
        } else {
          Change(info, dialog);
        }
      } catch (const CommandError& e) {
        failure = e;
        if (IsWindow(dialog.dialog()) && IsWindowVisible(dialog.dialog())) dialog.Click(IDCANCEL);
      }
    });
    page.Click(info.page_button);
    if (failure) throw *failure;
    if (!steps.done()) throw CommandError(std::string("the ") + info.title + " dialog did not open");
    listing += u"# " + text::Utf8ToUtf16(info.title).value_or(u"") + u"\n";
    for (const OptionsField& field : shown) {
      listing += WriteTextProperty(text::Utf8ToUtf16(field.name).value_or(u""),
                                   text::Utf8ToUtf16(field.value).value_or(u""));
    }
  }
  page.Click(changes.empty() ? IDCANCEL : IDOK);
  return listing;
}

}  // namespace vantry::cli
