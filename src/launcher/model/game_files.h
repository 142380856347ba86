#pragma once
// The game's own files: its executable beside the launcher and the files the description
// requires under the game root.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::launcher {

// The game executable's file name, in the program folder.
inline constexpr std::string_view kGameExeName = "kestrel.exe";

// The required files (names as written) missing under `game_root`, in order, then
// kGameExeName when `game_exe_path` is missing. Any kind of entry counts as present.
std::vector<std::string> FindMissingGameFiles(const std::vector<std::string>& required_files,
                                              const std::filesystem::path& game_root,
                                              const std::filesystem::path& game_exe_path);

// "Can't start {exe's file name}: its folder's path is too long for Windows (over 258
// characters)" when `folder`, where the game starts, is too long to be a working directory on
// Windows; empty when it can be one, and always elsewhere.
std::string FolderTooLongText(const std::filesystem::path& exe,
                              const std::filesystem::path& folder);

// "Can't start {exe's file name}: its path is too long for Windows (over 259 characters)", for
// a start that Windows refused for that reason (kProgramPathTooLong).
std::string ProgramPathTooLongText(const std::filesystem::path& exe);

}  // namespace vyr::launcher
