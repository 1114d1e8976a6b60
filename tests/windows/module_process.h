// module_process.h: what the tests under Wine need to install Vantry.dll as
// a user does: the DLL of this build, beside the test program, and
// programs (regsvr32) run to their end.
//
//   ASSERT_EQ(RunAndWait("regsvr32.exe /s \"" + ModulePath() + "\""), 0u);
#pragma once

#include <string>

#include "windows/windows_sdk.h"

// Vantry.dll of this build, beside the test program.
inline std::string ModulePath() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string program(path, n);
  return program.substr(0, program.find_last_of('\\') + 1) + "Vantry.dll";
}

// Runs `command` and waits for it: its exit code, or ~0 when it cannot start.
inline DWORD RunAndWait(std::string command) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return ~DWORD{0};
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = ~DWORD{0};
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}
