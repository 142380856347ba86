#pragma once
// Starting a program as a child process and waiting for it, the POSIX and Windows forms
// side by side. POSIX: posix_spawn from an argument list, never through a shell, with
// default signal handling, an empty signal mask and no descriptors inherited beyond
// standard input, output and error. Windows: CreateProcessW with the arguments quoted into
// one command line as the C runtime splits it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <sys/types.h>
#endif

namespace vyr {

// A started child: its process id (POSIX) or process handle (Windows); kNoChild for none.
#ifdef _WIN32
using ChildId = void*;
#else
using ChildId = pid_t;
#endif
inline constexpr ChildId kNoChild{};

// Starts `program` with `args` (UTF-8) after the program itself, which is argv[0]. With
// `search_path` a program name without a folder is looked for in PATH. An empty `dir` keeps the
// launcher's working directory. Returns 0 with `child` set, or the system's error number (ENOENT or
// ERROR_FILE_NOT_FOUND for a missing program; kProgramPathTooLong, kArgumentHoldsNul and
// kArgumentsTooLong, see there). The child gets its arguments byte for byte or is not started.
int SpawnChild(const std::filesystem::path& program, bool search_path,
               const std::vector<std::string>& args, const std::filesystem::path& dir,
               ChildId& child);

// SpawnChild's result when Windows refused a program whose full path is longer than
// kMaxProgramPathLength (MAX_PATH less its terminating null) as a name it can't find or read,
// although it was given in the long form (ERROR_FILENAME_EXCED_RANGE; Wine 8 starts no program
// from so long a path). Never returned elsewhere.
inline constexpr size_t kMaxProgramPathLength = 259;
#ifdef _WIN32
inline constexpr int kProgramPathTooLong = 206;
#else
inline constexpr int kProgramPathTooLong = -1;
#endif

// SpawnChild's result when an argument holds a NUL character (U+0000): argv and Windows' command
// line end at the first one, so the child would get the argument cut and lose every one after
// it. Nothing is started. Never a system error number.
inline constexpr int kArgumentHoldsNul = -2;

// SpawnChild's result when the arguments are too long to pass: on Windows a command line
// (program path and arguments, quoted) of more than kMaxCommandLineLength UTF-16 units, which
// CreateProcessW refuses (Wine 8 passes it cut instead), is not tried; elsewhere the system's
// E2BIG (ARG_MAX, or a single argument longer than the system takes).
inline constexpr size_t kMaxCommandLineLength = 32766;  // 32 767 with the terminating null
#ifdef _WIN32
inline constexpr int kArgumentsTooLong = -3;
#else
inline constexpr int kArgumentsTooLong = E2BIG;
#endif

#ifdef _WIN32
// The command line CreateProcessW gets for `program` and `args` (UTF-8): each quoted as the C
// runtime splits it back (AppendQuotedArgument), the program path first.
std::wstring WindowsCommandLine(const std::filesystem::path& program,
                                const std::vector<std::string>& args);
#endif

// True when `dir` can't be a child's working directory for its length alone: Windows keeps a
// process's current directory, with a trailing backslash and the terminating null, in
// MAX_PATH (260) UTF-16 units whatever the program's long-path awareness, so a full path of
// more than kMaxWorkingDirectoryLength units can't be one. Never elsewhere.
inline constexpr size_t kMaxWorkingDirectoryLength = 258;
bool WorkingDirectoryTooLong(const std::filesystem::path& dir);

// Waits for the child to end and releases it. Its exit code, or 128 + the signal number
// when a signal ended it (POSIX, as shells report it); none when it can't be waited for or
// its code can't be read.
std::optional<int32_t> WaitForChild(ChildId child);

// Releases a child that is not waited for: one that has already ended is reaped (POSIX),
// the handle is closed (Windows); a child still running is left to run.
void ReleaseChild(ChildId child);

// Appends `arg` to a Windows command line, quoted so that the C runtime splits it back
// into exactly `arg`.
void AppendQuotedArgument(std::wstring& line, std::wstring_view arg);

}  // namespace vyr
