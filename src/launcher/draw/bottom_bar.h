#pragma once
// The bar across the bottom of the launcher window: the status line on the left, "PLAY",
// Save and "Safe mode" on the right.
#include <cstdint>
#include <string>
#include <vector>

#include <imgui.h>

#include "launcher/draw/launcher_view.h"

namespace vyr::launcher {

// The label of the choice that the setting `key` has, from the first row with that key
// that lists a choice equal to it (a locked row looks up what it shows); empty when none.
std::string CurrentChoiceLabel(const LauncherState& state, const std::string& key);

// "{}x" with the whole part of a "resolution_scale" number; empty when it is not one.
std::string ResolutionScaleText(const std::string& value);

// "Game files found", then the GPU plug-in, the graphics backend and the resolution scale
// where known, joined by "  ·  ".
std::string SetupSummary(const LauncherState& state);

// The rows whose current value differs from the saved one, over every page.
size_t ChangedRowCount(const std::vector<SettingValue>& values);

// "Save ({})" with the count, "Save" for none.
std::string SaveLabel(size_t changed);

struct StatusLine {
  std::string text;
  ImU32 text_color = 0;
  ImU32 dot_color = 0;
};

// A status message younger than 5 s, else the first missing game file, else what keeps the
// game from starting where it is (`start_problem`, when not empty), else the summary.
StatusLine ChooseStatusLine(const LauncherState& state, int64_t now,
                            const std::vector<std::string>& missing,
                            const std::string& start_problem);

// Draws the bar into `draw_list` for a display area `width` x `height` and runs the button
// actions of this frame's clicks.
void DrawBottomBar(LauncherView& view, ImDrawList* draw_list, float width, float height);

}  // namespace vyr::launcher
