#pragma once
// The launcher window: the sidebar with the title, tagline and page navigation, the page
// area, the information panel for the row pointed at, and the bottom bar.
#include <string>

#include "launcher/draw/launcher_view.h"

namespace vyr::launcher {

// Draws one frame of the whole window, filling Dear ImGui's display area.
void DrawLauncher(LauncherView& view);

// The tagline as shown: ASCII letters upper-cased, every other byte kept.
std::string TaglineText(const std::string& tagline);

}  // namespace vyr::launcher
