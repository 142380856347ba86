/*
 * Loads common.toml, then launcher.toml, from the launcher folder into a LauncherConfig.
 * common.toml gives the pages, the safe_mode list, the shared rows and a theme table.
 * launcher.toml gives the game's name, its required files, a safe_mode replacement, the shared
 * rows to hide, its own rows and a second theme table. Game rows replace shared rows with the same
 * key. The theme tables apply common first and game second, then the derived colours are set. Both
 * files pass through ParseTomlFile, which checks size and nesting before the TOML parser runs. The
 * result is built locally and moved out only on success.
 */
#include "launcher/model/launcher_config.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <optional>
#include <set>
#include <toml++/toml.h>

#include "launcher/model/toml_nesting.h"
#include "vyr/core/path.h"
#include "vyr/core/read_file.h"

namespace vyr::launcher {

namespace {

// Appends each element's text, up to `limit` texts in `out`; an element that is not a
// string gives the empty text.
void AppendStrings(const toml::array& array, std::vector<std::string>& out,
                   size_t limit = SIZE_MAX) {
  for (const toml::node& element : array) {
    // Checked before each push, so `limit` caps the total size of `out`, counting entries it
    // already held.
    if (out.size() >= limit) break;
    const auto* text = element.as_string();
    // A non-string element keeps its slot as empty text, so later entries do not shift.
    out.push_back(text ? text->get() : std::string());
  }
}

void AppendStrings(const toml::table& table, std::string_view key, std::vector<std::string>& out,
                   size_t limit = SIZE_MAX) {
  // A missing key, or a value that is not an array, adds nothing.
  if (const toml::array* array = table.get_as<toml::array>(key)) AppendStrings(*array, out, limit);
}

// An element that is not a string hides the rows without a key.
void HideRows(const toml::array& hide, std::vector<ConfigRow>& rows) {
  // Duplicates in `hide` collapse, and each row is tested by one set lookup.
  std::set<std::string, std::less<>> keys;
  for (const toml::node& element : hide) {
    const auto* text = element.as_string();
    keys.insert(text ? text->get() : std::string());
  }
  // The rows that remain keep their order.
  std::erase_if(rows, [&keys](const ConfigRow& row) { return keys.contains(row.key); });
}

// A keyed row replaces the first row with its key in place; others are appended.
void MergeRows(std::vector<ConfigRow>&& added, std::vector<ConfigRow>& rows) {
  for (ConfigRow& row : added) {
    auto same_key = rows.end();
    // Rows without a key never match, so each unkeyed game row is appended.
    if (!row.key.empty()) {
      same_key = std::find_if(rows.begin(), rows.end(),
                              [&row](const ConfigRow& r) { return r.key == row.key; });
    }
    // Replacing in place keeps the position common.toml gave the row. Only the first row with that
    // key is replaced.
    if (same_key != rows.end()) {
      *same_key = std::move(row);
    } else {
      rows.push_back(std::move(row));
    }
  }
}

}  // namespace

bool ParseTomlFile(const std::filesystem::path& file, toml::table& out, std::string& error) {
  const std::string name = vyr::path_to_utf8(file);
  std::error_code why;
  const std::optional<std::string> bytes =
      vyr::filesystem::ReadWholeFile(file, &why, kMaxDescriptionFileBytes);
  if (!bytes) {
    // Only file_too_large gets the size message, where 256 KiB is kMaxDescriptionFileBytes >> 10.
    // Any other read failure is reported as missing.
    error = why == std::errc::file_too_large
                ? fmt::format("{} is larger than {} KiB", name, kMaxDescriptionFileBytes >> 10)
                : fmt::format("{} is missing", name);
    return false;
  }
  // Zero means no line is nested too deeply. The check runs before toml::parse, so the parser
  // never sees such input.
  if (const size_t line = FindOverNestedLine(*bytes)) {
    error = fmt::format("{}, line {}: {}", name, line, "keys and tables nested too deeply");
    return false;
  }
  try {
    // The UTF-8 name is passed as the source path, and the catch below reports the line where the
    // parse error starts.
    out = toml::parse(*bytes, std::string_view(name));
  } catch (const toml::parse_error& e) {
    error = fmt::format("{}, line {}: {}", name, e.source().begin.line, e.description());
    return false;
  }
  return true;
}

std::string GetStringOr(const toml::table& table, std::string_view key, std::string fallback) {
  if (const auto* text = table.get_as<std::string>(key)) return text->get();
  return fallback;
}

double GetNumberOr(const toml::table& table, std::string_view key, double fallback) {
  const toml::node* node = table.get(key);
  if (!node) return fallback;
  if (const auto* f = node->as_floating_point()) {
    return std::isfinite(f->get()) ? f->get() : fallback;  // nan and inf count as absent
  }
  if (const auto* i = node->as_integer()) {
    constexpr int64_t limit = int64_t{1} << 53;  // every integer up to here is an exact double
    // Integers beyond ±2^53 return the fallback rather than a rounded double.
    if (i->get() >= -limit && i->get() <= limit) return static_cast<double>(i->get());
  }
  return fallback;
}

bool LoadLauncherConfig(const std::filesystem::path& launcher_dir, LauncherConfig& out,
                        std::string& error) {
  toml::table common;
  if (!ParseTomlFile(launcher_dir / "common.toml", common, error)) return false;
  toml::table game_file;
  if (!ParseTomlFile(launcher_dir / "launcher.toml", game_file, error)) return false;

  LauncherConfig config;
  // Keeps the first 100 pages; the shared safe_mode list has no cap.
  AppendStrings(common, "pages", config.pages, kMaxPages);
  AppendStrings(common, "safe_mode", config.safe_mode);
  if (!ParseRows(common, config.rows, error)) {
    error = "common.toml: " + error;
    return false;
  }

  // Stays "Game" when launcher.toml has no [game] table or no string name.
  config.name = "Game";
  if (const toml::table* game = game_file.get_as<toml::table>("game")) {
    config.name = GetStringOr(*game, "name", "Game");
    AppendStrings(*game, "required_files", config.required_files, kMaxRequiredFiles);
    // A game safe_mode array, even an empty one, replaces the shared list as a whole.
    if (const toml::array* safe_mode = game->get_as<toml::array>("safe_mode")) {
      config.safe_mode.clear();
      AppendStrings(*safe_mode, config.safe_mode);
    }
  }
  // Only the shared rows are in the list yet, so `hide` never removes a game row.
  if (const toml::table* shared = game_file.get_as<toml::table>("common")) {
    if (const toml::array* hide = shared->get_as<toml::array>("hide")) HideRows(*hide, config.rows);
  }
  std::vector<ConfigRow> game_rows;
  // A failure here leaves `out` untouched, like every other early return.
  if (!ParseRows(game_file, game_rows, error)) {
    error = "launcher.toml: " + error;
    return false;
  }
  MergeRows(std::move(game_rows), config.rows);
  // Truncating after the merge keeps the first kMaxRows rows, so appended game rows are the first
  // to be cut.
  if (config.rows.size() > kMaxRows) config.rows.resize(kMaxRows);

  const toml::table* common_theme = common.get_as<toml::table>("theme");
  const toml::table* game_theme = game_file.get_as<toml::table>("theme");
  if (common_theme) ApplyThemeTable(*common_theme, launcher_dir, config.theme);
  // Applied second, so the game's theme keys override the common ones.
  if (game_theme) ApplyThemeTable(*game_theme, launcher_dir, config.theme);
  // Gets the game theme table, or null when launcher.toml has none.
  DeriveThemeColors(game_theme, config.theme.colors);

  // `out` is written only here, so every failure above leaves it as it was.
  out = std::move(config);
  return true;
}

}  // namespace vyr::launcher
