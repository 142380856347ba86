#pragma once
// The key-bindings page: header buttons, the gamepad figure with a callout per button,
// and the panel of the selected section's rows with their bound keys, an add button that
// starts key capture, and conflict marks. Changes row values in memory only; the Save
// button writes them.
#include <imgui.h>

#include "launcher/draw/launcher_view.h"

namespace vyr::launcher {

// Draws the page into a child window at `pos` of `size` (screen coordinates), scrolling
// when it does not fit. The widgets' ActiveTheme and ActiveFonts must be set.
void DrawBindingsPage(LauncherView& view, ImVec2 pos, ImVec2 size);

}  // namespace vyr::launcher
