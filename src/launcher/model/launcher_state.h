#pragma once
// What the launcher knows between frames, apart from its window: where the program and the
// game live, the description, the settings files with each row's value, and what the player
// is looking at. The application owns the one instance; each frame the drawing reads it and
// writes the player's changes into it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/choice_list.h"
#include "launcher/model/config_rows.h"
#include "launcher/model/key_capture_state.h"
#include "launcher/model/key_summary_cache.h"
#include "launcher/model/launcher_config.h"
#include "launcher/model/row_controls.h"
#include "launcher/model/setting_value.h"
#include "launcher/model/settings_store.h"
#include "vyr/core/display_info.h"

namespace vyr::launcher {

struct LauncherState {
  // Folders and files, found at start.
  std::filesystem::path ExeFolder;
  std::filesystem::path LauncherDir;
  std::filesystem::path GameRoot;
  std::filesystem::path GameExePath;

  // The description, and its error when it failed to load (an empty one stands in then).
  LauncherConfig Config;
  std::string ConfigError;

  // The settings files (the one record of what they hold, and of the settings folder), one
  // value per row of Config, and the displays for the choice lists.
  SettingsStore Store;
  std::vector<SettingValue> Values;
  std::vector<vyr::ui::DisplayInfo> Displays;
  // What the "file:" choice tags found in ExeFolder (see LibraryProbe for when it forgets).
  LibraryProbe Libraries;
  OfferedChoiceCache OfferedChoiceLists;
  KeySummaryCache KeySummaries;

  // What the window shows.
  std::string CurrentPage;
  int64_t HoveredRow = -1;  // -1: none
  std::string Notice;       // the game's exit notice
  std::string StatusText;
  bool StatusIsError = false;
  int64_t StatusTime = 0;  // ns of the monotonic clock
  bool BindingsOpen = false;
  std::string BindingsSection = "a";  // a gamepad button id, or the PC actions
  KeyCaptureState Capture;

  // The settings folder: the one the settings files were last loaded from.
  const std::filesystem::path& SettingsDir() const { return Store.dir(); }

  // Reads the settings files of `settings_dir` and replaces Values: edits not saved are
  // dropped. Without a folder, the settings folder's files are read again.
  void LoadValues(const std::filesystem::path& settings_dir);
  void LoadValues() { LoadValues(SettingsDir()); }
  // The current text of the first row with that key, else the key's value in the always
  // loaded settings files, else empty.
  std::string GetSettingValue(std::string_view key) const;
  bool EvaluateCondition(const RowCondition& condition) const;

  // The two look-ups as the model's functions take them.
  SettingLookup SettingLookupFunction() const;
  ConditionCheck ConditionCheckFunction() const;
};

}  // namespace vyr::launcher
