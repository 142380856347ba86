#pragma once
// What a settings row's control shows, and the value text it stores when operated.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "launcher/model/config_rows.h"

namespace vyr::launcher {

// Whether a row condition holds (the application's condition check).
using ConditionCheck = std::function<bool(const RowCondition&)>;

// A row's state for one frame.
struct RowState {
  bool enabled = true;     // enable_if holds
  bool locked = false;     // lock_if names a key and holds
  std::string_view shown;  // `shows` while locked, else the current value (not a copy)
  bool disabled() const { return !enabled || locked; }
};
RowState ResolveRowState(const ConfigRow& row, std::string_view current,
                         const ConditionCheck& holds);

// A locked row: its lock_if names a key and holds. A lock_if without a key never locks.
bool IsRowLocked(const ConfigRow& row, const ConditionCheck& holds);

// Toggles: on when the shown value is true, flipped for an inverted row.
bool ToggleIsOn(std::string_view shown, bool invert);
std::string ToggleText(bool on, bool invert);

// Sliders: the shown value as a number. One that is quoted, empty or not a complete number
// shows as the row's `min`; a number that is not finite (nan, inf) counts as absent: the
// row's default then, when that is a finite number, else its `min`.
double SliderValue(std::string_view shown, const ConfigRow& row);
// The label right of the track: max(0, decimals) digits, then the suffix.
std::string SliderLabel(double value, int32_t decimals, const std::string& suffix);
// The stored text: a whole number (halves away from zero) for an integer row, else a
// float with max(1, decimals) digits, so it always reads back as a TOML float.
std::string SliderText(double value, const ConfigRow& row);

// A key-binding row's button text: the display names of its shown inputs, followed by
// "  ·  …" when the value holds more, or "not bound".
std::string KeyBindingSummary(std::string_view value);

}  // namespace vyr::launcher
