#pragma once
// The gamepad picture of the bindings page, drawn from fixed shapes in the pad body's own
// coordinates (those of the gamepad table's anchors) into the 760 x 352 figure space.
#include <imgui.h>

#include <string_view>

#include "launcher/draw/fonts.h"
#include "launcher/model/theme.h"

namespace vyr::launcher {

// Screen position of a pad-body point, for a figure whose top-left corner is `origin`
// and which is drawn at `scale` screen pixels per figure unit.
ImVec2 PadPointOnScreen(ImVec2 origin, float scale, float pad_x, float pad_y);

// Draws the pad; the part whose button id equals `selected` gets an accent outline.
// `letter_font` (may have no font: no letters) labels the face buttons, at its size.
void DrawGamepadDiagram(ImDrawList* draw_list, ImVec2 origin, float scale,
                        std::string_view selected, const ThemeColors& colors,
                        SizedFont letter_font);

}  // namespace vyr::launcher
