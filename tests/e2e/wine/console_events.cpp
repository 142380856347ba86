// Starts a program from a console of its own and sends it a console event once the program's
// window shows, as a player does with Ctrl+C, Ctrl+Break or by closing the console window:
//   console_events EVENT WINDOW_TITLE OUTPUT PROGRAM [ARGS...]
// EVENT is ctrl_c, ctrl_break or close. The program's standard output and error go to the
// file OUTPUT; Wine attaches a windowed program to its parent's console whatever its
// handles (Windows attaches one that has none, through its AttachConsole; the launcher does
// that). Ctrl+C goes through the
// console. Wine 8 sends Ctrl+Break to no process of the console and, when a console window
// is closed, ends its processes without an event; those two events therefore come the way
// Windows' console host delivers every event: a thread started in the program at the
// system's CtrlRoutine with the event. Prints "exit=N" with the program's exit code (N in
// decimal, unsigned) when it ends within 20 s, else "running" (and ends it). Exit code 0
// when it ended, 1 otherwise.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>

#include "vyr/core/child_process.h"

namespace {

// Keeps this program alive through the events it sends.
BOOL WINAPI IgnoreConsoleEvent(DWORD) { return TRUE; }

HWND WaitForWindow(const wchar_t* title, HANDLE process) {
  for (int i = 0; i < 600; ++i) {
    if (HWND window = FindWindowW(nullptr, title)) return window;
    if (WaitForSingleObject(process, 100) == WAIT_OBJECT_0) return nullptr;
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) {
    std::fputs(
        "usage: console_events ctrl_c|ctrl_break|close WINDOW_TITLE OUTPUT PROGRAM [ARGS...]\n",
        stderr);
    return 2;
  }
  const std::wstring event = argv[1];
  // A console of this program's own, shared only with the program it starts.
  FreeConsole();
  if (!AllocConsole()) {
    std::fprintf(stderr, "no console (error %lu)\n", GetLastError());
    return 2;
  }
  SetConsoleCtrlHandler(IgnoreConsoleEvent, TRUE);

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE output = CreateFileW(argv[3], GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "can't write the output file (error %lu)\n", GetLastError());
    return 2;
  }
  std::wstring line;
  for (int i = 4; i < argc; ++i) vyr::AppendQuotedArgument(line, argv[i]);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(argv[4], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &info)) {
    std::fprintf(stderr, "can't start the program (error %lu)\n", GetLastError());
    return 2;
  }
  CloseHandle(info.hThread);
  if (!WaitForWindow(argv[2], info.hProcess)) {
    std::fputs("no window\n", stderr);
  }
  Sleep(500);

  if (event == L"ctrl_c") {
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  } else {
    // The system's own entry for console events sits at the same address in every process.
    using CtrlRoutine = DWORD(WINAPI*)(void*);
    const auto routine = reinterpret_cast<CtrlRoutine>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
    const DWORD code = event == L"ctrl_break" ? CTRL_BREAK_EVENT : CTRL_CLOSE_EVENT;
    HANDLE thread = routine
                        ? CreateRemoteThread(info.hProcess, nullptr, 0, routine,
                                             reinterpret_cast<void*>(uintptr_t{code}), 0, nullptr)
                        : nullptr;
    if (!thread) {
      std::fprintf(stderr, "can't send the event (error %lu)\n", GetLastError());
    } else {
      CloseHandle(thread);
    }
  }

  if (WaitForSingleObject(info.hProcess, 20000) != WAIT_OBJECT_0) {
    std::puts("running");
    TerminateProcess(info.hProcess, 1);
    return 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  std::printf("exit=%lu\n", code);
  return 0;
}
