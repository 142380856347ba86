#pragma once
// The Dear ImGui style the launcher draws with: a few sizes and the theme's colours.
#include <imgui.h>

#include "launcher/model/theme.h"

namespace vyr::launcher {

// Replaces the launcher's sizes and colour slots; every other style field keeps its value.
void ApplyStyle(ImGuiStyle& style, const ThemeColors& colors);

}  // namespace vyr::launcher
