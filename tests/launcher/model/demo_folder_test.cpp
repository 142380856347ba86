// The demo game folder loads and shows every feature it is there to show.
#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "launcher/model/launcher_config.h"

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;

// SOURCE_ROOT must be defined by the build for this to compile.
fs::path DemoDir() { return fs::path(SOURCE_ROOT) / "demo"; }

class DemoFolderTest : public testing::Test {
 protected:
  // Loading the launcher folder also merges in the game's own launcher.toml, which the checks
  // below rely on.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(LoadLauncherConfig(DemoDir() / "launcher", config_, error)) << error;
  }
  // Returns the first row with this key, or nullptr. The pointer points into config_.rows and
  // stays valid while the config is left unchanged.
  const ConfigRow* Row(const std::string& key) const {
    for (const ConfigRow& row : config_.rows) {
      if (row.key == key) return &row;
    }
    return nullptr;
  }
  LauncherConfig config_;
};

TEST_F(DemoFolderTest, GameTableAndMerge) {
  EXPECT_EQ(config_.name, "Kestrel");
  EXPECT_EQ(config_.pages,
            (std::vector<std::string>{"Display", "Graphics", "Audio", "Controls", "Advanced"}));
  EXPECT_EQ(config_.safe_mode,
            (std::vector<std::string>{"--safe-mode", "--renderer=vulkan", "--no-mods"}));
  for (const std::string& name : config_.required_files) {
    EXPECT_TRUE(fs::is_regular_file(DemoDir() / name)) << name;
  }
  EXPECT_EQ(config_.required_files.size(), 2u);
  EXPECT_EQ(Row("speaker_layout"), nullptr) << "hidden by launcher.toml";
  ASSERT_NE(Row("fps_limit"), nullptr);
  EXPECT_EQ(Row("fps_limit")->max, 360) << "replaced by launcher.toml";
  // Pointer difference gives the row's index, which shows that the replacing row took the shared
  // row's position.
  EXPECT_EQ(Row("fps_limit") - config_.rows.data(), 4) << "in the shared row's place";
  ASSERT_NE(Row("keybind_start"), nullptr);
  EXPECT_EQ(Row("keybind_start")->page, "#bindings");
}

// The demo rows must together use every kind, action, tag type, source and settings file, plus
// every row flag.
TEST_F(DemoFolderTest, EveryRowFeature) {
  std::set<RowKind> kinds;
  std::set<std::string> actions, tags, sources, files;
  bool inverted = false, integer_slider = false, decimal_slider = false, locked = false,
       conditional = false, pc_binding = false;
  for (const ConfigRow& row : config_.rows) {
    kinds.insert(row.kind);
    if (row.kind == RowKind::kButton) actions.insert(row.action);
    // Cutting each tag to five characters puts all "file:..." tags in one group and leaves
    // "windows" as "windo".
    for (const Choice& choice : row.choices) tags.insert(choice.tag.substr(0, 5));
    if (!row.source.empty()) sources.insert(row.source);
    if (!row.key.empty()) files.insert(row.file);
    inverted |= row.kind == RowKind::kToggle && row.invert;
    integer_slider |= row.kind == RowKind::kSlider && row.integer && !row.suffix.empty();
    decimal_slider |= row.kind == RowKind::kSlider && row.decimals > 0 && !row.suffix.empty();
    locked |= !row.lock_if.key.empty() && !row.shows.empty();
    conditional |= !row.enable_if.key.empty();
    // rfind at position 0 is a prefix test, so this marks a keybind row whose key does not start
    // with "keybind_".
    pc_binding |= row.kind == RowKind::kKeybind && row.key.rfind("keybind_", 0) != 0;
  }
  // "check_updates" is in the demo's action words though ParseButtonAction maps it to kUnknown,
  // which is how the demo shows the unavailable-button status.
  EXPECT_EQ(kinds.size(), 6u);
  EXPECT_EQ(actions, (std::set<std::string>{"bindings", "open_logs", "open_settings", "reset_all",
                                            "reset_page", "check_updates"}));
  EXPECT_EQ(tags, (std::set<std::string>{"", "linux", "windo", "file:"}));
  EXPECT_EQ(sources, (std::set<std::string>{"displays", "display_modes"}));
  EXPECT_EQ(files, (std::set<std::string>{"graphics", "hardware", "mapping"}));
  EXPECT_TRUE(inverted && integer_slider && decimal_slider && locked && conditional && pc_binding);
  for (const char* key : {"monitor", "gpu_plugin", "graphics_backend", "resolution_scale"}) {
    EXPECT_NE(Row(key), nullptr) << key;
  }
}

TEST_F(DemoFolderTest, ThemeAndWordmark) {
  const Theme& theme = config_.theme;
  // Font paths come out relative to the launcher folder that was loaded.
  EXPECT_EQ(theme.body_font, DemoDir() / "launcher" / "fonts/default.ttf");
  EXPECT_EQ(theme.display_font, DemoDir() / "launcher" / "fonts/display.ttf");
  ASSERT_EQ(theme.wordmark.size(), 3u);
  const WordmarkLayer& title = theme.wordmark[0];
  EXPECT_NE(title.shear, 0);
  EXPECT_EQ(title.gradient.size(), 2u);
  EXPECT_NE(title.outline_color, 0u);
  EXPECT_NE(title.shadow_color, 0u);
  EXPECT_EQ(title.texture_kind, "concrete");
  const WordmarkLayer& badge = theme.wordmark[1];
  EXPECT_TRUE(badge.same_line);
  EXPECT_NE(badge.rotate, 0);
  EXPECT_NE(badge.plate_color, 0u);
  EXPECT_EQ(badge.texture_kind, "distress");
  EXPECT_EQ(badge.font_path, DemoDir() / "launcher" / "fonts/serif.ttf");
  EXPECT_FALSE(theme.wordmark[2].use_display_font);
}

TEST(DemoSettings, FilesParseAndHoldTheSummaryKeys) {
  std::set<std::string> keys;
  for (const char* name : {"hardware", "graphics", "mapping"}) {
    const fs::path path = DemoDir() / "settings" / (std::string(name) + ".toml");
    toml::table table;
    try {
      // parse_file reports bad TOML by throwing, so the failure is caught and reported with the
      // file's path.
      table = toml::parse_file(path.string());
    } catch (const toml::parse_error& e) {
      FAIL() << path << ": " << e.description();
    }
    // Keys from the three files are gathered into one set, so each summary key may live in any of
    // them.
    for (const auto& [key, value] : table) keys.insert(std::string(key.str()));
  }
  for (const char* key : {"monitor", "gpu_plugin", "graphics_backend", "resolution_scale",
                          "move_forward", "keybind_start"}) {
    EXPECT_TRUE(keys.count(key)) << key;
  }
}

}  // namespace
}  // namespace vyr::launcher
