/*
 * Tests the text helpers of the launcher's bottom bar against a TestLauncher fixture. They cover
 * the resolution-scale label, the current choice label of a setting, the setup summary, the count
 * of changed settings with the Save label, and which status line wins. Each test adds rows, sets
 * file values or current values on the fixture, then calls a helper on the fixture's state.
 */
#include "launcher/draw/bottom_bar.h"

#include <gtest/gtest.h>

#include "launcher_view_fixture.h"

namespace vyr::launcher {
namespace {

using testing::TestLauncher;

// Builds a choice-kind row on the Graphics page, so tests vary only the key and the offered
// choices.
ConfigRow ChoiceRow(std::string key, std::vector<Choice> choices) {
  ConfigRow row;
  row.page = "Graphics";
  row.key = std::move(key);
  row.kind = RowKind::kChoice;
  row.choices = std::move(choices);
  return row;
}

TEST(ResolutionScaleText, TruncatesCompleteNumbers) {
  struct Case {
    std::string value;
    std::string text;
  };
  // A plain number is truncated toward zero and followed by "x": "2.9" gives "2x", "-1.5" gives
  // "-1x" and "0.5" gives "0x". Quoted, empty, suffixed, too large, infinite or NaN text gives an
  // empty label.
  const Case cases[] = {{"2", "2x"},     {"2.9", "2x"}, {"1.5", "1x"}, {"+3", "3x"},
                        {"-1.5", "-1x"}, {"\"2\"", ""}, {"", ""},      {"2x", ""},
                        {"1e300", ""},   {"inf", ""},   {"nan", ""},   {"0.5", "0x"}};
  // The raw value is streamed on failure so the failing case is named.
  for (const Case& c : cases) EXPECT_EQ(ResolutionScaleText(c.value), c.text) << c.value;
}

TEST(CurrentChoiceLabel, FindsTheFirstRowWithAMatchingChoice) {
  TestLauncher launcher;
  launcher.AddRow(ChoiceRow("graphics_backend", {{"\"d3d12\"", "Direct3D 12", ""}}), "\"vulkan\"");
  launcher.AddRow(ChoiceRow("graphics_backend", {{"\"vulkan\"", "Vulkan", "linux"}}), "\"vulkan\"");
  const LauncherState& state = launcher.state;
  // The first row's own value is appended as a choice, so it answers with the value text.
  EXPECT_EQ(CurrentChoiceLabel(state, "graphics_backend"), "vulkan");
  // A key that no row has gives an empty label.
  EXPECT_EQ(CurrentChoiceLabel(state, "gpu_plugin"), "");
}

TEST(CurrentChoiceLabel, SkipsRowsWithoutAMatchAndFindsHiddenChoices) {
  TestLauncher launcher;
  // The first row is locked to a value none of its choices has; the second row lists the
  // setting's value under a tag the settings page never offers.
  ConfigRow first = ChoiceRow("graphics_backend", {{"\"d3d12\"", "Direct3D 12", ""}});
  // While "mode" holds "\"safe\"", the row shows `shows` instead of its value, and "\"gl\""
  // matches none of its choices.
  first.lock_if = {"mode", "\"safe\""};
  first.shows = "\"gl\"";
  launcher.AddRow(first, "\"vulkan\"");
  launcher.AddRow(ChoiceRow("graphics_backend", {{"\"vulkan\"", "Vulkan", "linux"}}), "");
  launcher.SetFileValue("mode", "\"safe\"");
  // The locked first row has no match, so the answer is the second row's listed choice label, not
  // its empty value.
  EXPECT_EQ(CurrentChoiceLabel(launcher.state, "graphics_backend"), "Vulkan");
  // Unlocked, the first row's own value is offered and answers first.
  launcher.SetFileValue("mode", "");
  EXPECT_EQ(CurrentChoiceLabel(launcher.state, "graphics_backend"), "vulkan");
}

TEST(CurrentChoiceLabel, LockedRowLooksUpWhatItShows) {
  TestLauncher launcher;
  ConfigRow row = ChoiceRow("gpu_plugin", {{"\"none\"", "No plug-in", ""}, {"\"fsr\"", "FSR", ""}});
  row.lock_if = {"mode", "\"safe\""};
  row.shows = "\"none\"";
  launcher.AddRow(row, "\"fsr\"");
  launcher.SetFileValue("mode", "\"safe\"");
  // Locked, the row looks up "\"none\"" and not its own "\"fsr\"".
  EXPECT_EQ(CurrentChoiceLabel(launcher.state, "gpu_plugin"), "No plug-in");
  launcher.SetFileValue("mode", "\"fast\"");
  EXPECT_EQ(CurrentChoiceLabel(launcher.state, "gpu_plugin"), "FSR");
}

TEST(SetupSummary, JoinsTheKnownParts) {
  TestLauncher launcher;
  EXPECT_EQ(SetupSummary(launcher.state), "Game files found");
  launcher.AddRow(ChoiceRow("gpu_plugin", {{"\"fsr\"", "FSR", ""}}), "\"dlss\"");
  // The file keeps "\"dlss\"" while the current value becomes "\"fsr\"", and the summary follows
  // the current value.
  launcher.state.Values[0].SetCurrent("\"fsr\"");
  // The choice "1" matches the value "1.0", so the label comes from the listed choice.
  launcher.AddRow(ChoiceRow("graphics_backend", {{"1", "Vulkan", "linux"}}), "1.0");
  launcher.SetFileValue("resolution_scale", "2.9");
  EXPECT_EQ(SetupSummary(launcher.state), "Game files found  ·  FSR  ·  Vulkan  ·  2x");
  launcher.SetFileValue("resolution_scale", "\"2.9\"");  // quoted: not a number
  // Renaming the key drops the FSR part, so the summary finds the plug-in only under "gpu_plugin".
  launcher.state.Config.rows[0].key = "gpu";
  EXPECT_EQ(SetupSummary(launcher.state), "Game files found  ·  Vulkan");
}

TEST(SaveCount, CountsChangedRowsByValue) {
  const std::vector<SettingValue> values = {
      {"1", "1.0"}, {"true", "false"}, {"", ""}, {"\"a\"", "\"b\""}, {"2", "3"}};
  // Only three pairs differ: "1" against "1.0" counts as unchanged, and so does an empty pair.
  EXPECT_EQ(ChangedRowCount(values), 3u);
  EXPECT_EQ(SaveLabel(3), "Save (3)");
  EXPECT_EQ(SaveLabel(0), "Save");
}

TEST(ChooseStatusLine, StatusThenMissingFilesThenStartProblemThenSummary) {
  TestLauncher launcher;
  const ThemeColors& colors = launcher.state.Config.theme.colors;
  launcher.state.StatusText = "Saved 2 setting(s), comments kept";
  launcher.state.StatusTime = 1'000'000'000;
  const std::string too_long =
      "Can't start kestrel.exe: its folder's path is too long for Windows (over 258 characters)";
  struct Case {
    int64_t age;
    bool error;
    std::vector<std::string> missing;
    std::string start_problem;
    std::string text;
    ImU32 text_color;
    ImU32 dot_color;
  };
  const std::string summary = "Game files found";
  // The order is: a status younger than 5'000'000'000 wins, even over missing files or a start
  // problem, and takes warn colors when it is an error. From that age on, missing files come
  // first, then the start problem, then the summary in dim with an ok dot.
  const Case cases[] = {
      {4'999'999'999, false, {"a.pak"}, "", launcher.state.StatusText, colors.text, colors.ok},
      {4'900'000'000, true, {}, too_long, launcher.state.StatusText, colors.warn, colors.warn},
      {5'000'000'000,
       true,
       {"a.pak", "kestrel.exe"},
       too_long,
       "Game files missing: a.pak",
       colors.warn,
       colors.warn},
      {5'000'000'000, false, {}, too_long, too_long, colors.warn, colors.warn},
      {5'000'000'000, false, {}, "", summary, colors.dim, colors.ok},
  };
  for (const Case& c : cases) {
    launcher.now = launcher.state.StatusTime + c.age;
    launcher.state.StatusIsError = c.error;
    const StatusLine line =
        ChooseStatusLine(launcher.state, launcher.now, c.missing, c.start_problem);
    EXPECT_EQ(line.text, c.text) << c.age;
    EXPECT_EQ(line.text_color, c.text_color) << c.age;
    EXPECT_EQ(line.dot_color, c.dot_color) << c.age;
  }
  launcher.state.StatusText.clear();
  launcher.now = launcher.state.StatusTime;
  // An empty status text is skipped even at age 0, so the summary shows.
  EXPECT_EQ(ChooseStatusLine(launcher.state, launcher.now, {}, "").text, summary);
}

}  // namespace
}  // namespace vyr::launcher
