/*
 * Maps a description button's action word to a ButtonAction, and finds the folders that the logs
 * and settings buttons open, returning none when the folder isn't there so that the caller can
 * show a status line instead.
 */
#include "launcher/model/button_actions.h"

#include "vyr/core/shell_open.h"

namespace vyr::launcher {

// Comparisons are exact and case-sensitive; an empty word or any unlisted word gives kUnknown.
ButtonAction ParseButtonAction(std::string_view action) {
  if (action == kBindingsAction) return ButtonAction::kBindings;
  if (action == "open_logs") return ButtonAction::kOpenLogs;
  if (action == "open_settings") return ButtonAction::kOpenSettings;
  if (action == "reset_all") return ButtonAction::kResetAll;
  if (action == "reset_page") return ButtonAction::kResetPage;
  return ButtonAction::kUnknown;
}

std::optional<std::filesystem::path> FindLogsFolder(const std::filesystem::path& exe_folder,
                                                    const std::filesystem::path& game_root) {
  // The program's folder is tried before the game root, so a logs folder beside the program wins
  // when both exist.
  for (const std::filesystem::path& base : {exe_folder, game_root}) {
    std::filesystem::path candidate = base / "logs";
    if (vyr::IsFolder(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> FindSettingsFolder(const std::filesystem::path& settings_dir) {
  if (vyr::IsFolder(settings_dir)) return settings_dir;
  return std::nullopt;
}

}  // namespace vyr::launcher
