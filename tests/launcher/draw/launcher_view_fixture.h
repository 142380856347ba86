#pragma once
// A launcher for tests of the window's drawing: the application's real state, whose look-ups
// read the rows and the settings files as the program's do, and actions that are recorded
// instead of run.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "launcher/draw/launcher_view.h"
#include "support/temp_folder.h"

namespace vyr::testing {

class TestLauncher : public launcher::LauncherActions {
 public:
  launcher::LauncherState state;
  launcher::LauncherFonts fonts;
  std::vector<launcher::SizedFont> wordmark_fonts;
  int64_t now = 0;

  std::vector<std::string> actions;  // button actions run
  std::vector<bool> plays;           // safe-mode flags of Play calls
  int saves = 0;
  std::vector<std::pair<std::string, bool>> statuses;  // texts and error flags set

  // Appends a row with `value` as both its current and saved text; returns its index.
  size_t AddRow(launcher::ConfigRow row, std::string value = "") {
    state.Config.rows.push_back(std::move(row));
    state.Values.push_back({value, value});
    return state.Config.rows.size() - 1;
  }

  // Sets a key in the "hardware" settings file (an empty value leaves it out) and reads
  // the file into the store, as a settings value no row holds.
  void SetFileValue(const std::string& key, const std::string& value) {
    files_[key] = value;
    if (!folder_) folder_.emplace("test_launcher_settings");
    const std::filesystem::path dir = *folder_ / "settings";
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "hardware.toml", std::ios::binary | std::ios::trunc);
    for (const auto& [k, v] : files_) {
      if (!v.empty()) out << k << " = " << v << "\n";
    }
    out.close();
    state.Store.Load(dir, {"hardware"});
  }

  launcher::LauncherView View() {
    return launcher::LauncherView{state, *this, fonts, {wordmark_fonts, {}}, now};
  }

  void RunButtonAction(const std::string& action) override { actions.push_back(action); }
  void Play(bool safe_mode) override { plays.push_back(safe_mode); }
  bool SaveSettings() override {
    ++saves;
    return true;
  }
  void SetStatus(std::string text, bool is_error) override {
    statuses.emplace_back(std::move(text), is_error);
  }

 private:
  std::map<std::string, std::string> files_;
  std::optional<TempFolder> folder_;
};

}  // namespace vyr::testing
