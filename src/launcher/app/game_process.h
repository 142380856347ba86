#pragma once
// Starting the game executable, waiting for it and naming its exit code.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vyr/core/child_process.h"

namespace vyr::launcher {

// The started game, shared by the code that starts it and the thread that waits for it.
// The waiting thread releases the process once it has the exit code; the destructor
// releases it only if that never happened.
class GameProcess {
 public:
  GameProcess() = default;
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  ChildId child = kNoChild;  // none until started and after it has been waited for
};

// Starts `exe` with `args` in the working directory `dir`, inheriting the launcher's
// environment. On success fills `process` and returns true; otherwise sets `error` to
// "Can't start {} (error {})" with the file name and the system's error number, or to the
// launcher's own words when Windows can't start it for the length of a path: `dir` too long to
// be a working directory (FolderTooLongText, not tried), or the program's path refused
// (ProgramPathTooLongText). Arguments that can't reach the game whole are refused before the
// start in its words too: "Can't start {}: its argument {} holds a NUL character (\u0000)"
// (counted from 1), "Can't start {}: its command line is too long for Windows (over 32766
// characters)" on Windows, "Can't start {}: its arguments are too long for the system"
// elsewhere.
bool StartGameProcess(GameProcess& process, const std::filesystem::path& exe,
                      const std::vector<std::string>& args, const std::filesystem::path& dir,
                      std::string& error);

// Blocks until the game has ended and returns its exit code: -1 when `process` holds no
// process, none when the code can't be read (never 0: that would end the launcher as if
// the game had ended well), 128 + the signal number when a signal ended it (POSIX).
// Releases the process.
std::optional<int32_t> WaitForGameExit(GameProcess& process);

// The waiting thread's body: waits, hands the exit code to `report`, then drops its
// reference to the process.
void WaitForGame(std::shared_ptr<GameProcess> process,
                 const std::function<void(std::optional<int32_t>)>& report);

// The text of an exit code: the known Windows exception codes by name, other codes from
// 0xC0000000 up in hexadecimal, everything else in signed decimal.
std::string FormatExitCode(int32_t code);

// The notice the window comes back with when the game ended with `code` (not 0), or
// "The game stopped; its exit code could not be read." when there is no code.
std::string ExitNoticeText(std::optional<int32_t> code);

}  // namespace vyr::launcher
