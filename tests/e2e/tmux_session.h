// tmux_session.h: a program run in a terminal of its own, the way a person
// runs it: a private tmux server (its socket in a scratch folder, no user
// configuration) with one window of a fixed size, a terminal type of its
// own (256 colours unless told otherwise), keys typed into it and its screen
// captured with colours.
//
//   TmuxSession tmux(folder, "neomutt -n -F muttrc", 100, 50);
//   ASSERT_TRUE(tmux.WaitFor([](const TerminalScreen& s) { return s.Contains("Quit"); }));
//   tmux.Type("l");  tmux.Press("Enter");
//   TerminalScreen screen = tmux.Capture();
//
// Waits poll the screen until the condition holds or the time is up (long
// enough for the sanitizer builds); a failed wait leaves the last screen in
// last_screen() for the failure message.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "e2e/terminal_screen.h"
#include "support/shell_quote.h"

namespace vantry::e2e {

// Whether `program` is found on PATH.
bool OnPath(const std::string& program);

using testing::ShellQuote;

// Runs `command` with sh; its standard output, and its exit status in
// `status` when given.
std::string RunShell(const std::string& command, int* status = nullptr);

class TmuxSession {
 public:
  // Starts `command` (a sh command line) in a new tmux server whose socket
  // and configuration live in `folder`, with TERM `terminal` inside.
  // started() says whether it ran.
  TmuxSession(const std::string& folder, const std::string& command, int width, int height,
              const std::string& terminal = "tmux-256color");
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  // Stops the server and everything running in it.
  ~TmuxSession();

  [[nodiscard]] bool started() const { return started_; }

  // Types the text literally.
  void Type(const std::string& text);
  // Presses keys by tmux's names ("Enter", "Escape", "C-r").
  void Press(const std::string& key);

  [[nodiscard]] TerminalScreen Capture() const;
  // The capture as tmux prints it, escapes included.
  [[nodiscard]] std::string CaptureEscapes() const;
  bool WaitFor(const std::function<bool(const TerminalScreen&)>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));
  bool WaitForText(const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(60));

  [[nodiscard]] const TerminalScreen& last_screen() const { return last_screen_; }

 private:
  std::string Tmux(const std::string& arguments) const;

  std::string socket_;
  std::string config_;
  bool started_ = false;
  TerminalScreen last_screen_;
};

}  // namespace vantry::e2e
