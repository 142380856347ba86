#pragma once
// What the key-bindings page derives each frame, apart from drawing: the figure's scale
// and place, the callout texts, how often each input is bound, and which rows the panel
// lists for the selected section.
#include <imgui.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/config_rows.h"
#include "launcher/model/gamepad_buttons.h"

namespace vyr::launcher {

// The section of the description's own key-binding rows, beside the gamepad buttons' ids.
inline constexpr std::string_view kPcActionsSection = "pc";

// The shown input names of every row, by row index (ShownBindingNames); empty for rows that
// are not key-binding rows.
using RowBindings = std::vector<std::vector<std::string>>;

struct BindingsFigure {
  float scale = 1;  // screen pixels per figure unit, 0.6 to 1.25
  ImVec2 origin;    // top-left corner of the 760 x 352 figure space

  ImVec2 Point(float fx, float fy) const {
    return ImVec2(origin.x + scale * fx, origin.y + scale * fy);
  }
  // Anchor of a button, given in pad-body coordinates.
  ImVec2 Anchor(const GamepadButton& button) const;
  // Top-left corner of a button's callout box; the box is 190 x scale wide, 38 high.
  ImVec2 CalloutPos(const GamepadButton& button) const;
  // Where the leader line leaves the callout: its edge facing the pad, half-way down.
  ImVec2 LeaderStart(const GamepadButton& button) const;
  float PanelTop() const { return origin.y + 352 * scale + 12; }
};

// The figure for a page at `pos` of `size`: 70 below the top, centred in the width
// inside 24-pixel margins, scaled to leave 236 below it for the panel.
BindingsFigure ComputeBindingsFigure(ImVec2 pos, ImVec2 size);

bool IsKeyBindingRow(const ConfigRow& row);
// A key-binding row of the description's own, not one of a gamepad action.
bool IsPcActionRow(const ConfigRow& row);

// Reads the current value of every key-binding row; `current` gives a row's value text.
RowBindings SplitRowBindings(const std::vector<ConfigRow>& rows,
                             const std::function<const std::string&(size_t)>& current);

// Rows of a gamepad action: key "keybind_" + action name, in row order.
std::vector<size_t> ActionRows(const std::vector<ConfigRow>& rows, const GamepadAction& action);

// The text under a button's caption: one action lists all its inputs joined by " · ";
// several actions show each row's first input (or "·") joined by spaces; "not bound"
// when that comes out empty.
std::string CalloutText(const GamepadButton& button, const std::vector<ConfigRow>& rows,
                        const RowBindings& bindings);

// `text` cut at whole UTF-8 characters and ended with "…" when `width` measures it wider
// than `limit`: the longest cut that fits with the "…", else the first character when it is
// a single byte. `width` must not shrink as a text grows (no font's advances do); it is
// asked about the whole text once and otherwise only about prefixes little longer than the
// one kept.
std::string FitText(std::string text, float limit,
                    const std::function<float(std::string_view)>& width);

// How many times each input name is bound over all key-binding rows (exact names).
std::map<std::string, int, std::less<>> BindingUseCounts(const RowBindings& bindings);

struct BindingsPanel {
  std::string title;
  std::vector<size_t> rows;
};
// "pc": every PC action row; a button id: its actions' rows; anything else: nothing.
BindingsPanel PanelForSection(std::string_view section, const std::vector<ConfigRow>& rows);

}  // namespace vyr::launcher
