/*
 * Colour helpers for drawing: scaling alpha, mixing packed colours, and painting a vertical
 * gradient over vertices already in a draw list.
 */
#include "launcher/widget_colors.h"

#include <algorithm>

namespace vyr::launcher {

ImU32 ScaleAlpha(ImU32 color, float factor) {
  // Clamped before converting: alpha 200 with factor 0.5 gives 100, and any factor above about 1.3
  // gives 255.
  const float alpha = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) * factor;
  const ImU32 scaled = static_cast<ImU32>(std::clamp(alpha, 0.0f, 255.0f));
  return (color & ~IM_COL32_A_MASK) | (scaled << IM_COL32_A_SHIFT);
}

ImU32 MixColor(ImU32 a, ImU32 b, float t) {
  const ImVec4 from = ImGui::ColorConvertU32ToFloat4(a);
  const ImVec4 to = ImGui::ColorConvertU32ToFloat4(b);
  return ImGui::ColorConvertFloat4ToU32(ImVec4(from.x + (to.x - from.x) * t,
                                               from.y + (to.y - from.y) * t,
                                               from.z + (to.z - from.z) * t,
                                               from.w + (to.w - from.w) * t));
}

ImU32 DisabledAccent(const ThemeColors& colors) {
  return MixColor(colors.panel_hot, colors.accent, 0.35f);
}

void ApplyVerticalGradient(ImDrawList* draw_list, int first, int end, float top, float bottom,
                           std::span<const ImU32> stops) {
  if (end <= first || stops.empty()) return;
  const int count = static_cast<int>(stops.size());
  // With one stop or a flat range, every vertex takes stops[0].
  const bool graded = bottom > top && count >= 2;
  ImDrawVert* vertices = draw_list->VtxBuffer.Data;
  for (int i = first; i < end; ++i) {
    ImU32 stop = stops[0];
    if (graded) {
      // Three stops, top 0, bottom 100: y 75 gives t 0.75, s 1.5, k 1, a half mix of stops 1 and
      // 2; at y 100, s is 2 but k stays 1, so stops[k + 1] stays in range.
      const float t = std::clamp((vertices[i].pos.y - top) / (bottom - top), 0.0f, 1.0f);
      const float s = t * static_cast<float>(count - 1);
      const int k = std::min(static_cast<int>(s), count - 2);
      stop = MixColor(stops[k], stops[k + 1], s - static_cast<float>(k));
    }
    // The vertex keeps the lower of its own and the stop's alpha, so a vertex drawn faded stays
    // faded.
    const ImU32 alpha = std::min(vertices[i].col & IM_COL32_A_MASK, stop & IM_COL32_A_MASK);
    vertices[i].col = (stop & ~IM_COL32_A_MASK) | alpha;
  }
}

}  // namespace vyr::launcher
