// outlook_host.cc: starting and stopping the host, its loop and shortcuts.
#include "platform/outlook/outlook_host.h"

#include <iostream>

#include "platform/com/com_base.h"
#include "platform/window/keyboard.h"
#include "platform/window/message_queue.h"
#include "platform/window/timer.h"

namespace vantry::outlook {
namespace {

ApplicationOptions ApplicationOptionsOf(const HostOptions& options) {
  ApplicationOptions application;
  application.version = options.version;
  application.compose_editor = options.compose_editor;
  application.inline_responses = options.inline_responses;
  application.read_protection = options.read_protection;
  application.errors = options.errors != nullptr  ? options.errors
                       : options.errors_to_stderr ? &std::cerr
                                                  : nullptr;
  application.account_address = options.account_address;
  return application;
}

bool KeyDown(int key) { return GetKeyState(key) < 0; }

}  // namespace

OutlookHost::OutlookHost(HostOptions options)
    : com_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)),
      shortcuts_run_ribbon_commands_(options.shortcuts_run_ribbon_commands),
      ready_(RegisterHostWindowClasses()),
      app_(MakeComObject<OutlookApplication>(ApplicationOptionsOf(options))) {}

OutlookHost::~OutlookHost() {
  Quit();
  app_.Reset();
  if (SUCCEEDED(com_)) CoUninitialize();
}

void OutlookHost::LoadAddIns() { app_->addins().LoadAll(app_.Get()); }

bool OutlookHost::UnloadAddIn(std::u16string_view prog_id) {
  return app_->addins().Unload(prog_id);
}

ComPtr<Folder> OutlookHost::MakeFolder(std::u16string name, OlItemType default_item_type,
                                       std::vector<MailMessage> messages) {
  return app_->MakeFolder(std::move(name), default_item_type, std::move(messages));
}

ComPtr<Explorer> OutlookHost::OpenFolder(std::u16string name, OlItemType default_item_type,
                                         std::vector<MailMessage> messages,
                                         const ExplorerOptions& options) {
  return app_->OpenExplorer(MakeFolder(std::move(name), default_item_type, std::move(messages)),
                            options);
}

void OutlookHost::RunShortcut(OutlookCommand command, std::u16string_view id_mso) {
  if (shortcuts_run_ribbon_commands_) {
    ComPtr<IDispatch> active = app_->ActiveWindowObject();
    ComPtr<_Explorer> explorer;
    ComPtr<_Inspector> inspector;
    if (active && SUCCEEDED(active.As(&explorer)) &&
        static_cast<Explorer*>(explorer.Get())->ClickRibbon(id_mso) != E_NOTIMPL) {
      return;
    }
    if (active && SUCCEEDED(active.As(&inspector)) &&
        static_cast<Inspector*>(inspector.Get())->ClickRibbon(id_mso) != E_NOTIMPL) {
      return;
    }
  }
  app_->RunCommand(command);
}

bool OutlookHost::HandleAccelerator(const MSG& message) {
  if (message.message != WM_KEYDOWN || !KeyDown(VK_CONTROL)) return false;
  // Auto-repeats of a held shortcut act again, as Outlook's accelerators do.
  const bool shift = KeyDown(VK_SHIFT);
  switch (message.wParam) {
    case 'R':
      if (shift) {
        RunShortcut(OutlookCommand::ReplyAll, kReplyAllCommand);
      } else {
        RunShortcut(OutlookCommand::Reply, kReplyCommand);
      }
      return true;
    case 'F':
      if (shift) return false;
      RunShortcut(OutlookCommand::Forward, kForwardCommand);
      return true;
    case 'N':
      if (shift) return false;
      RunShortcut(OutlookCommand::New, kNewItemCommand);
      return true;
    case 'M':
      if (!shift) return false;
      RunShortcut(OutlookCommand::NewMail, kNewMailMessageCommand);
      return true;
    default:
      return false;
  }
}

std::size_t OutlookHost::RunMessageLoop() {
  return window::PumpMessages([this](const MSG& message) { return HandleAccelerator(message); })
      .dispatched;
}

std::size_t OutlookHost::RunFor(DWORD milliseconds) {
  return window::RunMessageLoopFor(
      milliseconds, [this](const MSG& message) { return HandleAccelerator(message); });
}

void OutlookHost::Type(std::initializer_list<BYTE> keys) {
  window::TypeShortcut(keys);
  RunMessageLoop();
}

bool OutlookHost::TypeText(std::string_view text) {
  if (!window::TypeText(text)) return false;
  RunMessageLoop();
  return true;
}

OptionsDialog OutlookHost::OpenOptions() { return app_->OpenOptionsDialog(); }

void OutlookHost::Quit() {
  if (quit_) return;
  quit_ = true;
  app_->Shutdown();
}

}  // namespace vantry::outlook
