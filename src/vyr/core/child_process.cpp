#include "vyr/core/child_process.h"

#include <algorithm>

#include "vyr/core/path.h"

#ifdef _WIN32
#include <windows.h>
#include <pathcch.h>
#else
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace vyr {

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

namespace {

bool AnyHoldsNul(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg.find('\0') != std::string::npos; });
}

}  // namespace

#ifdef _WIN32

namespace {

// `path` in the form Windows takes at any length: full and canonical, with the `\\?\` prefix
// when it is longer than MAX_PATH; shorter paths keep their usual form. The path itself when
// it can't be made one.
std::wstring LongPathForm(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  if (error) return path.native();
  if (full.native().size() <= kMaxProgramPathLength) return full.native();
  PWSTR canonical = nullptr;
  if (FAILED(PathAllocCanonicalize(full.c_str(), PATHCCH_ALLOW_LONG_PATHS, &canonical))) {
    return full.native();
  }
  std::wstring result(canonical);
  LocalFree(canonical);
  return result;
}

}  // namespace

bool WorkingDirectoryTooLong(const std::filesystem::path& dir) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(dir, error);
  return (error ? dir : full).native().size() > kMaxWorkingDirectoryLength;
}

std::wstring WindowsCommandLine(const std::filesystem::path& program,
                                const std::vector<std::string>& args) {
  std::wstring line;
  AppendQuotedArgument(line, program.native());
  for (const std::string& arg : args) AppendQuotedArgument(line, to_path(arg).native());
  return line;
}

int SpawnChild(const std::filesystem::path& program, bool search_path,
               const std::vector<std::string>& args, const std::filesystem::path& dir,
               ChildId& child) {
  if (AnyHoldsNul(args)) return kArgumentHoldsNul;
  std::wstring line = WindowsCommandLine(program, args);
  if (line.size() > kMaxCommandLineLength) return kArgumentsTooLong;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  // Without an application name CreateProcessW takes the program from the command line and
  // looks for it in PATH too. The application name in its long form: a program whose path is
  // longer than MAX_PATH starts too; the command line keeps the path as given.
  const std::wstring application = search_path ? std::wstring() : LongPathForm(program);
  if (!CreateProcessW(search_path ? nullptr : application.c_str(), line.data(), nullptr, nullptr,
                      FALSE, 0, nullptr, dir.empty() ? nullptr : dir.c_str(), &startup, &info)) {
    const DWORD error = GetLastError();
    const bool name_error = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                            error == ERROR_INVALID_NAME || error == ERROR_FILENAME_EXCED_RANGE;
    // A file that is there but "not found" only for the length of its path.
    std::error_code ignored;
    if (name_error && !search_path && application.size() > kMaxProgramPathLength &&
        std::filesystem::exists(program, ignored)) {
      return kProgramPathTooLong;
    }
    return static_cast<int>(error);
  }
  CloseHandle(info.hThread);
  child = info.hProcess;
  return 0;
}

std::optional<int32_t> WaitForChild(ChildId child) {
  DWORD code = 0;
  const bool read =
      WaitForSingleObject(child, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(child, &code);
  CloseHandle(child);
  if (!read) return std::nullopt;
  return static_cast<int32_t>(code);
}

void ReleaseChild(ChildId child) {
  if (child != kNoChild) CloseHandle(child);
}

#else

bool WorkingDirectoryTooLong(const std::filesystem::path&) { return false; }

namespace {

// Owns the spawn attributes and file actions for one call.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  int error = 0;

  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  void Check(int result) {
    if (error == 0) error = result;
  }
};

}  // namespace

int SpawnChild(const std::filesystem::path& program, bool search_path,
               const std::vector<std::string>& args, const std::filesystem::path& dir,
               ChildId& child) {
  if (AnyHoldsNul(args)) return kArgumentHoldsNul;
  SpawnSetup setup;
  // The child gets default handlers for every signal and blocks none, whatever the
  // launcher's threads (SDL, the Vulkan driver) set up for themselves.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  setup.Check(posix_spawnattr_setsigdefault(&setup.attr, &all));
  setup.Check(posix_spawnattr_setsigmask(&setup.attr, &none));
  setup.Check(
      posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK));
  if (!dir.empty()) setup.Check(posix_spawn_file_actions_addchdir_np(&setup.actions, dir.c_str()));
  setup.Check(posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3));
  if (setup.error != 0) return setup.error;

  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // A relative program path would be resolved in the child's new working directory.
  std::error_code ec;
  const bool has_slash = program.native().find('/') != std::string::npos;
  const std::filesystem::path resolved =
      has_slash && program.is_relative() ? std::filesystem::absolute(program, ec) : program;

  pid_t pid = 0;
  const int result =
      search_path
          ? posix_spawnp(&pid, resolved.c_str(), &setup.actions, &setup.attr, argv.data(), environ)
          : posix_spawn(&pid, resolved.c_str(), &setup.actions, &setup.attr, argv.data(), environ);
  if (result == 0) child = pid;
  return result;
}

std::optional<int32_t> WaitForChild(ChildId child) {
  int status = 0;
  pid_t result;
  do {
    result = waitpid(child, &status, 0);
  } while (result == -1 && errno == EINTR);
  // Fails when the child was reaped elsewhere, e.g. with SIGCHLD ignored.
  if (result != child) return std::nullopt;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return std::nullopt;
}

void ReleaseChild(ChildId child) {
  if (child != kNoChild) waitpid(child, nullptr, WNOHANG);
}

#endif

}  // namespace vyr
