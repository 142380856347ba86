#pragma once
// The key-binding rows the launcher adds for the gamepad actions the description leaves out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "launcher/model/config_rows.h"
#include "launcher/model/gamepad_buttons.h"

namespace vyr::launcher {

// The default text of the runtime flag named `name`; none when the registry has no such flag.
using FlagDefaultLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Appends, for every action of every button in order, a row with the key "keybind_" + name
// on the page "#bindings" of the file "mapping", unless some row already has that key.
// The label is the button's when it has exactly one action, else the action's; the default
// is the flag's default text as a TOML string.
void AddGamepadBindingRows(const std::vector<GamepadButton>& buttons,
                           const FlagDefaultLookup& flag_default, std::vector<ConfigRow>& rows);

}  // namespace vyr::launcher
