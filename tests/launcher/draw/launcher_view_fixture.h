#pragma once
// The application state a LauncherView points into, for tests of the launcher window's
// drawing and its pure parts. Settings are looked up as the application does: the first
// row with the key, else the settings files (here a plain map).
#include <map>
#include <string>
#include <vector>

#include "launcher/draw/launcher_view.h"
#include "launcher/model/value_text.h"

namespace vyr::launcher::testing {

struct LauncherState {
  LauncherConfig config;
  std::string config_error;
  std::vector<ui::DisplayInfo> displays;
  std::filesystem::path exe_folder;
  std::filesystem::path game_root;
  std::filesystem::path game_exe_path;
  LauncherFonts fonts;
  std::string status_text;
  bool status_is_error = false;
  int64_t status_time = 0;
  int64_t now = 0;
  std::vector<SettingValue> values;
  std::string current_page;
  int64_t hovered_row = -1;
  std::string notice;
  std::string bindings_section = "a";
  bool bindings_open = false;
  KeyCaptureState capture;

  std::map<std::string, std::string> files;  // settings no row holds
  std::vector<std::string> actions;           // button actions run
  std::vector<bool> plays;                    // safe-mode flags of Play calls
  int saves = 0;
  std::function<float(ImDrawList*, ImVec2)> draw_wordmark;

  // Appends a row with `value` as both its current and saved text; returns its index.
  size_t AddRow(ConfigRow row, std::string value = "") {
    config.rows.push_back(std::move(row));
    values.push_back({value, value});
    return config.rows.size() - 1;
  }

  std::string Get(const std::string& key) const {
    for (size_t i = 0; i < config.rows.size(); ++i) {
      if (config.rows[i].key == key) return values[i].current;
    }
    const auto it = files.find(key);
    return it == files.end() ? std::string() : it->second;
  }

  LauncherView View() {
    return LauncherView{
        .config = config,
        .config_error = config_error,
        .displays = displays,
        .exe_folder = exe_folder,
        .game_root = game_root,
        .game_exe_path = game_exe_path,
        .fonts = fonts,
        .status_text = status_text,
        .status_is_error = status_is_error,
        .status_time = status_time,
        .now = now,
        .values = values,
        .current_page = current_page,
        .hovered_row = hovered_row,
        .notice = notice,
        .bindings_section = bindings_section,
        .bindings_open = bindings_open,
        .capture = capture,
        .get_setting = [this](const std::string& key) { return Get(key); },
        .holds =
            [this](const RowCondition& c) {
              return c.key.empty() || ValuesEqual(Get(c.key), c.value);
            },
        .run_button_action = [this](const std::string& action) { actions.push_back(action); },
        .play = [this](bool safe) { plays.push_back(safe); },
        .save = [this] { ++saves; },
        .draw_wordmark = draw_wordmark,
        .draw_bindings_page = nullptr,
    };
  }
};

}  // namespace vyr::launcher::testing
