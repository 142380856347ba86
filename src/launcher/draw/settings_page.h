#pragma once
// The settings page: the page's rows with their controls, the game's exit notice, or the
// description error instead of everything when the description failed to load.
#include <imgui.h>

#include "launcher/draw/launcher_view.h"

namespace vyr::launcher {

// Draws the page `view.state.CurrentPage` into the current window (the page child), from
// `origin`, `width` wide; the content moves with the window's scroll. Controls write the
// rows' current values at once; pointing at or focusing a row sets `view.state.HoveredRow`, and
// a row reached by keyboard navigation is scrolled into view.
void DrawSettingsPage(LauncherView& view, ImVec2 origin, float width);

// How far below its row's top each kind of control starts, to centre it in the row.
float ControlOffset(RowKind kind);

}  // namespace vyr::launcher
