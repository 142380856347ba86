/*
 * Checks that the game's required files and its program exist before a launch. Also builds the
 * messages shown when a folder or program path is too long for Windows to start the game.
 */
#include "launcher/model/game_files.h"

#include <system_error>

#include <fmt/format.h>

#include "vyr/core/child_process.h"
#include "vyr/core/path.h"

namespace vyr::launcher {
namespace {

// An entry of any kind counts, a folder included. Any status error, absence included, counts as
// missing.
bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  static_cast<void>(std::filesystem::status(path, error));
  return !error;
}

}  // namespace

std::vector<std::string> FindMissingGameFiles(const std::vector<std::string>& required_files,
                                              const std::filesystem::path& game_root,
                                              const std::filesystem::path& game_exe_path) {
  std::vector<std::string> missing;
  for (const std::string& name : required_files) {
    // Each name is taken relative to the game root and converted through to_path.
    if (!Exists(game_root / vyr::to_path(name))) missing.push_back(name);
  }
  // The program is checked by its full path, reported under kGameExeName, and listed after the
  // required files.
  if (!Exists(game_exe_path)) missing.emplace_back(kGameExeName);
  return missing;
}

std::string FolderTooLongText(const std::filesystem::path& exe,
                              const std::filesystem::path& folder) {
  // Empty text means the folder's path is short enough. Only the program's file name appears in
  // the message.
  if (!WorkingDirectoryTooLong(folder)) return {};
  return fmt::format(
      "Can't start {}: its folder's path is too long for Windows (over {} characters)",
      vyr::path_to_utf8(exe.filename()), kMaxWorkingDirectoryLength);
}

std::string ProgramPathTooLongText(const std::filesystem::path& exe) {
  return fmt::format("Can't start {}: its path is too long for Windows (over {} characters)",
                     vyr::path_to_utf8(exe.filename()), kMaxProgramPathLength);
}

}  // namespace vyr::launcher
