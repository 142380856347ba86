#pragma once
// Where the game's data lives relative to the launcher executable.
#include <filesystem>

namespace vyr::launcher {

// The first of `exe_folder` and its ancestors (8 folders at most) that holds a directory
// named "assets" or "settings"; `exe_folder` itself when none does.
std::filesystem::path FindGameRoot(const std::filesystem::path& exe_folder);

}  // namespace vyr::launcher
