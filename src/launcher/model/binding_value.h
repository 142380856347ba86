#pragma once
// Key-binding values: a TOML string listing input names separated by commas, e.g.
// "Ctrl+F5,MButton,WheelUp". Input names are key names from the runtime with optional
// "Ctrl+", "Alt+", "Shift+" prefixes, mouse-button key names, "WheelUp" or "WheelDown".
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::launcher {

// The input names of a stored value, in order, at most `max_names` of them. Lenient: blanks
// around names, empty items, any count of names, and an unquoted text (split as it stands)
// are all accepted. The text is read only as far as the names taken reach.
std::vector<std::string> SplitBindingValue(std::string_view text,
                                           size_t max_names = std::numeric_limits<size_t>::max());

// A row holds at most four names, but a file can hold any number, of any length: what is
// shown of a value (a summary, callouts, chips, the use counts) is its first names, no more
// of them and of the value's text than a line of the window has room for.
inline constexpr size_t kShownBindingNames = 64;
inline constexpr size_t kShownBindingBytes = 2048;
struct ShownBindings {
  std::vector<std::string> names;
  bool more = false;  // the value goes on past them
};
ShownBindings ShownBindingNames(std::string_view text);

// The stored value for a list of names: joined by "," and quoted as a TOML string.
std::string JoinBindingValue(const std::vector<std::string>& names);

// The text shown for one input name: each '+'-separated part through the key display
// table ("Return" -> "Enter", "Plus" -> "=", ...), other parts unchanged.
std::string KeyChordDisplayName(std::string_view name);

}  // namespace vyr::launcher
