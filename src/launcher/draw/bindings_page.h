#pragma once
// The key-bindings page: header buttons, the gamepad figure with a callout per button,
// and the panel of the selected section's rows with their bound keys, an add button that
// starts key capture, and conflict marks. Changes row values in memory only; the Save
// button writes them.
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "launcher/model/config_rows.h"
#include "launcher/draw/fonts.h"
#include "launcher/model/key_capture_state.h"
#include "launcher/model/setting_value.h"
#include "launcher/model/theme.h"

namespace vyr::launcher {

// What the page reads and changes, borrowed from the application for one frame.
struct BindingsPageView {
  const std::vector<ConfigRow>& rows;
  std::vector<SettingValue>& values;  // one per row
  const ThemeColors& colors;
  const LauncherFonts& fonts;
  bool& bindings_open;
  std::string& bindings_section;  // a gamepad button id, or "pc"
  KeyCaptureState& capture;
  std::function<void(std::string text, bool is_error)> set_status;
};

// Draws the page into a child window at `pos` of `size` (screen coordinates), scrolling
// when it does not fit. The widgets' ActiveTheme and ActiveFonts must be set.
void DrawBindingsPage(BindingsPageView& view, ImVec2 pos, ImVec2 size);

}  // namespace vyr::launcher
