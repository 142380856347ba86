#pragma once
// What a description button may ask for, and where the logs and settings folders are.
#include <filesystem>
#include <optional>
#include <string_view>

namespace vyr::launcher {

// The action that opens the key-bindings page; key-binding rows run it too.
inline constexpr std::string_view kBindingsAction = "bindings";

enum class ButtonAction {
  kBindings,      // "bindings": the key-bindings page
  kOpenLogs,      // "open_logs"
  kOpenSettings,  // "open_settings"
  kResetAll,      // "reset_all"
  kResetPage,     // "reset_page"
  kUnknown,       // anything else, matched exactly
};

ButtonAction ParseButtonAction(std::string_view action);

inline constexpr std::string_view kUnknownActionStatus = "This button isn't available yet";
inline constexpr std::string_view kNoLogsStatus = "No logs yet: the game writes them when it runs";
inline constexpr std::string_view kNoSettingsFolderStatus =
    "No settings folder yet: saving settings makes it";

// The "logs" directory beside the program, else under the game root; none when neither
// is a directory (symbolic links followed, errors count as no).
std::optional<std::filesystem::path> FindLogsFolder(const std::filesystem::path& exe_folder,
                                                    const std::filesystem::path& game_root);

// The settings folder when it is a folder, by the same test; none otherwise.
std::optional<std::filesystem::path> FindSettingsFolder(const std::filesystem::path& settings_dir);

}  // namespace vyr::launcher
