#pragma once
// Key-binding values: a TOML string listing input names separated by commas, e.g.
// "Ctrl+F5,MButton,WheelUp". Input names are key names from the runtime with optional
// "Ctrl+", "Alt+", "Shift+" prefixes, mouse-button key names, "WheelUp" or "WheelDown".
#include <string>
#include <string_view>
#include <vector>

namespace vyr::launcher {

// The input names of a stored value, in order. Lenient: blanks around names, empty items,
// any count of names, and an unquoted text (split as it stands) are all accepted.
std::vector<std::string> SplitBindingValue(std::string_view text);

// The stored value for a list of names: joined by "," and quoted as a TOML string.
std::string JoinBindingValue(const std::vector<std::string>& names);

// The text shown for one input name: each '+'-separated part through the key display
// table ("Return" -> "Enter", "Plus" -> "=", ...), other parts unchanged.
std::string KeyChordDisplayName(std::string_view name);

}  // namespace vyr::launcher
