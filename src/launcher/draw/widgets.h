#pragma once
// The launcher's own controls. Each is a free function called once per frame inside the
// launcher's window: it registers itself as a Dear ImGui item (hover, click, keyboard
// navigation), draws into the window's draw list with the active theme's colours and fonts,
// and returns what happened in this frame. Values belong to the caller; the only lasting
// state is Dear ImGui's, keyed by the widget's id. Sizes are logical pixels.
//
// Ids are Dear ImGui labels without "##" parts where the widget shows them; the caller keeps
// them unique within its id scope.
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "launcher/draw/fonts.h"
#include "launcher/draw/widget_colors.h"
#include "launcher/model/theme.h"

struct ImGuiWindow;

namespace vyr::launcher {

// Set by the main window at the start of every frame. ActiveTheme must be set before any
// widget draws; ActiveFonts may be null (the current ImGui font is used then, at the size it
// was added at).
extern const ThemeColors* ActiveTheme;
extern const LauncherFonts* ActiveFonts;

// body15, else the current font.
SizedFont BodyFont();
// body13, else body15, else the current font.
SizedFont CaptionFont();
// display21, else body15, else the current font.
SizedFont PrimaryButtonFont();

// What ItemBehavior found for the calling widget.
struct ItemState {
  ImGuiWindow* window = nullptr;
  ImGuiID id = 0;
  ImVec2 min;  // item rectangle, screen coordinates
  ImVec2 max;
  bool hovered = false;
  bool held = false;
  bool pressed = false;
};

// Places an item of `size` at the layout cursor and runs Dear ImGui's button rules on it.
// False when the window skips items or the item is clipped: draw nothing then.
bool ItemBehavior(std::string_view id, ImVec2 size, ItemState& state);

// Sidebar page button, width x 38. Returns pressed.
bool NavItem(std::string_view label, bool selected, float width);

// A row of segments, one selected. `enabled` may be shorter than `labels` (missing entries
// are enabled). Returns true when `selected` changed.
bool SegmentedChoice(std::string_view id, const std::vector<std::string>& labels,
                     const std::vector<bool>& enabled, int& selected, bool disabled);

// On/off pill, 42 x 24. Returns true when clicked (`value` was flipped).
bool ToggleSwitch(std::string_view id, bool& value, bool disabled);

// Horizontal slider 310 x 26 with `value_text` right of the track; drag, or Left/Right
// Arrow by `step` while focused (Dear ImGui's input queue takes one state change per key per
// frame, so a quick tap is never lost). Returns true when `value` changed.
bool Slider(std::string_view id, double& value, double min, double max, double step,
            std::string_view value_text, bool disabled);

// Drop-down list; shows "Custom" when `selected` is outside the labels. The list opens below
// the box, or above it where only there it fits or has more room, inside the window; longer
// than that room, it scrolls (wheel, keys), opening at the option shown. Returns true when
// `selected` changed.
bool SelectBox(std::string_view id, const std::vector<std::string>& labels, int& selected,
               bool disabled);

enum class ButtonStyle { Plain = 0, Accent = 1, Primary = 2 };

// Push button of StyledButtonSize. Returns pressed.
bool StyledButton(std::string_view label, ButtonStyle style, bool disabled);

// Primary is (label width + 76) x 46 in the display font, the others (label width + 34) x 38
// in the body font: callers that place buttons side by side measure them with this.
ImVec2 StyledButtonSize(std::string_view label, ButtonStyle style);

// A two-line box (caption over value) at `pos` beside the gamepad figure. Returns pressed.
bool PadCallout(std::string_view id, ImVec2 pos, ImVec2 size, std::string_view caption,
                std::string_view value, bool highlighted);

// One bound key, (text width + 36) x 28, with a remove cross. Returns true when the cross
// was pressed.
bool KeyChip(std::string_view id, std::string_view key_text, bool conflict);

// "+ Add", or "Press a key or mouse button…" while capturing. Returns pressed.
bool AddBindingButton(std::string_view id, bool capturing);

}  // namespace vyr::launcher
