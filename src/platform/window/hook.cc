#include "platform/window/hook.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "platform/window/thread_id.h"

namespace vantry::window::detail {
namespace {

struct Hook {
  HHOOK handle = nullptr;
  HOOKPROC proc = nullptr;
  bool removed = false;
};

struct Chain {
  std::vector<std::shared_ptr<Hook>> hooks;  // the newest first
  std::vector<std::shared_ptr<Hook>> running;  // innermost last
};

Chain& ThreadChain() {
  thread_local Chain chain;
  return chain;
}

std::atomic<UINT_PTR> next_hook_handle{0x20010};

// The error RefuseHooks set for the thread; 0 while hooks may be set.
DWORD& RefusalError() {
  thread_local DWORD error = 0;
  return error;
}

// Removed hooks stay in the list while a chain runs, so that the walk can find
// its place; they go once the outermost call has returned.
void Purge(Chain& chain) {
  if (!chain.running.empty()) return;
  chain.hooks.erase(std::remove_if(chain.hooks.begin(), chain.hooks.end(),
                                   [](const auto& hook) { return hook->removed; }),
                    chain.hooks.end());
}

// The first live hook after position from (from = hooks.size(): none).
std::shared_ptr<Hook> LiveFrom(const Chain& chain, std::size_t from) {
  for (std::size_t i = from; i < chain.hooks.size(); ++i) {
    if (!chain.hooks[i]->removed) return chain.hooks[i];
  }
  return nullptr;
}

LRESULT Run(const std::shared_ptr<Hook>& hook, int code, WPARAM wParam, LPARAM lParam) {
  if (hook == nullptr) return 0;
  Chain& chain = ThreadChain();
  chain.running.push_back(hook);
  struct Pop {
    Chain& chain;
    ~Pop() {
      chain.running.pop_back();
      Purge(chain);
    }
  } pop{chain};
  return hook->proc(code, wParam, lParam);
}

}  // namespace

LRESULT CallKeyboardHooks(int code, WPARAM key, LPARAM flags) {
  return Run(LiveFrom(ThreadChain(), 0), code, key, flags);
}

}  // namespace vantry::window::detail

using namespace vantry::window::detail;

HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (idHook != WH_KEYBOARD) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (proc == nullptr) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  if (threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return nullptr;
  }
  if (RefusalError() != 0) {
    SetLastError(RefusalError());
    return nullptr;
  }
  auto hook = std::make_shared<Hook>();
  hook->handle = reinterpret_cast<HHOOK>(next_hook_handle.fetch_add(2));
  hook->proc = proc;
  Chain& chain = ThreadChain();
  chain.hooks.insert(chain.hooks.begin(), hook);
  return hook->handle;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
  Chain& chain = ThreadChain();
  if (chain.running.empty()) return 0;
  auto current = std::find(chain.hooks.begin(), chain.hooks.end(), chain.running.back());
  if (current == chain.hooks.end()) return 0;
  std::size_t next = static_cast<std::size_t>(current - chain.hooks.begin()) + 1;
  return Run(LiveFrom(chain, next), code, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  Chain& chain = ThreadChain();
  auto found = std::find_if(chain.hooks.begin(), chain.hooks.end(), [&](const auto& entry) {
    return entry->handle == hook && !entry->removed;
  });
  if (hook == nullptr || found == chain.hooks.end()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  (*found)->removed = true;
  Purge(chain);
  return TRUE;
}

namespace vantry::window {

void RemoveAllHooks() {
  Chain& chain = ThreadChain();
  for (auto& hook : chain.hooks) hook->removed = true;
  Purge(chain);
}

void RefuseHooks(DWORD error) { RefusalError() = error; }

}  // namespace vantry::window
