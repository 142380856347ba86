/*
 * Turns a row's text into what its toggle, slider or key-binding button shows, and turns an
 * operated control back into the text to store. ResolveRowState settles, each frame, whether the
 * row is enabled or locked and which text it shows. The other functions take that shown text.
 */
#include "launcher/model/row_controls.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "launcher/model/binding_value.h"
#include "launcher/model/value_text.h"

namespace vyr::launcher {
namespace {

// A description can ask for any number of digits; past this many they carry nothing.
constexpr int32_t kMaxDecimals = 100;

std::string Fixed(double value, int32_t digits) {
  // Precision is clamped to 0..100 before fmt sees it; for example, Fixed(3.14159, 2) gives
  // "3.14".
  return fmt::format("{:.{}f}", value, std::clamp(digits, 0, kMaxDecimals));
}

}  // namespace

bool IsRowLocked(const ConfigRow& row, const ConditionCheck& holds) {
  return !row.lock_if.key.empty() && holds(row.lock_if);
}

RowState ResolveRowState(const ConfigRow& row, std::string_view current,
                         const ConditionCheck& holds) {
  RowState state;
  // With EvaluateCondition as the check, an empty enable_if key holds, so a row without one is
  // enabled.
  state.enabled = holds(row.enable_if);
  state.locked = IsRowLocked(row, holds);
  // A view into row.shows or the caller's text: both must outlive the RowState.
  state.shown = state.locked ? row.shows : current;
  return state;
}

bool ToggleIsOn(std::string_view shown, bool invert) {
  // Comparing against `invert` acts as XOR: an inverted row showing "false" is on.
  return ValuesEqual(shown, "true") != invert;
}

// The inverse of ToggleIsOn: on with invert stores "false".
std::string ToggleText(bool on, bool invert) { return on != invert ? "true" : "false"; }

double SliderValue(std::string_view shown, const ConfigRow& row) {
  const std::optional<double> number = ReadNumberText(shown);
  // Text that does not read as a number shows as the row's minimum.
  if (!number) return row.min;
  if (std::isfinite(*number)) return *number;
  // A number that is not finite counts as absent, as it does in the description.
  if (row.default_value) {
    // The default is used only when it too reads as a finite number; otherwise the slider falls to
    // `min`.
    if (const std::optional<double> fallback = ReadNumberText(*row.default_value);
        fallback && std::isfinite(*fallback)) {
      return *fallback;
    }
  }
  return row.min;
}

std::string SliderLabel(double value, int32_t decimals, const std::string& suffix) {
  return Fixed(value, std::max(0, decimals)) + suffix;
}

std::string SliderText(double value, const ConfigRow& row) {
  if (row.integer) {
    // std::round rounds halves away from zero; adding 0.0 turns -0 into 0.
    return Fixed(std::round(value) + 0.0, 0);
  }
  // For example, 2 with decimals 0 stores "2.0".
  return Fixed(value, std::max(1, row.decimals));
}

std::string KeyBindingSummary(std::string_view value) {
  const ShownBindings shown = ShownBindingNames(value);
  std::string summary;
  for (const std::string& name : shown.names) {
    if (!summary.empty()) summary += "  ·  ";
    summary += KeyChordDisplayName(name);
  }
  // No names but more inputs shows only "…", not "not bound".
  if (summary.empty()) return shown.more ? "…" : "not bound";
  if (shown.more) summary += "  ·  …";
  return summary;
}

}  // namespace vyr::launcher
