/*
 * Draws the key-bindings page each frame, leaving the layout arithmetic and the callout texts to
 * the bindings_layout helpers. DrawBindingsPage splits each row's current value into input names
 * once per frame. These names feed both the figure's callouts and the use counts that mark
 * conflicting chips in the panel. Clicking a callout or "PC actions" stores the section in
 * view.state.BindingsSection, which picks the panel's rows. Each such click, "Back to Controls"
 * and "Reset bindings" end any key capture.
 */
#include "launcher/draw/bindings_page.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "launcher/draw/bindings_layout.h"
#include "launcher/draw/draw_text.h"
#include "launcher/draw/gamepad_diagram.h"
#include "launcher/draw/widget_colors.h"
#include "launcher/draw/widgets.h"
#include "launcher/model/binding_value.h"
#include "launcher/model/gamepad_buttons.h"

namespace vyr::launcher {
namespace {

constexpr const char* kIdleHint =
    "Pick a button on the pad, then + Add. Several keys per button; Shift, Ctrl and Alt "
    "combinations work. Saved to settings/mapping.toml.";
constexpr const char* kCaptureHint =
    "Esc cancels  ·  Delete clears this row  ·  a mouse button or the wheel binds itself";

float Width(const SizedFont& font, std::string_view text) { return MeasureText(font, text).x; }

// Ends any key capture, then sets each key-binding row that has a default back to it. Rows without
// a default keep their value, and the loop stops at the shorter of the rows and values lists.
void ResetBindings(LauncherView& view) {
  EndCapture(view.state.Capture);
  for (size_t i = 0; i < view.state.Config.rows.size() && i < view.state.Values.size(); ++i) {
    const ConfigRow& row = view.state.Config.rows[i];
    if (IsKeyBindingRow(row) && row.default_value)
      view.state.Values[i].SetCurrent(*row.default_value);
  }
  view.actions.SetStatus("Key bindings back to the defaults, not saved yet", false);
}

// The title sits 18 pixels right of the back button. Reset is right-aligned 24 pixels in from the
// page edge, and "PC actions" sits 10 pixels left of it, shown only when some row is a PC action
// row.
void DrawHeader(LauncherView& view, ImDrawList* dl, ImVec2 pos, ImVec2 size) {
  ImGui::SetCursorScreenPos(ImVec2(pos.x + 24, pos.y + 18));
  if (StyledButton("Back to Controls", ButtonStyle::Plain, false)) {
    view.state.BindingsOpen = false;
    EndCapture(view.state.Capture);
  }
  if (view.fonts.display25) {
    const SizedFont title = FontOrCurrent(view.fonts.display25);
    // (38 - title.size) / 2 centres the title in a 38-pixel band from the buttons' top: a 25-pixel
    // font starts 6.5 pixels down.
    DrawText(dl, title,
             ImVec2(pos.x + 24 + StyledButtonSize("Back to Controls", ButtonStyle::Plain).x + 18,
                    pos.y + 18 + (38 - title.size) / 2),
             view.state.Config.theme.colors.text, "Key bindings");
  }
  bool has_pc_actions = false;
  for (const ConfigRow& row : view.state.Config.rows) has_pc_actions |= IsPcActionRow(row);

  const float reset_x =
      (pos.x + size.x - 24) - StyledButtonSize("Reset bindings", ButtonStyle::Plain).x;
  ImGui::SetCursorScreenPos(ImVec2(reset_x, pos.y + 18));
  if (StyledButton("Reset bindings", ButtonStyle::Plain, false)) ResetBindings(view);

  if (has_pc_actions) {
    ImGui::SetCursorScreenPos(
        ImVec2(reset_x - (StyledButtonSize("PC actions", ButtonStyle::Plain).x + 10), pos.y + 18));
    const ButtonStyle style =
        view.state.BindingsSection == kPcActionsSection ? ButtonStyle::Accent : ButtonStyle::Plain;
    if (StyledButton("PC actions", style, false)) {
      view.state.BindingsSection = kPcActionsSection;
      EndCapture(view.state.Capture);
    }
  }
}

void DrawFigure(LauncherView& view, ImDrawList* dl, const SizedFont& body,
                const BindingsFigure& figure, const RowBindings& bindings) {
  const auto& buttons = GetGamepadButtons();
  const ThemeColors& c = view.state.Config.theme.colors;
  // Leader lines are drawn before the pad diagram and the callouts, so both paint over them.
  for (const GamepadButton& button : buttons) {
    const bool selected = view.state.BindingsSection == button.id;
    dl->AddLine(figure.LeaderStart(button), figure.Anchor(button), selected ? c.accent : c.border,
                selected ? 2.0f : 1.0f);
  }
  DrawGamepadDiagram(dl, figure.origin, figure.scale, view.state.BindingsSection, c, body);

  // The text room is the scaled 190-unit callout width less 20 pixels: 170 pixels at scale 1, 94
  // at the 0.6 minimum.
  const float limit = 190 * figure.scale - 20;
  const auto width = [&body](std::string_view text) { return Width(body, text); };
  for (const GamepadButton& button : buttons) {
    const bool selected = view.state.BindingsSection == button.id;
    dl->AddCircleFilled(figure.Anchor(button), 3.5f, selected ? c.accent : c.border);
    const std::string text =
        FitText(CalloutText(button, view.state.Config.rows, bindings), limit, width);
    if (PadCallout(button.id, figure.CalloutPos(button), ImVec2(190 * figure.scale, 38),
                   button.label, text, selected)) {
      view.state.BindingsSection = button.id;
      EndCapture(view.state.Capture);
    }
  }
}

// One panel row at height `y`: label, chips, add button and the key text.
void DrawPanelRow(LauncherView& view, ImDrawList* dl, const SizedFont& body, const SizedFont& small,
                  size_t r, float x0, float width, float y,
                  const std::map<std::string, int, std::less<>>& uses) {
  const ThemeColors& c = view.state.Config.theme.colors;
  const ConfigRow& row = view.state.Config.rows[r];
  SettingValue& value = view.state.Values[r];
  ImGui::SetCursorScreenPos(ImVec2(x0 + 42, y));
  if (value.changed()) {
    dl->AddCircleFilled(ImVec2(x0 + 34, y + 14), 3, c.accent);
  }
  DrawText(dl, body, ImVec2(x0 + 42, y + (28 - body.size) / 2), c.dim, row.label);

  // Chips show the value as it stands before this frame's removal, so a removal made below shows
  // from the next frame.
  const std::vector<std::string> names = ShownBindingNames(value.current()).names;
  // The row index and then the chip index scope the shared "##key" and "##add" labels, keeping
  // every widget's ID distinct.
  ImGui::PushID(static_cast<int>(r));
  ImGui::SetCursorScreenPos(ImVec2(x0 + 172, y));
  int remove = -1;
  for (int j = 0; j < static_cast<int>(names.size()); ++j) {
    ImGui::PushID(j);
    const auto found = uses.find(names[j]);
    // Counts cover all key-binding rows, this one included, so a name bound twice in this row
    // alone is marked too.
    const bool conflict = found != uses.end() && found->second >= 2;
    if (KeyChip("##key", KeyChordDisplayName(names[j]), conflict)) remove = j;
    ImGui::PopID();
    ImGui::SameLine(0, 6);
  }
  const auto row_index = static_cast<int64_t>(r);
  // The add button shows only below kMaxBindingNames names and toggles capture: it ends capture
  // when this row is the one capturing, else starts it for this row.
  if (names.size() < kMaxBindingNames &&
      AddBindingButton("##add", view.state.Capture.CaptureRow == row_index)) {
    if (view.state.Capture.CaptureRow == row_index) {
      EndCapture(view.state.Capture);
    } else {
      StartCapture(view.state.Capture, row_index);
    }
  }
  // This is the right edge of the item drawn last in this row, normally the add button; the key
  // text must clear it by more than 16 pixels.
  const float items_right = ImGui::GetItemRectMax().x;
  ImGui::PopID();

  if (remove >= 0) {
    // Every name of the value is kept but the one removed, also those not shown.
    std::vector<std::string> all = SplitBindingValue(value.current());
    all.erase(all.begin() + remove);
    value.SetCurrent(JoinBindingValue(all));
  }
  // A key text longer than a line is ever drawn from is never shown whole: left out.
  const std::string_view stored = value.current();
  // Copying at most kMaxLineBytes + 1 bytes of the value is enough for the size check below to
  // reject an overlong one without copying it all.
  const std::string key_text =
      row.key + " = " + std::string(stored.substr(0, std::min(stored.size(), kMaxLineBytes + 1)));
  const float key_x = (x0 + width - 42) - Width(small, key_text);
  if (key_text.size() <= kMaxLineBytes && key_x > items_right + 16) {
    DrawText(dl, small, ImVec2(key_x, y + (28 - small.size) / 2), c.accent2, key_text);
  }
  ImGui::SetCursorScreenPos(ImVec2(x0 + 42, y));
  // Claims the row's 28-pixel height across the panel's inner width, so the child window's content
  // covers it.
  ImGui::Dummy(ImVec2(width - 84, 28));
}

}  // namespace

void DrawBindingsPage(LauncherView& view, ImVec2 pos, ImVec2 size) {
  ImGui::SetCursorScreenPos(pos);
  ImGui::BeginChild("##bindings", size, ImGuiChildFlags_None, ImGuiWindowFlags_NoBackground);
  // A panel that does not fit scrolls with the page window: the content moves by the scroll.
  pos.x -= ImGui::GetScrollX();
  pos.y -= ImGui::GetScrollY();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const SizedFont body = FontOrCurrent(view.fonts.body15);
  const SizedFont small = FontOrCurrent(view.fonts.body13 ? view.fonts.body13 : view.fonts.body15);
  const ThemeColors& c = view.state.Config.theme.colors;

  DrawHeader(view, dl, pos, size);

  const BindingsFigure figure = ComputeBindingsFigure(pos, size);
  // A value list shorter than the rows (never expected) reads as nothing bound.
  static const std::string kNoValue;
  const RowBindings bindings =
      SplitRowBindings(view.state.Config.rows, [&view](size_t i) -> const std::string& {
        return i < view.state.Values.size() ? view.state.Values[i].current() : kNoValue;
      });
  DrawFigure(view, dl, body, figure, bindings);
  // Counted over every key-binding row, not only the panel's, so a clash with a row of another
  // section is still marked.
  const auto uses = BindingUseCounts(bindings);

  const BindingsPanel panel = PanelForSection(view.state.BindingsSection, view.state.Config.rows);
  const float n = static_cast<float>(panel.rows.size());
  const float top = figure.PanelTop();
  const ImVec2 panel_min(pos.x + 24, top);
  // The panel height is 44 above the first row, 36 per row and 30 for the hint: three rows give
  // 182 pixels.
  const ImVec2 panel_max(pos.x + size.x - 24, top + 74 + 36 * n);
  dl->AddRectFilled(panel_min, panel_max, ScaleAlpha(c.side, 0.9f), 8);
  dl->AddRect(panel_min, panel_max, c.border, 8, 0, 1);
  if (view.fonts.display18) {
    DrawText(dl, FontOrCurrent(view.fonts.display18), ImVec2(pos.x + 42, top + 12), c.text,
             panel.title);
  }
  for (size_t i = 0; i < panel.rows.size(); ++i) {
    const size_t r = panel.rows[i];
    // A row without a value is skipped but keeps its slot, since its height comes from i.
    if (r >= view.state.Values.size()) continue;
    DrawPanelRow(view, dl, body, small, r, pos.x, size.x, top + 44 + 36 * static_cast<float>(i),
                 uses);
  }
  DrawText(dl, small, ImVec2(pos.x + 42, top + 44 + 36 * n + 2), c.dim,
           view.state.Capture.Capturing() ? kCaptureHint : kIdleHint);

  // An item 8 pixels below the panel extends the child's content there, so scrolling reaches the
  // panel's bottom; moving the cursor alone does not.
  ImGui::SetCursorScreenPos(ImVec2(pos.x + 24, top + 74 + 36 * n + 8));
  ImGui::Dummy(ImVec2(0, 0));
  ImGui::EndChild();
}

}  // namespace vyr::launcher
