/*
 * Tests how config rows get their value texts: which settings files the rows name, how LoadValues
 * fills one value per row from the store or the row's default, and how GetSettingValue and
 * EvaluateCondition read them back. Each test writes .toml files into a temporary folder and sets
 * rows_; LoadValues then fills store_ and values_, which match rows_ by index, and only after that
 * do Get and Holds read all three.
 */
#include "launcher/model/row_values.h"

#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Sets only key, file and default; rows that name no file use "hardware".
ConfigRow Row(std::string key, std::string file = "hardware",
              std::optional<std::string> default_value = {}) {
  ConfigRow row;
  row.key = std::move(key);
  row.file = std::move(file);
  row.default_value = std::move(default_value);
  return row;
}

class RowValuesTest : public ::testing::Test {
 protected:
  void Write(const std::string& name, std::string_view text) {
    // Binary mode keeps the text byte for byte, so "\n" is not turned into "\r\n" on Windows.
    std::ofstream(dir_ / (name + ".toml"), std::ios::binary) << text;
  }
  std::string Get(std::string_view key) { return GetSettingValue(rows_, values_, store_, key); }
  bool Holds(std::string key, std::string value) {
    return EvaluateCondition(rows_, values_, store_,
                             RowCondition{std::move(key), std::move(value)});
  }

  testing::TempFolder dir_{"row_values_test"};
  std::vector<ConfigRow> rows_;
  std::vector<SettingValue> values_;
  SettingsStore store_;
};

TEST_F(RowValuesTest, FileNamesAreHardwareMappingAndEveryKeyedRowsFile) {
  // Hardware and mapping are listed even with no rows; a row with an empty key adds nothing, a
  // repeated file appears once, and the names come sorted.
  EXPECT_THAT(SettingsFileNames({}), ElementsAre("hardware", "mapping"));
  EXPECT_THAT(SettingsFileNames(
                  {Row("a", "graphics"), Row("", "ignored"), Row("b", "zz"), Row("c", "graphics")}),
              ElementsAre("graphics", "hardware", "mapping", "zz"));
}

TEST_F(RowValuesTest, WithoutFilesRowsTakeTheirDefaults) {
  rows_ = {Row("fullscreen", "hardware", "true"), Row("volume"), Row("", "hardware", "1")};
  // The folder doesn't exist, so each keyed row takes its default, or empty text without one; the
  // store still records hardware and mapping, hence two files.
  values_ = LoadValues(rows_, dir_ / "missing", store_);
  ASSERT_EQ(values_.size(), 3u);
  EXPECT_EQ(values_[0].current(), "true");
  EXPECT_EQ(values_[0].saved(), "true");
  EXPECT_EQ(values_[1].current(), "");
  EXPECT_EQ(values_[2].current(), "");  // no key, no value, whatever the default
  EXPECT_EQ(store_.files().size(), 2u);
}

TEST_F(RowValuesTest, StoredValuesWinOverDefaultsAndReloadDropsEdits) {
  Write("graphics", "vsync = false\nscale = 1.5\n");
  // "broken = = 1" can't be parsed, so the whole mapping file counts as unreadable.
  Write("mapping", "broken = = 1\n");
  rows_ = {Row("vsync", "graphics", "true"), Row("scale", "graphics"),
           Row("broken", "mapping", "7"), Row("vsync", "graphics")};
  values_ = LoadValues(rows_, dir_, store_);
  EXPECT_EQ(values_[0].current(), "false");
  EXPECT_EQ(values_[1].saved(), "1.5");
  EXPECT_EQ(values_[2].current(), "7");  // unreadable file: the default
  EXPECT_EQ(values_[3].current(), "false");
  EXPECT_EQ(store_.files().count("graphics"), 1u);

  values_[0].SetCurrent("true");
  // Reloading reads the files again and replaces values_, so the unsaved edit to row 0 is gone.
  values_ = LoadValues(rows_, dir_, store_);
  EXPECT_EQ(values_[0].current(), "false");
}

TEST_F(RowValuesTest, LookUpFollowsTheFirstRowThenHardwareThenMapping) {
  Write("hardware", "shared = 1\nmonitor = 0.0\nonly_files = \"hw\"\n");
  Write("mapping", "only_files = \"map\"\nonly_mapping = 3\n");
  Write("graphics", "shared = 2\n");
  rows_ = {Row("shared", "graphics"), Row("shared", "graphics"), Row("monitor")};
  values_ = LoadValues(rows_, dir_, store_);
  // Only the first row on a key is looked at: row 1's "9" is ignored, and once row 0 is empty the
  // result is "" rather than the hardware file's "1".
  values_[1].SetCurrent("9");
  EXPECT_EQ(Get("shared"),
            "2");  // the first row's text, not the hardware file's or the second row's
  values_[0].SetCurrent("");
  EXPECT_EQ(Get("shared"), "");
  // A key with no row comes from hardware first, then mapping, with its quotes kept.
  EXPECT_EQ(Get("only_files"), "\"hw\"");
  EXPECT_EQ(Get("only_mapping"), "3");
  EXPECT_EQ(Get("nowhere"), "");
}

TEST_F(RowValuesTest, ConditionsCompareValueTexts) {
  Write("hardware", "monitor = 0.0\n");
  rows_ = {Row("monitor"), Row("mode")};
  values_ = LoadValues(rows_, dir_, store_);
  const struct {
    std::string key, value;
    bool holds;
  } cases[] = {
      {"", "anything", true},  {"monitor", "0", true},  {"monitor", "+0.0", true},
      {"monitor", "1", false}, {"monitor", "", false},  {"mode", "", true},
      {"nowhere", "", true},   {"nowhere", "0", false},
  };
  // An empty key always holds; 0.0 equals "0" and "+0.0" as numbers; an empty or unknown value
  // matches only "".
  for (const auto& test : cases)
    EXPECT_EQ(Holds(test.key, test.value), test.holds) << test.key << "=" << test.value;
  // The condition now compares the row's empty text, though the file still holds 0.0.
  values_[0].SetCurrent("");
  EXPECT_FALSE(Holds("monitor", "0"));
  EXPECT_TRUE(Holds("monitor", ""));
}

}  // namespace
}  // namespace vyr::launcher
