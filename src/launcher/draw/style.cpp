/*
 * Sets Dear ImGui's style to the launcher's flat look: no window padding, borders or rounding,
 * rounded frames and popups, and theme colours in the text, popup, border, scroll bar and
 * navigation slots.
 */
#include "launcher/draw/style.h"

#include "launcher/draw/window_layout.h"

namespace vyr::launcher {

void ApplyStyle(ImGuiStyle& style, const ThemeColors& colors) {
  style.WindowPadding = ImVec2(0, 0);
  style.WindowRounding = 0;
  style.WindowBorderSize = 0;
  style.ChildBorderSize = 0;
  style.PopupRounding = 8;
  style.PopupBorderSize = 1;
  style.FrameRounding = 6;
  style.ItemSpacing = ImVec2(kItemSpacingX, kItemSpacingY);
  style.ScrollbarSize = 10;
  style.ScrollbarRounding = 5;

  // Converts a packed theme colour to the float form that the style's colour table holds.
  auto set = [&style](ImGuiCol slot, ImU32 color) {
    style.Colors[slot] = ImGui::ColorConvertU32ToFloat4(color);
  };
  const ImVec4 transparent(0, 0, 0, 0);
  set(ImGuiCol_Text, colors.text);
  set(ImGuiCol_TextDisabled, colors.dim);
  set(ImGuiCol_WindowBg, colors.bg);
  // Child windows and scroll bar tracks stay see-through, so whatever is drawn under them shows.
  style.Colors[ImGuiCol_ChildBg] = transparent;
  set(ImGuiCol_PopupBg, colors.panel);
  set(ImGuiCol_Border, colors.border);
  style.Colors[ImGuiCol_ScrollbarBg] = transparent;
  set(ImGuiCol_ScrollbarGrab, colors.border);
  set(ImGuiCol_ScrollbarGrabHovered, colors.dim);
  set(ImGuiCol_ScrollbarGrabActive, colors.accent);
  set(ImGuiCol_NavCursor, colors.accent2);
}

}  // namespace vyr::launcher
