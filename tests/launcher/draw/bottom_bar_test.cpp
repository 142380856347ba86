#include "launcher/draw/bottom_bar.h"

#include <gtest/gtest.h>


#include "launcher_view_fixture.h"

namespace vyr::launcher {
namespace {

using testing::LauncherState;

ConfigRow ChoiceRow(std::string key, std::vector<Choice> choices) {
  ConfigRow row;
  row.page = "Graphics";
  row.key = std::move(key);
  row.kind = RowKind::choice;
  row.choices = std::move(choices);
  return row;
}

TEST(ResolutionScaleText, TruncatesCompleteNumbers) {
  struct Case {
    std::string value;
    std::string text;
  };
  const Case cases[] = {{"2", "2x"},    {"2.9", "2x"},  {"1.5", "1x"},     {"+3", "3x"},
                        {"-1.5", "-1x"}, {"\"2\"", ""},  {"", ""},          {"2x", ""},
                        {"1e300", ""},  {"inf", ""},    {"nan", ""},       {"0.5", "0x"}};
  for (const Case& c : cases) EXPECT_EQ(ResolutionScaleText(c.value), c.text) << c.value;
}

TEST(CurrentChoiceLabel, FindsTheFirstRowWithAMatchingChoice) {
  LauncherState state;
  state.AddRow(ChoiceRow("graphics_backend", {{"\"d3d12\"", "Direct3D 12", ""}}), "\"vulkan\"");
  state.AddRow(ChoiceRow("graphics_backend", {{"\"vulkan\"", "Vulkan", "linux"}}), "\"vulkan\"");
  const LauncherView view = state.View();
  // The first row's own value is appended as a choice, so it answers with the value text.
  EXPECT_EQ(CurrentChoiceLabel(view, "graphics_backend"), "vulkan");
  EXPECT_EQ(CurrentChoiceLabel(view, "gpu_plugin"), "");
}

TEST(CurrentChoiceLabel, SkipsRowsWithoutAMatchAndFindsHiddenChoices) {
  LauncherState state;
  // The first row is locked to a value none of its choices has; the second row lists the
  // setting's value under a tag the settings page never offers.
  ConfigRow first = ChoiceRow("graphics_backend", {{"\"d3d12\"", "Direct3D 12", ""}});
  first.lock_if = {"mode", "\"safe\""};
  first.shows = "\"gl\"";
  state.AddRow(first, "\"vulkan\"");
  state.AddRow(ChoiceRow("graphics_backend", {{"\"vulkan\"", "Vulkan", "linux"}}), "");
  state.files["mode"] = "\"safe\"";
  EXPECT_EQ(CurrentChoiceLabel(state.View(), "graphics_backend"), "Vulkan");
  // Unlocked, the first row's own value is offered and answers first.
  state.files["mode"] = "";
  EXPECT_EQ(CurrentChoiceLabel(state.View(), "graphics_backend"), "vulkan");
}

TEST(CurrentChoiceLabel, LockedRowLooksUpWhatItShows) {
  LauncherState state;
  ConfigRow row = ChoiceRow("gpu_plugin", {{"\"none\"", "No plug-in", ""}, {"\"fsr\"", "FSR", ""}});
  row.lock_if = {"mode", "\"safe\""};
  row.shows = "\"none\"";
  state.AddRow(row, "\"fsr\"");
  state.files["mode"] = "\"safe\"";
  EXPECT_EQ(CurrentChoiceLabel(state.View(), "gpu_plugin"), "No plug-in");
  state.files["mode"] = "\"fast\"";
  EXPECT_EQ(CurrentChoiceLabel(state.View(), "gpu_plugin"), "FSR");
}

TEST(SetupSummary, JoinsTheKnownParts) {
  LauncherState state;
  EXPECT_EQ(SetupSummary(state.View()), "Game files found");
  state.AddRow(ChoiceRow("gpu_plugin", {{"\"fsr\"", "FSR", ""}}), "\"dlss\"");
  state.values[0].current = "\"fsr\"";
  state.AddRow(ChoiceRow("graphics_backend", {{"1", "Vulkan", "linux"}}), "1.0");
  state.files["resolution_scale"] = "2.9";
  EXPECT_EQ(SetupSummary(state.View()), "Game files found  ·  FSR  ·  Vulkan  ·  2x");
  state.files["resolution_scale"] = "2.9 ";
  state.config.rows[0].key = "gpu";
  EXPECT_EQ(SetupSummary(state.View()), "Game files found  ·  Vulkan");
}

TEST(SaveCount, CountsChangedRowsByValue) {
  const std::vector<SettingValue> values = {
      {"1", "1.0"}, {"true", "false"}, {"", ""}, {"\"a\"", "\"b\""}, {"2", "3"}};
  EXPECT_EQ(ChangedRowCount(values), 3u);
  EXPECT_EQ(SaveLabel(3), "Save (3)");
  EXPECT_EQ(SaveLabel(0), "Save");
}

TEST(ChooseStatusLine, StatusThenMissingFilesThenSummary) {
  LauncherState state;
  const ThemeColors& colors = state.config.theme.colors;
  state.status_text = "Saved 2 setting(s), comments kept";
  state.status_time = 1'000'000'000;
  struct Case {
    int64_t age;
    bool error;
    std::vector<std::string> missing;
    std::string text;
    ImU32 text_color;
    ImU32 dot_color;
  };
  const std::string summary = "Game files found";
  const Case cases[] = {
      {4'999'999'999, false, {"a.pak"}, state.status_text, colors.text, colors.ok},
      {4'900'000'000, true, {}, state.status_text, colors.warn, colors.warn},
      {5'000'000'000, true, {"a.pak", "kestrel.exe"}, "Game files missing: a.pak", colors.warn,
       colors.warn},
      {5'000'000'000, false, {}, summary, colors.dim, colors.ok},
  };
  for (const Case& c : cases) {
    state.now = state.status_time + c.age;
    state.status_is_error = c.error;
    const StatusLine line = ChooseStatusLine(state.View(), c.missing);
    EXPECT_EQ(line.text, c.text) << c.age;
    EXPECT_EQ(line.text_color, c.text_color) << c.age;
    EXPECT_EQ(line.dot_color, c.dot_color) << c.age;
  }
  state.status_text.clear();
  state.now = state.status_time;
  EXPECT_EQ(ChooseStatusLine(state.View(), {}).text, summary);
}

}  // namespace
}  // namespace vyr::launcher
