#include "launcher/draw/settings_page.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <imgui_internal.h>

#include "launcher/draw/bindings_layout.h"
#include "launcher/draw/draw_text.h"
#include "launcher/draw/widgets.h"
#include "launcher/draw/window_layout.h"
#include "launcher/model/button_actions.h"

namespace vyr::launcher {

float ControlOffset(RowKind kind) {
  switch (kind) {
    case RowKind::kToggle: return 11;
    case RowKind::kChoice:
    case RowKind::kSelect: return 7;
    case RowKind::kSlider: return 10;
    case RowKind::kButton:
    case RowKind::kKeybind: return 4;
  }
  return 4;
}

namespace {

constexpr std::string_view kNoticeHint =
    "Logs are in the logs folder next to the game. Safe mode starts it with safe settings.";
// The exit notice's texts, from the box's top-left corner, and "Dismiss", from its right edge.
constexpr float kNoticeTextX = 14;
constexpr float kNoticeTextTop = 11;
constexpr float kNoticeLineGap = 10;    // between the notice and the hint under it
constexpr float kNoticePadBottom = 15;  // under the last line
constexpr float kNoticeButtonX = 92;
constexpr float kNoticeTextGap = 12;  // between the texts and "Dismiss"

void DrawChoiceControl(LauncherView& view, size_t index, const ConfigRow& row, SettingValue& value,
                       const RowState& state) {
  // Made again only when what they depend on changed (see OfferedChoiceCache).
  const SettingLookup get_setting = view.state.SettingLookupFunction();
  const OfferedChoices& offered =
      view.state.OfferedChoiceLists.Get(index, row,
                                        {value, state.shown, view.state.Displays, get_setting,
                                         view.state.ExeFolder, view.state.Libraries});
  int selected = offered.selected;
  const bool changed =
      row.kind == RowKind::kChoice
          ? SegmentedChoice("##value", offered.labels, {}, selected, state.disabled())
          : SelectBox("##value", offered.labels, selected, state.disabled());
  if (changed && selected >= 0 && static_cast<size_t>(selected) < offered.choices.size()) {
    value.SetCurrent(offered.choices[selected]->value);
  }
}

// The widest key summary a row shows: up to the row's right edge, but never narrower than a
// few names, so that a narrow window still shows the first ones.
float SummaryWidth(float row_width) {
  constexpr float kButtonPadding = 34;
  constexpr float kMinWidth = 160;
  return std::max(kMinWidth, row_width - kControlX - kButtonPadding - 8);
}

void DrawControl(LauncherView& view, size_t index, const ConfigRow& row, SettingValue& value,
                 const RowState& state, float row_width) {
  const bool disabled = state.disabled();
  switch (row.kind) {
    case RowKind::kToggle: {
      bool on = ToggleIsOn(state.shown, row.invert);
      if (ToggleSwitch("##value", on, disabled)) value.SetCurrent(ToggleText(on, row.invert));
      break;
    }
    case RowKind::kChoice:
    case RowKind::kSelect: DrawChoiceControl(view, index, row, value, state); break;
    case RowKind::kSlider: {
      double number = SliderValue(state.shown, row);
      const std::string label = SliderLabel(number, row.decimals, row.suffix);
      if (Slider("##value", number, row.min, row.max, row.step, label, disabled)) {
        value.SetCurrent(SliderText(number, row));
      }
      break;
    }
    case RowKind::kButton:
      if (StyledButton(row.button, ButtonStyle::Plain, disabled)) {
        view.actions.RunButtonAction(row.action);
      }
      break;
    case RowKind::kKeybind: {
      // A summary longer than the row has room for ends with "…". Made again only when
      // what it depends on changed (see KeySummaryCache).
      const SizedFont body = FontOrCurrent(BodyFont());
      const float limit = SummaryWidth(row_width);
      const std::string& summary = view.state.KeySummaries.Get(
          index, {value, state.shown, limit, body.font, body.size}, [&](std::string_view shown) {
            return FitText(KeyBindingSummary(shown), limit,
                           [&body](std::string_view text) { return MeasureText(body, text).x; });
          });
      if (StyledButton(summary, ButtonStyle::Plain, disabled)) {
        view.actions.RunButtonAction(std::string(kBindingsAction));
        view.state.BindingsSection = kPcActionsSection;
      }
      break;
    }
  }
}

void DrawRow(LauncherView& view, ImDrawList* draw_list, size_t index, float row_width) {
  const ThemeColors& colors = view.state.Config.theme.colors;
  const ConfigRow& row = view.state.Config.rows[index];
  const auto row_id = static_cast<int64_t>(index);
  const ImVec2 r = ImGui::GetCursorScreenPos();
  const ImVec2 r_max(r.x + row_width, r.y + kRowHeight);

  if (ImGui::IsWindowHovered() && ImGui::IsMouseHoveringRect(r, r_max))
    view.state.HoveredRow = row_id;
  if (view.state.HoveredRow == row_id) {
    draw_list->AddRectFilled(r, r_max, ScaleAlpha(colors.panel, 0.7f), 7);
  }

  // Values are parallel to the rows; a row without one edits a scratch value.
  SettingValue scratch;
  SettingValue& value = index < view.state.Values.size() ? view.state.Values[index] : scratch;
  const RowState state = ResolveRowState(row, value.current(), view.state.ConditionCheckFunction());

  // The dot compares what is stored, not what a locked row shows.
  if (row.kind != RowKind::kButton && value.changed()) {
    draw_list->AddCircleFilled(ImVec2(r.x + 8, r.y + 23), 3, colors.accent);
  }
  const SizedFont label_font = FontOrCurrent(view.fonts.body15);
  DrawText(draw_list, label_font, ImVec2(r.x + 16, r.y + (kRowHeight - label_font.size) / 2),
           state.enabled ? colors.text : colors.dim, row.label);

  ImGui::PushID(static_cast<int>(index));
  // Keyboard focus on any item of the control (a choice row has one per segment) is focus on
  // the row: the focused item is met this frame while the control is drawn. (A focus scope
  // per row would also tell, but Tab does not leave a focus scope.)
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  const bool focus_met_before = g.NavIdIsAlive;
  ImGui::SetCursorScreenPos(ImVec2(r.x + kControlX, r.y + ControlOffset(row.kind)));
  DrawControl(view, index, row, value, state, row_width);
  if (!focus_met_before && g.NavIdIsAlive) {
    view.state.HoveredRow = row_id;
    // Dear ImGui scrolls only the focused control into view; the player sees the whole row.
    if (g.NavJustMovedToId == g.NavId) {
      ImGui::ScrollToRect(ImGui::GetCurrentWindow(), ImRect(r, r_max));
    }
  }
  ImGui::PopID();

  // The row reserves its full rectangle in the page's layout.
  ImGui::SetCursorScreenPos(r);
  ImGui::Dummy(ImVec2(row_width, kRowHeight));
  ImGui::SetCursorScreenPos(ImVec2(r.x, r.y + kRowPitch));
}

}  // namespace

void DrawSettingsPage(LauncherView& view, ImVec2 origin, float width) {
  const ThemeColors& colors = view.state.Config.theme.colors;
  const LauncherFonts& fonts = view.fonts;
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  // Rows that do not fit scroll with the page window: its content moves by the scroll.
  origin.x -= ImGui::GetScrollX();
  origin.y -= ImGui::GetScrollY();
  const ImVec2 p(origin.x + kPageTextX, origin.y + kPageTop);

  if (!view.state.ConfigError.empty()) {
    DrawText(draw_list, FontOrCurrent(fonts.body15), p, colors.warn,
             "Can't read the launcher files: " + view.state.ConfigError, width - 48);
    return;
  }

  float y = p.y;
  if (!view.state.Notice.empty()) {
    // The texts wrap in the box beside "Dismiss", and the box grows to hold them.
    const SizedFont text_font = FontOrCurrent({});
    const float box_right = origin.x + width - kPageTextX;
    const float wrap_width =
        std::max(1.0f, box_right - kNoticeButtonX - kNoticeTextGap - (p.x + kNoticeTextX));
    const float text_height = MeasureText(text_font, view.state.Notice, wrap_width).y;
    float bottom = p.y + kNoticeTextTop + text_height + kNoticePadBottom;
    const float second_y = p.y + kNoticeTextTop + text_height + kNoticeLineGap;
    if (fonts.body13) {
      bottom = second_y + MeasureText(fonts.body13, kNoticeHint, wrap_width).y + kNoticePadBottom;
    }
    const ImVec2 box_min = p;
    const ImVec2 box_max(box_right, std::max(p.y + kNoticeHeight, bottom));
    draw_list->AddRectFilled(box_min, box_max, ScaleAlpha(colors.warn, 0.14f), 8);
    draw_list->AddRect(box_min, box_max, colors.warn, 8, 0, 1);
    DrawText(draw_list, text_font, ImVec2(box_min.x + kNoticeTextX, box_min.y + kNoticeTextTop),
             colors.text, view.state.Notice, wrap_width);
    if (fonts.body13) {
      DrawText(draw_list, fonts.body13, ImVec2(box_min.x + kNoticeTextX, second_y), colors.dim,
               kNoticeHint, wrap_width);
    }
    ImGui::SetCursorScreenPos(ImVec2(box_max.x - kNoticeButtonX, box_min.y + 14));
    // The box is already drawn; it is gone from the next frame on.
    if (StyledButton("Dismiss", ButtonStyle::Plain, false)) view.state.Notice.clear();
    y = box_max.y + kNoticeGap;
  }

  if (fonts.display25) {
    const SizedFont title = FontOrCurrent(fonts.display25);
    DrawText(draw_list, title, ImVec2(p.x, y), colors.text, view.state.CurrentPage);
    y += title.size + kPageTitleGap;
  }

  std::vector<size_t> page_rows;
  for (size_t i = 0; i < view.state.Config.rows.size(); ++i) {
    if (view.state.Config.rows[i].page == view.state.CurrentPage) page_rows.push_back(i);
  }
  // Only the rows in sight (and those keyboard navigation moves to) are drawn; the others
  // keep their place in the page's layout.
  ImGui::SetCursorScreenPos(ImVec2(origin.x + kRowsX, y));
  const float row_width = width - 28;
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(page_rows.size()), kRowPitch);
  while (clipper.Step()) {
    for (int k = clipper.DisplayStart; k < clipper.DisplayEnd; ++k) {
      ImGui::SetCursorScreenPos(ImVec2(origin.x + kRowsX, y + kRowPitch * static_cast<float>(k)));
      DrawRow(view, draw_list, page_rows[static_cast<size_t>(k)], row_width);
    }
  }
  ImGui::SetCursorScreenPos(
      ImVec2(origin.x + kRowsX, y + kRowPitch * static_cast<float>(page_rows.size())));
  ImGui::Dummy(ImVec2(0, 12));
}

}  // namespace vyr::launcher
