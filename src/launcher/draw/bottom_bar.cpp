/*
 * Builds and draws the launcher's bottom bar each frame. ChooseStatusLine picks the status text,
 * trying in order a recent status message, the game-file check and the start-folder check. Failing
 * those, it shows a summary of the current GPU plug-in, graphics backend and resolution scale read
 * from the setting rows. The buttons go right to left from PLAY, each placed by the width of its
 * right neighbour. PLAY and Safe mode are disabled while a file is missing, the folder has a
 * problem or ConfigError is set; Save is disabled while no row has changed.
 */
#include "launcher/draw/bottom_bar.h"

#include <cmath>
#include <fmt/format.h>

#include "launcher/draw/draw_text.h"
#include "launcher/draw/widgets.h"
#include "launcher/draw/window_layout.h"
#include "launcher/model/game_files.h"
#include "launcher/model/status_message.h"
#include "launcher/model/value_text.h"

namespace vyr::launcher {
// A locked row is matched on what it shows rather than on the stored setting. Rows sharing the key
// are tried in order, and the first choice equal to the value gives the label.
std::string CurrentChoiceLabel(const LauncherState& state, const std::string& key) {
  const std::vector<ConfigRow>& rows = state.Config.rows;
  static const std::string kNoValue;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ConfigRow& row = rows[i];
    if (row.key != key) continue;
    const std::string value =
        IsRowLocked(row, state.ConditionCheckFunction()) ? row.shows : state.GetSettingValue(key);
    const std::string& current = i < state.Values.size() ? state.Values[i].current() : kNoValue;
    // Every choice counts here, whatever its tag.
    for (const Choice& choice :
         BuildChoiceList(row, current, state.Displays, state.SettingLookupFunction())) {
      if (ValuesEqual(choice.value, value)) return choice.label;
    }
  }
  return {};
}

std::string ResolutionScaleText(const std::string& value) {
  // The number is cut toward zero: "1.9" gives "1x" and "-2.5" gives "-2x".
  const auto number = ReadNumberText(value);
  if (!number) return {};
  const double whole = std::trunc(*number);
  // Only what fits a 32-bit integer is a scale; inf, nan and huge numbers say nothing.
  if (!(whole >= INT32_MIN && whole <= INT32_MAX)) return {};
  return fmt::format("{}x", static_cast<int32_t>(whole));
}

std::string SetupSummary(const LauncherState& state) {
  std::string summary = "Game files found";
  // Empty parts are left out, so no separator doubles up.
  const auto add = [&summary](const std::string& part) {
    if (!part.empty()) summary += "  ·  " + part;
  };
  add(CurrentChoiceLabel(state, "gpu_plugin"));
  add(CurrentChoiceLabel(state, "graphics_backend"));
  add(ResolutionScaleText(state.GetSettingValue("resolution_scale")));
  return summary;
}

size_t ChangedRowCount(const std::vector<SettingValue>& values) {
  size_t count = 0;
  for (const SettingValue& value : values) {
    if (value.changed()) ++count;
  }
  return count;
}

std::string SaveLabel(size_t changed) {
  return changed > 0 ? fmt::format("Save ({})", changed) : "Save";
}

StatusLine ChooseStatusLine(const LauncherState& state, int64_t now,
                            const std::vector<std::string>& missing,
                            const std::string& start_problem) {
  const ThemeColors& colors = state.Config.theme.colors;
  if (StatusShown(now, state.StatusText, state.StatusTime)) {
    // An error message uses the warning colour for both text and dot; any other message keeps the
    // normal text colour with the ok dot.
    if (state.StatusIsError) return {state.StatusText, colors.warn, colors.warn};
    return {state.StatusText, colors.text, colors.ok};
  }
  // Only the first missing file is named, however many are missing.
  if (!missing.empty()) return {"Game files missing: " + missing.front(), colors.warn, colors.warn};
  if (!start_problem.empty()) return {start_problem, colors.warn, colors.warn};
  return {SetupSummary(state), colors.dim, colors.ok};
}

void DrawBottomBar(LauncherView& view, ImDrawList* draw_list, float width, float height) {
  const ThemeColors& colors = view.state.Config.theme.colors;
  const float y0 = height - kBarHeight;
  draw_list->AddRectFilled(ImVec2(0, y0), ImVec2(width, height), colors.side);
  // Offset by half a pixel so the 1-pixel line covers exactly one pixel row.
  draw_list->AddLine(ImVec2(0, y0 + 0.5f), ImVec2(width, y0 + 0.5f), colors.border, 1);

  // Checked every frame drawn: a file put back or taken away shows at once.
  const std::vector<std::string> missing = FindMissingGameFiles(
      view.state.Config.required_files, view.state.GameRoot, view.state.GameExePath);
  const std::string start_problem = FolderTooLongText(view.state.GameExePath, view.state.ExeFolder);
  const StatusLine status = ChooseStatusLine(view.state, view.now, missing, start_problem);
  const SizedFont f13 = FontOrCurrent(view.fonts.body13);
  draw_list->AddCircleFilled(ImVec2(kStatusDotX, y0 + kStatusDotY), 4, status.dot_color);
  DrawText(draw_list, f13, ImVec2(34, y0 + (kBarHeight - f13.size) / 2), status.text_color,
           status.text);

  const size_t changed = ChangedRowCount(view.state.Values);
  const std::string save_label = SaveLabel(changed);
  const float play_width = StyledButtonSize("PLAY", ButtonStyle::Primary).x;
  const float save_width = StyledButtonSize(save_label, ButtonStyle::Plain).x;
  const float safe_width = StyledButtonSize("Safe mode", ButtonStyle::Plain).x;
  // Both start buttons share this condition; Save depends only on there being changes.
  const bool blocked =
      !missing.empty() || !start_problem.empty() || !view.state.ConfigError.empty();

  // Layout runs right to left from PLAY, whose right edge sits kPlayRightMargin in from the bar's
  // end.
  const float play_x = width - kPlayRightMargin - play_width;
  ImGui::SetCursorScreenPos(ImVec2(play_x, y0 + kPlayTop));
  if (StyledButton("PLAY", ButtonStyle::Primary, blocked)) view.actions.Play(false);

  const float save_x = play_x - kSaveGap - save_width;
  ImGui::SetCursorScreenPos(ImVec2(save_x, y0 + kPlainButtonTop));
  if (StyledButton(save_label, ButtonStyle::Plain, changed == 0)) view.actions.SaveSettings();

  const float safe_x = save_x - kSafeModeGap - safe_width;
  ImGui::SetCursorScreenPos(ImVec2(safe_x, y0 + kPlainButtonTop));
  if (StyledButton("Safe mode", ButtonStyle::Plain, blocked)) view.actions.Play(true);
}

}  // namespace vyr::launcher
