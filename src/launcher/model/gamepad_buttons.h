#pragma once
// The one gamepad the launcher knows: its buttons, where each one's callout stands on the
// bindings figure, and the actions whose key bindings are stored as "keybind_" + name.
#include <cstdint>
#include <string_view>
#include <vector>

namespace vyr::launcher {

// A gamepad action's key-binding row has this key prefix before the action's name.
inline constexpr std::string_view kGamepadKeyPrefix = "keybind_";

struct GamepadAction {
  const char* name;  // key-binding row key is "keybind_" + name
  const char* label;
};

struct GamepadButton {
  const char* id;     // held in BindingsSection when selected
  const char* label;  // callout caption and panel title
  uint8_t side;       // 0: callout left of the pad, 1: right
  float label_y;      // callout top, figure units
  float anchor_x;     // leader-line end, pad-body coordinates
  float anchor_y;
  std::vector<GamepadAction> actions;
};

// The fixed table, in drawing order; built once, the same object on every call.
const std::vector<GamepadButton>& GetGamepadButtons();

}  // namespace vyr::launcher
