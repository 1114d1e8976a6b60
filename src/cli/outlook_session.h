// outlook_session.h: Outlook as the commands run it around Vantry: the
// add-in module registered on first use, the Outlook host started with an
// explorer on an Inbox of the message to act on, the add-ins the registry
// names loaded then (Vantry's among them, as Outlook loads them: after its
// main window opened, whose buttons they hook), and the window the action
// opened.
//
//   const std::string module = AddinModulePath();
//   EnsureAddinRegistered(module, io.err, "vantry reply");
//   OutlookSession session(module, io.err, {message});
//   session.inbox()->Button(outlook::kReplyControlId)->Execute();
//   session.Settle();
//   ComPtr<outlook::Inspector> reply = session.ComposedInspector();
//
// Settle lets the message loop run, with its timers, until everything the
// windows and the add-in set in motion is done: it lets half a second pass,
// which also brings the reading pane's colouring after a selection.
#pragma once

#include <iosfwd>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outlook/outlook_host.h"

namespace vantry::cli {

// How long the loop runs for Settle, in milliseconds of the host's clock:
// the reading pane colours a selection 500 ms after it.
inline constexpr DWORD kSettleMilliseconds = 600;

class OutlookSession {
 public:
  // Checks that `module` (registered) loads, starts the host, shows an
  // explorer, active, on an Inbox holding `messages`, loads the add-ins,
  // then selects the first message (when there is one) and settles the
  // loop. CommandError when the module cannot be loaded (the loader's
  // reason), the host cannot start or open a window, or Vantry's add-in does
  // not load (the host's reason); failures of other add-ins go to `err` as
  // Outlook reports them.
  // `version` is the Outlook the host is (outlook_version_option.h);
  // `account_address` is the user's own, as the account gives it to Outlook
  // (Reply to All leaves it out).
  OutlookSession(const std::string& module, std::ostream& err,
                 std::vector<outlook::MailMessage> messages,
                 std::u16string_view version = outlook::kDefaultOutlookVersion,
                 std::u16string account_address = {});
  OutlookSession(const OutlookSession&) = delete;
  OutlookSession& operator=(const OutlookSession&) = delete;
  ~OutlookSession();

  [[nodiscard]] outlook::OutlookHost& host() { return *host_; }
  [[nodiscard]] outlook::OutlookApplication& app() { return host_->app(); }

  [[nodiscard]] const ComPtr<outlook::Explorer>& inbox() const { return inbox_; }

  void Settle();

  // The inspector of the item composed last that is still open, or null.
  [[nodiscard]] ComPtr<outlook::Inspector> ComposedInspector() const;
  // The item composed last that is shown, in an inspector or inline in the
  // Inbox's reading pane (Outlook 2013 and later); null when none is.
  [[nodiscard]] ComPtr<outlook::OutlookItem> ComposedItem() const;

 private:
  std::ostringstream host_errors_;
  std::unique_ptr<outlook::OutlookHost> host_;
  ComPtr<outlook::Explorer> inbox_;
};

}  // namespace vantry::cli
