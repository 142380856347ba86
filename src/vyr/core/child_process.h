#pragma once
// Starting a program as a child process on POSIX systems: from an argument list, never
// through a shell, with default signal handling, an empty signal mask and no descriptors
// inherited beyond standard input, output and error.
#ifndef _WIN32
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vyr::launcher {

// Starts `program` with `args` (argv[0] first). With `search_path` a program name without a
// slash is looked for in PATH. An empty `dir` keeps the launcher's working directory.
// Returns 0 with `pid` set, or the system's error number (ENOENT for a missing program).
int SpawnChild(const std::filesystem::path& program, bool search_path,
               const std::vector<std::string>& args, const std::filesystem::path& dir,
               pid_t& pid);

// Waits for the child to end and returns its exit code, or 128 + the signal number when a
// signal ended it (as shells report it); -1 when it can't be waited for.
int WaitForChild(pid_t pid);

}  // namespace vyr::launcher
#endif
