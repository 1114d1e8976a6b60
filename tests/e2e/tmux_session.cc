#include "e2e/tmux_session.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>

namespace vantry::e2e {

bool OnPath(const std::string& program) {
  int status = -1;
  RunShell("command -v " + ShellQuote(program) + " >/dev/null 2>&1", &status);
  return status == 0;
}

std::string RunShell(const std::string& command, int* status) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) {
    if (status != nullptr) *status = -1;
    return out;
  }
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0) out.append(chunk, n);
  const int wait_status = pclose(pipe.release());
  if (status != nullptr) *status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return out;
}

namespace {

// Each session has a server and socket of its own: a server just killed
// may still hold its socket while the next one starts.
int NextSessionNumber() {
  static int sessions = 0;
  return ++sessions;
}

}  // namespace

TmuxSession::TmuxSession(const std::string& folder, const std::string& command, int width,
                         int height, const std::string& terminal)
    : socket_(folder + "/tmux-" + std::to_string(NextSessionNumber()) + ".sock"),
      config_(socket_ + ".conf") {
  // The terminal asked for inside, whatever the terminal the tests run from;
  // the pane stays when the program ends, so that its last screen can be
  // captured.
  std::ofstream(config_) << "set -g default-terminal " << terminal << "\n"
                            "set -g remain-on-exit on\n"
                            "set -g status off\n";
  int status = -1;
  RunShell("tmux -S " + ShellQuote(socket_) + " -f " + ShellQuote(config_) +
               " new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
               " " + ShellQuote(command) + " 2>&1",
           &status);
  started_ = status == 0;
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

std::string TmuxSession::Tmux(const std::string& arguments) const {
  return RunShell("tmux -S " + ShellQuote(socket_) + " " + arguments + " 2>/dev/null");
}

void TmuxSession::Type(const std::string& text) { Tmux("send-keys -t 0 -l " + ShellQuote(text)); }

void TmuxSession::Press(const std::string& key) { Tmux("send-keys -t 0 " + ShellQuote(key)); }

std::string TmuxSession::CaptureEscapes() const { return Tmux("capture-pane -e -p -t 0"); }

TerminalScreen TmuxSession::Capture() const { return ReadTerminalScreen(CaptureEscapes()); }

bool TmuxSession::WaitFor(const std::function<bool(const TerminalScreen&)>& condition,
                          std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    last_screen_ = Capture();
    if (condition(last_screen_)) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

bool TmuxSession::WaitForText(const std::string& text, std::chrono::milliseconds timeout) {
  return WaitFor([&](const TerminalScreen& screen) { return screen.Contains(text); }, timeout);
}

}  // namespace vantry::e2e
