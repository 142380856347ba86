#include "launcher/app/game_process.h"

#include <fmt/format.h>

#include "vyr/core/path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>

#include "vyr/core/child_process.h"
#endif

namespace vyr::launcher {

GameProcess::~GameProcess() {
#ifdef _WIN32
  if (handle != nullptr) CloseHandle(handle);
#else
  // Reaps a game that has already ended; one still running is left alone.
  if (pid != 0) waitpid(pid, nullptr, WNOHANG);
#endif
}

void AppendQuotedArgument(std::wstring& line, std::wstring_view arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring_view::npos) {
    line += arg;
    return;
  }
  line += L'"';
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
    } else if (c == L'"') {
      line.append(2 * backslashes + 1, L'\\');
      line += L'"';
      backslashes = 0;
    } else {
      line.append(backslashes, L'\\');
      line += c;
      backslashes = 0;
    }
  }
  line.append(2 * backslashes, L'\\');
  line += L'"';
}

bool StartGameProcess(GameProcess& process, const std::filesystem::path& exe,
                      const std::vector<std::string>& args, const std::filesystem::path& dir,
                      std::string& error) {
#ifdef _WIN32
  std::wstring line;
  AppendQuotedArgument(line, exe.native());
  for (const std::string& arg : args) AppendQuotedArgument(line, vyr::to_path(arg).native());
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      dir.c_str(), &startup, &info)) {
    const unsigned long code = GetLastError();
    error = fmt::format("Can't start {} (error {})", vyr::path_to_utf8(exe.filename()), code);
    return false;
  }
  CloseHandle(info.hThread);
  process.handle = info.hProcess;
  return true;
#else
  // argv[0] is the program's path, as the first word of the Windows command line.
  std::vector<std::string> argv;
  argv.reserve(args.size() + 1);
  argv.push_back(exe.native());
  argv.insert(argv.end(), args.begin(), args.end());
  pid_t pid = 0;
  if (const int code = SpawnChild(exe, false, argv, dir, pid); code != 0) {
    error = fmt::format("Can't start {} (error {})", vyr::path_to_utf8(exe.filename()), code);
    return false;
  }
  process.pid = pid;
  return true;
#endif
}

std::optional<int32_t> WaitForGameExit(GameProcess& process) {
#ifdef _WIN32
  if (process.handle == nullptr) return -1;
  DWORD code = 0;
  const bool read = WaitForSingleObject(process.handle, INFINITE) == WAIT_OBJECT_0 &&
                    GetExitCodeProcess(process.handle, &code);
  CloseHandle(process.handle);
  process.handle = nullptr;
  if (!read) return std::nullopt;
  return static_cast<int32_t>(code);
#else
  if (process.pid == 0) return -1;
  // Fails when the game was reaped elsewhere, e.g. with SIGCHLD ignored.
  const int code = WaitForChild(process.pid);
  process.pid = 0;
  if (code < 0) return std::nullopt;
  return code;
#endif
}

void WaitForGame(std::shared_ptr<GameProcess> process,
                 const std::function<void(std::optional<int32_t>)>& report) {
  const std::optional<int32_t> code = WaitForGameExit(*process);
  report(code);
  process.reset();
}

std::string FormatExitCode(int32_t code) {
  const auto value = static_cast<uint32_t>(code);
  switch (value) {
    case 0x80000003u: return "0x80000003 (breakpoint)";
    case 0xC0000005u: return "0xC0000005 (access violation)";
    case 0xC000001Du: return "0xC000001D (illegal instruction)";
    case 0xC00000FDu: return "0xC00000FD (stack overflow)";
    case 0xC0000409u: return "0xC0000409 (stack buffer overrun / fail fast)";
    default: break;
  }
  if (value >= 0xC0000000u) return fmt::format("0x{:08X}", value);
  return fmt::format("{}", code);
}

std::string ExitNoticeText(std::optional<int32_t> code) {
  if (!code) return "The game stopped; its exit code could not be read.";
  return fmt::format("The game stopped with code {}.", FormatExitCode(*code));
}

}  // namespace vyr::launcher
