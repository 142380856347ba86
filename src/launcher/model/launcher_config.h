#pragma once
// The launcher description: common.toml, then launcher.toml, from the launcher folder.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/config_rows.h"
#include "launcher/model/theme.h"
#include "launcher/model/toml_forward.h"

namespace vyr::launcher {

struct LauncherConfig {
  std::string name;
  std::vector<std::string> pages;
  std::vector<ConfigRow> rows;
  Theme theme = DefaultTheme();
  std::vector<std::string> required_files;
  std::vector<std::string> safe_mode;
};

// The sidebar lists every page and every frame checks every required file.
inline constexpr size_t kMaxPages = 100;
inline constexpr size_t kMaxRequiredFiles = 256;

// Reads and merges both description files, keeping at most kMaxPages pages, kMaxRows rows
// and kMaxRequiredFiles required files (the first ones). On failure returns false with the message
// in `error` and leaves `out` unchanged.
bool LoadLauncherConfig(const std::filesystem::path& launcher_dir, LauncherConfig& out,
                        std::string& error);

// A description is a few kilobytes. Both files are held parsed at once, at up to about 110
// bytes of memory and 1 µs of CPU per byte (docs/performance.md): at the bound the two take
// up to about 60 MB and half a second.
inline constexpr size_t kMaxDescriptionFileBytes = size_t{256} << 10;

// Reads one TOML file of at most kMaxDescriptionFileBytes. Errors: "{} is missing",
// "{} is larger than 256 KiB", "{}, line {}: {}".
bool ParseTomlFile(const std::filesystem::path& file, toml::table& out, std::string& error);

// The key's string, else the default.
std::string GetStringOr(const toml::table& table, std::string_view key, std::string fallback);

// The key's finite float, or integer within +-2^53, else the default: nan, inf and -inf
// count as absent, so every number taken from a description is finite.
double GetNumberOr(const toml::table& table, std::string_view key, double fallback);

}  // namespace vyr::launcher
