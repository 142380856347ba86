/*
 * Recolours vertices already in a draw list by their height, mixing between evenly spaced colour
 * stops, and gives disabled widgets their muted accent colour.
 */
#include "launcher/draw/widget_colors.h"

#include <algorithm>

namespace vyr::launcher {

ImU32 DisabledAccent(const ThemeColors& colors) {
  return MixColor(colors.panel_hot, colors.accent, 0.35f);
}

void ApplyVerticalGradient(ImDrawList* draw_list, int first, int end, float top, float bottom,
                           std::span<const ImU32> stops) {
  if (end <= first || stops.empty()) return;
  const int count = static_cast<int>(stops.size());
  const bool graded = bottom > top && count >= 2;
  ImDrawVert* vertices = draw_list->VtxBuffer.Data;
  for (int i = first; i < end; ++i) {
    ImU32 stop = stops[0];
    if (graded) {
      const float t = std::clamp((vertices[i].pos.y - top) / (bottom - top), 0.0f, 1.0f);
      const float s = t * static_cast<float>(count - 1);
      // k is held at count - 2 so the last stop is reached without reading past it: with 3 stops
      // and t = 1, s = 2 and k = 1, so the mix is stops[2] at weight 1.
      const int k = std::min(static_cast<int>(s), count - 2);
      stop = MixColor(stops[k], stops[k + 1], s - static_cast<float>(k));
    }
    const ImU32 alpha = std::min(vertices[i].col & IM_COL32_A_MASK, stop & IM_COL32_A_MASK);
    vertices[i].col = (stop & ~IM_COL32_A_MASK) | alpha;
  }
}

}  // namespace vyr::launcher
