/*
 * Starts the game and reports how it ended. StartGameProcess first checks the folder and program
 * path lengths, then calls SpawnChild, and turns any failure code into status text.
 * WaitForGameExit waits on `process.child` and then sets it to kNoChild, and the destructor
 * releases whatever child is still stored. FormatExitCode and ExitNoticeText turn the exit code
 * into notice text.
 */
#include "launcher/app/game_process.h"

#include <algorithm>

#include <fmt/format.h>

#include "launcher/model/game_files.h"
#include "vyr/core/path.h"

namespace vyr::launcher {

namespace {

// The status text for SpawnChild's `code`: the launcher's own words where it knows why.
std::string StartErrorText(const std::filesystem::path& exe, const std::vector<std::string>& args,
                           int code) {
  const std::string name = vyr::path_to_utf8(exe.filename());
  if (code == kProgramPathTooLong) return ProgramPathTooLongText(exe);
  if (code == kArgumentHoldsNul) {
    const auto nul = std::find_if(args.begin(), args.end(), [](const std::string& arg) {
      return arg.find('\0') != std::string::npos;
    });
    // The position is one-based and names the first argument that holds a NUL, so the third
    // argument reads as "argument 3".
    return fmt::format("Can't start {}: its argument {} holds a NUL character (\\u0000)", name,
                       nul - args.begin() + 1);
  }
  if (code == kArgumentsTooLong) {
#ifdef _WIN32
    return fmt::format(
        "Can't start {}: its command line is too long for Windows (over {} characters)", name,
        kMaxCommandLineLength);
#else
    return fmt::format("Can't start {}: its arguments are too long for the system", name);
#endif
  }
  return fmt::format("Can't start {} (error {})", name, code);
}

}  // namespace

GameProcess::~GameProcess() {
  // Releases a game that has already ended; one still running is left alone.
  ReleaseChild(child);
}

bool StartGameProcess(GameProcess& process, const std::filesystem::path& exe,
                      const std::vector<std::string>& args, const std::filesystem::path& dir,
                      std::string& error) {
  // Windows would refuse it with a number that reads like a missing file.
  if (std::string too_long = FolderTooLongText(exe, dir); !too_long.empty()) {
    error = std::move(too_long);
    return false;
  }
  if (const int code = SpawnChild(exe, false, args, dir, process.child); code != 0) {
    error = StartErrorText(exe, args, code);
    return false;
  }
  return true;
}

std::optional<int32_t> WaitForGameExit(GameProcess& process) {
  // With no child, because none was started or it was already waited for, the result is -1 rather
  // than an empty code.
  if (process.child == kNoChild) return -1;
  const std::optional<int32_t> code = WaitForChild(process.child);
  // The child is cleared so that a second wait returns -1 instead of waiting on an ended child
  // again.
  process.child = kNoChild;
  return code;
}

void WaitForGame(std::shared_ptr<GameProcess> process,
                 const std::function<void(std::optional<int32_t>)>& report) {
  const std::optional<int32_t> code = WaitForGameExit(*process);
  report(code);
  // Drops this call's share of the process only after `report` has run.
  process.reset();
}

std::string FormatExitCode(int32_t code) {
  // The code is read as unsigned so that Windows status values match, e.g. -1073741819 becomes
  // 0xC0000005.
  const auto value = static_cast<uint32_t>(code);
  switch (value) {
    case 0x80000003u: return "0x80000003 (breakpoint)";
    case 0xC0000005u: return "0xC0000005 (access violation)";
    case 0xC000001Du: return "0xC000001D (illegal instruction)";
    case 0xC00000FDu: return "0xC00000FD (stack overflow)";
    case 0xC0000409u: return "0xC0000409 (stack buffer overrun / fail fast)";
    default: break;
  }
  // Other codes from 0xC0000000 up print in hex, so -1 shows as 0xFFFFFFFF, while 1 prints as "1".
  if (value >= 0xC0000000u) return fmt::format("0x{:08X}", value);
  return fmt::format("{}", code);
}

std::string ExitNoticeText(std::optional<int32_t> code) {
  if (!code) return "The game stopped; its exit code could not be read.";
  return fmt::format("The game stopped with code {}.", FormatExitCode(*code));
}

}  // namespace vyr::launcher
