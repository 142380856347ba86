#pragma once
// What the launcher window reads and changes while it draws one frame: references into the
// application's state, and the application's operations that the window triggers. The
// application builds one per frame; the drawing functions own nothing.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

#include "launcher/model/choice_list.h"
#include "launcher/draw/fonts.h"
#include "launcher/model/key_capture_state.h"
#include "launcher/model/launcher_config.h"
#include "launcher/model/row_controls.h"
#include "launcher/model/setting_value.h"
#include "vyr/core/display_info.h"

namespace vyr::launcher {

struct LauncherView {
  // Read.
  const LauncherConfig& config;
  const std::string& config_error;  // non-empty: the description failed to load
  const std::vector<ui::DisplayInfo>& displays;
  const std::filesystem::path& exe_folder;
  const std::filesystem::path& game_root;
  const std::filesystem::path& game_exe_path;
  const LauncherFonts& fonts;
  const std::string& status_text;
  bool status_is_error = false;
  int64_t status_time = 0;  // ns of the monotonic clock
  int64_t now = 0;          // ns of the monotonic clock, this frame

  // Read and written.
  std::vector<SettingValue>& values;  // one per row of `config`
  std::string& current_page;
  int64_t& hovered_row;  // -1: none
  std::string& notice;   // the game's exit notice
  std::string& bindings_section;
  bool& bindings_open;
  KeyCaptureState& capture;

  // The application's operations.
  SettingLookup get_setting;
  ConditionCheck holds;
  std::function<void(const std::string& action)> run_button_action;
  std::function<void(bool safe_mode)> play;
  std::function<void()> save;
  // Draws the title wordmark with its top-left corner at `pos`; returns its height.
  std::function<float(ImDrawList* draw_list, ImVec2 pos)> draw_wordmark;
  std::function<void(ImVec2 origin, ImVec2 size)> draw_bindings_page;
};

}  // namespace vyr::launcher
