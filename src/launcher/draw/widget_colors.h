#pragma once
// Colour arithmetic the widgets and the wordmark share, on top of the model's (color.h).
// Colours are packed RGBA with red in the low byte.
#include <cstdint>
#include <span>

#include <imgui.h>

#include "launcher/model/color.h"
#include "launcher/model/theme.h"

namespace vyr::launcher {

// The on or selected part of a disabled widget: panel_hot 35 % of the way toward accent.
ImU32 DisabledAccent(const ThemeColors& colors);

// Recolours vertices [first, end) of `draw_list` by their height between `top` and
// `bottom` through the colour stops. Each vertex keeps the smaller of its own alpha and the
// stop's, so an anti-aliasing fringe stays transparent.
void ApplyVerticalGradient(ImDrawList* draw_list, int first, int end, float top, float bottom,
                           std::span<const ImU32> stops);

}  // namespace vyr::launcher
