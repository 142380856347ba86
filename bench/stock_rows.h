#pragma once
// The rows both bare benchmark programs draw (baseline_window on the runtime, stock_window
// on Dear ImGui's own backends), so that they measure the same picture: a label and one
// stock Dear ImGui widget per row, the kinds taking turns.
#include <imgui.h>

namespace bench {

inline void DrawStockRows(int count, float scale = 1.0f) {
  constexpr float kRowPitch = 48;
  static const char* const kComboItems[] = {"Windowed", "Fullscreen", "Borderless window"};
  static bool toggles[256];
  static int choices[256];
  static float sliders[256];
  for (int i = 0; i < count; ++i) {
    ImGui::PushID(i);
    const float y = kRowPitch * static_cast<float>(i);
    ImGui::SetCursorPos(ImVec2(254 * scale, (36 + y) * scale));
    ImGui::Text("Setting number %d", i);
    ImGui::SetCursorPos(ImVec2(430 * scale, (28 + y) * scale));
    const int slot = i % 256;
    switch (i % 5) {
      case 0: ImGui::Checkbox("##value", &toggles[slot]); break;
      case 1:
        ImGui::RadioButton("Low", &choices[slot], 0);
        ImGui::SameLine();
        ImGui::RadioButton("High", &choices[slot], 1);
        break;
      case 2: ImGui::Combo("##value", &choices[slot], kComboItems, 3); break;
      case 3:
        ImGui::SetNextItemWidth(222 * scale);
        ImGui::SliderFloat("##value", &sliders[slot], 0, 100, "%.0f %%");
        break;
      default: ImGui::Button("Open the folder"); break;
    }
    ImGui::PopID();
  }
}

}  // namespace bench
