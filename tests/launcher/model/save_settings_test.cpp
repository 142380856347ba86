#include "launcher/model/save_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launcher/model/settings_store.h"
#include "support/temp_folder.h"
#include "vyr/core/read_file.h"

namespace vyr::launcher {
namespace {

ConfigRow Row(std::string key, std::string file = "hardware") {
  ConfigRow row;
  row.key = std::move(key);
  row.file = std::move(file);
  return row;
}

// Saving writes through a real settings store on a folder of its own.
class SaveSettingsTest : public ::testing::Test {
 protected:
  SaveSettingsTest() { store_.Load(dir_, {}); }

  std::string Read(const std::string& name) {
    return vyr::filesystem::ReadWholeFile(dir_ / (name + ".toml")).value_or("<missing>");
  }

  testing::TempFolder dir_{"save_settings_test"};
  SettingsStore store_;
};

TEST_F(SaveSettingsTest, GroupsChangedRowsByFileInNameOrderAndRowsInRowOrder) {
  const std::vector<ConfigRow> rows = {Row("vsync"),
                                       Row("jump", "mapping"),
                                       Row("shadows", "graphics"),
                                       Row("fps"),
                                       Row("", "graphics"),
                                       Row("same", "mapping"),
                                       Row("Zed", "Mapping"),
                                       Row("scale", "graphics")};
  const std::vector<SettingValue> values = {{"false", "true"}, {"\"Space\"", "\"E\""},
                                            {"true", "false"}, {"60", "144"},
                                            {"x", "y"},    // no key: a button, never written
                                            {"1.0", "1"},  // equal as numbers: not changed
                                            {"1", "2"},        {"1.5", "2.0"}};
  const auto groups = GroupEditsByFile(rows, values);
  std::vector<std::string> order;
  for (const auto& [file, edits] : groups) order.push_back(file);
  EXPECT_EQ(order, (std::vector<std::string>{"Mapping", "graphics", "hardware", "mapping"}));
  const FileEdits& graphics = groups.at("graphics");
  ASSERT_EQ(graphics.edits.size(), 2u);
  EXPECT_EQ(graphics.edits[0].key, "shadows");
  EXPECT_EQ(graphics.edits[0].value, "true");
  EXPECT_EQ(graphics.edits[1].key, "scale");
  EXPECT_EQ(graphics.rows, (std::vector<size_t>{2, 7}));
  EXPECT_EQ(groups.at("hardware").rows, (std::vector<size_t>{0, 3}));
  EXPECT_EQ(groups.at("mapping").rows, (std::vector<size_t>{1}));
}

TEST_F(SaveSettingsTest, WritesEveryFileOnceAndMarksItsRowsSaved) {
  const std::vector<ConfigRow> rows = {Row("a"), Row("b", "mapping"), Row("c"), Row("d")};
  std::vector<SettingValue> values = {{"1", "0"}, {"\"K\"", "\"J\""}, {"2", "0"}, {"5", "5"}};
  uint64_t saved = 99;
  std::string error = "untouched";
  EXPECT_TRUE(WriteChangedSettings(rows, values, store_, saved, error));
  EXPECT_EQ(saved, 3u);
  EXPECT_EQ(error, "untouched");
  EXPECT_EQ(Read("hardware"), "a = 1\nc = 2\n");
  EXPECT_EQ(Read("mapping"), "b = \"K\"\n");
  for (const SettingValue& value : values) EXPECT_EQ(value.saved(), value.current());

  // A second save finds nothing to write.
  std::filesystem::remove(dir_ / "hardware.toml");
  std::filesystem::remove(dir_ / "mapping.toml");
  EXPECT_TRUE(WriteChangedSettings(rows, values, store_, saved, error));
  EXPECT_EQ(saved, 0u);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// A row's saved text is what the store then holds for its key: of two rows with the same key
// in one file, the file holds the later one's value, so the earlier row stays changed.
TEST_F(SaveSettingsTest, SavedTextsComeFromWhatTheFileHolds) {
  const std::vector<ConfigRow> rows = {Row("a"), Row("a"), Row("b")};
  std::vector<SettingValue> values = {{"1", "0"}, {"2", "0"}, {"3", "3"}};
  uint64_t saved = 0;
  std::string error;
  EXPECT_FALSE(WriteChangedSettings(rows, values, store_, saved, error));
  EXPECT_EQ(Read("hardware"), "a = 2\n");
  EXPECT_EQ(values[0].saved(), "2");
  EXPECT_EQ(values[1].saved(), "2");
  EXPECT_EQ(values[2].saved(), "3");
}

// Two changed rows on one key of one file: the file can hold only one value. The later row's
// is written; the earlier row's edit is lost to it, so it isn't counted, keeps its change and
// is named in the error, and the save fails (a normal start doesn't go on without it). The
// other files are written all the same, and a row on that key that the player didn't change
// shows what the file now holds.
TEST_F(SaveSettingsTest, AnEditThatAnotherOverwritesIsNotSaved) {
  std::vector<ConfigRow> rows = {
      Row("mode"),           Row("mode"), Row("vsync"), Row("mode"), Row("mode", "graphics"),
      Row("look", "mapping")};
  const char* labels[] = {"Fullscreen",      "Window mode",   "Vertical sync",
                          "Mode (advanced)", "Graphics mode", "Invert look"};
  for (size_t i = 0; i < rows.size(); ++i) rows[i].label = labels[i];
  std::vector<SettingValue> values = {{"true", "false"}, {"\"borderless\"", "false"},
                                      {"false", "true"}, {"false", "false"},
                                      {"1", "0"},        {"true", "false"}};
  uint64_t saved = 0;
  std::string error;
  EXPECT_FALSE(WriteChangedSettings(rows, values, store_, saved, error));
  EXPECT_EQ(error,
            "Can't write mode in settings/hardware.toml: 'Window mode' sets it too, so "
            "'Fullscreen' is not saved");
  EXPECT_EQ(saved, 4u) << "every edit but the lost one";
  EXPECT_EQ(Read("hardware"), "mode = \"borderless\"\nvsync = false\n");
  EXPECT_EQ(Read("graphics"), "mode = 1\n");
  EXPECT_EQ(Read("mapping"), "look = true\n");
  EXPECT_EQ(values[0].current(), "true");
  EXPECT_EQ(values[0].saved(), "\"borderless\"") << "changed: the file doesn't hold its value";
  EXPECT_EQ(values[1].saved(), values[1].current());
  EXPECT_EQ(values[3].current(), "\"borderless\"") << "unchanged: shows what the file holds";
  EXPECT_EQ(values[3].saved(), "\"borderless\"");
  for (size_t i : {2, 4, 5}) EXPECT_EQ(values[i].saved(), values[i].current()) << i;

  // Saved again, the row that lost is the only change: its value is written now, and the
  // rows on that key follow the file.
  EXPECT_TRUE(WriteChangedSettings(rows, values, store_, saved, error));
  EXPECT_EQ(saved, 1u);
  EXPECT_EQ(Read("hardware"), "mode = true\nvsync = false\n");
  for (size_t i : {0, 1, 3}) {
    EXPECT_EQ(values[i].current(), "true") << i;
    EXPECT_EQ(values[i].saved(), "true") << i;
  }
}

// Rows on one key that agree (as numbers too) lose nothing: each counts.
TEST_F(SaveSettingsTest, RowsOnOneKeyThatAgreeAreAllSaved) {
  const std::vector<ConfigRow> rows = {Row("scale"), Row("scale"), Row("scale")};
  std::vector<SettingValue> values = {{"2", "1"}, {"3", "1"}, {"2.0", "1"}};
  uint64_t saved = 0;
  std::string error;
  EXPECT_FALSE(WriteChangedSettings(rows, values, store_, saved, error));
  EXPECT_EQ(saved, 2u) << "the first and the last agree; the middle one lost";
  values = {{"2", "1"}, {"2.0", "1"}, {"2", "1"}};
  store_.Load(dir_, {});
  EXPECT_TRUE(WriteChangedSettings(rows, values, store_, saved, error)) << error;
  EXPECT_EQ(saved, 3u);
  EXPECT_EQ(Read("hardware"), "scale = 2\n");
}

TEST_F(SaveSettingsTest, StopsAtTheFirstFileThatFailsWithItsError) {
  const std::string broken = "# 1\n# 2\n# 3\n# 4\n# 5\n# 6\nm = = 1\n";
  std::ofstream(dir_ / "mapping.toml", std::ios::binary) << broken;
  store_.Load(dir_, {"mapping"});
  const std::string failure = store_.files().at("mapping").error;
  ASSERT_EQ(failure.rfind("settings/mapping.toml can't be read (line 7: ", 0), 0u) << failure;
  const std::vector<ConfigRow> rows = {Row("m", "mapping"), Row("h"), Row("z", "zoo")};
  std::vector<SettingValue> values = {{"1", "0"}, {"1", "0"}, {"1", "0"}};
  uint64_t saved = 0;
  std::string error;
  EXPECT_FALSE(WriteChangedSettings(rows, values, store_, saved, error));
  EXPECT_EQ(error, failure);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "zoo.toml"))
      << "zoo comes after mapping and is not attempted";
  EXPECT_EQ(Read("mapping"), broken);
  EXPECT_EQ(values[1].saved(), "1") << "hardware was written before";
  EXPECT_EQ(Read("hardware"), "h = 1\n");
  EXPECT_EQ(values[0].saved(), "0");
  EXPECT_EQ(values[2].saved(), "0");
  EXPECT_EQ(saved, 1u);
}

// The settings store leaves a file unwritten when one of its edits can't be applied: that
// file's rows stay changed, none of them counts, and the save stops there with the key named.
TEST_F(SaveSettingsTest, AnEditTheFileCannotTakeFailsThatFilesSave) {
  const std::filesystem::path& dir = dir_;
  const std::string text = "plain = false\n[servers]\nname = \"a\"\n";
  std::ofstream(dir / "cfg.toml", std::ios::binary) << text;
  store_.Load(dir, {"cfg"});
  const std::vector<ConfigRow> rows = {Row("volume", "audio"), Row("servers", "cfg"),
                                       Row("plain", "cfg"), Row("z", "zoo")};
  std::vector<SettingValue> values = {{"5", "4"}, {"true", "false"}, {"true", "false"}, {"1", "0"}};
  uint64_t saved = 0;
  std::string error;
  EXPECT_FALSE(WriteChangedSettings(rows, values, store_, saved, error));
  EXPECT_EQ(error, "Can't write servers in settings/cfg.toml: the file uses it as a table");
  EXPECT_EQ(saved, 1u) << "audio, before cfg, was written";
  EXPECT_EQ(values[0].saved(), "5");
  EXPECT_EQ(values[1].saved(), "false");
  EXPECT_EQ(values[2].saved(), "false");
  EXPECT_EQ(values[3].saved(), "0") << "zoo comes after cfg and is not attempted";
  EXPECT_EQ(vyr::filesystem::ReadWholeFile(dir / "cfg.toml"), text);
  EXPECT_FALSE(std::filesystem::exists(dir / "zoo.toml"));
}

TEST(SavedStatusText, CountsTheSettings) {
  EXPECT_EQ(SavedStatusText(2), "Saved 2 setting(s), comments kept");
}

}  // namespace
}  // namespace vyr::launcher
