#pragma once
// One settings row of the launcher description: a control bound to one setting key in
// one settings file, or a push button.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/toml_forward.h"

namespace vyr::launcher {

// The two settings files that are always loaded; a row names "hardware" unless it says
// otherwise, and the gamepad's key bindings live in "mapping".
inline constexpr std::string_view kHardwareFile = "hardware";
inline constexpr std::string_view kMappingFile = "mapping";

// The page of the key-binding rows that name none: the bindings editor lists them, the
// navigation does not.
inline constexpr std::string_view kBindingsPage = "#bindings";

enum class RowKind : int32_t {
  kToggle = 0,
  kChoice = 1,
  kSelect = 2,
  kSlider = 3,
  kButton = 4,
  kKeybind = 5,
};

// One offered value of a choice or select row. In TOML: [value, "label", "tag"].
struct Choice {
  std::string value;  // value text stored when chosen
  std::string label;
  std::string tag;  // "" always offered; "linux" hidden; "file:NAME" needs NAME.dll
};

// Holds when `key` is empty, or when the key's value equals `value` (value texts).
struct RowCondition {
  std::string key;
  std::string value;
};

struct ConfigRow {
  std::string page;
  std::string key;
  std::string file{kHardwareFile};
  RowKind kind = RowKind::kToggle;
  std::string label;
  std::string help;
  std::optional<std::string> default_value;  // the TOML key `default`
  bool restart = false;
  bool invert = false;
  std::vector<Choice> choices;
  double min = 0;
  double max = 1;
  double step = 1;
  int32_t decimals = 0;
  std::string suffix;
  bool integer = false;
  std::string action;
  std::string button;
  std::string source;
  RowCondition enable_if;
  RowCondition lock_if;
  std::string shows;  // value text a locked row shows
};

// Every frame draws the page's rows, builds their choice lists and looks each condition's
// key up through all rows, so the description's lists are bounded: rows past these counts
// are ignored, and so are choices past the count in a row.
inline constexpr size_t kMaxRows = 1000;
inline constexpr size_t kMaxChoices = 256;

// A slider's min, max and step stop at +-kMaxSliderMagnitude, so that the slider's sums and
// differences stay finite (every integer up to it is exact in a double).
inline constexpr double kMaxSliderMagnitude = 1e15;

// Appends the rows of one description file's `row` array in file order, at most kMaxRows.
// Returns false with the first row error (without a file name) in `error`.
bool ParseRows(const toml::table& file, std::vector<ConfigRow>& rows, std::string& error);

// Reads the `enable_if` or `lock_if` table of a row; empty when absent or not a table.
RowCondition ParseRowCondition(const toml::table& row, std::string_view name);

}  // namespace vyr::launcher
