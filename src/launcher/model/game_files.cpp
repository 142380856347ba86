#include "launcher/model/game_files.h"

#include <system_error>

#include "vyr/core/path.h"

namespace vyr::launcher {
namespace {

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
    if (!Exists(game_root / vyr::to_path(name))) missing.push_back(name);
  }
  if (!Exists(game_exe_path)) missing.emplace_back(kGameExeName);
  return missing;
}

}  // namespace vyr::launcher
