#include "launcher/app/game_root.h"

#include <system_error>

namespace vyr::launcher {
namespace {

constexpr int kMaxCandidates = 8;

// Follows symbolic links; a missing entry, a file of that name or any error counts as no.
bool IsDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path FindGameRoot(const std::filesystem::path& exe_folder) {
  std::filesystem::path candidate = exe_folder;
  for (int tried = 0; tried < kMaxCandidates && !candidate.empty(); ++tried) {
    if (IsDirectory(candidate / "assets") || IsDirectory(candidate / "settings")) {
      return candidate;
    }
    std::filesystem::path parent = candidate.parent_path();
    if (parent == candidate) {
      break;  // the root of the file system
    }
    candidate = std::move(parent);
  }
  return exe_folder;
}

}  // namespace vyr::launcher
