/*
 * Reads the `row` array of a launcher description into ConfigRow values. Each table element
 * becomes one row, with defaults for missing keys, its kind checked against the six known words,
 * and its choices, slider limits and conditions read. Parsing stops at the first bad row and
 * returns false with a message naming the row's label. Rows appended before the bad one stay in
 * the output vector.
 */
#include "launcher/model/config_rows.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <toml++/toml.h>

#include "launcher/model/launcher_config.h"
#include "launcher/model/value_text.h"

namespace vyr::launcher {

namespace {

// True for the boolean true and for any integer but 0; false for everything else.
bool GetFlag(const toml::table& table, std::string_view key) {
  // A missing key, a string or a float all give false; for example, restart = "yes" is false.
  const toml::node* node = table.get(key);
  if (!node) return false;
  if (const auto* b = node->as_boolean()) return b->get();
  if (const auto* i = node->as_integer()) return i->get() != 0;
  return false;
}

std::optional<RowKind> KindFromWord(std::string_view word) {
  // Kind words match exactly, so "Toggle" is unknown and fails the row.
  const std::pair<std::string_view, RowKind> kinds[] = {
      {"toggle", RowKind::kToggle}, {"choice", RowKind::kChoice}, {"select", RowKind::kSelect},
      {"slider", RowKind::kSlider}, {"button", RowKind::kButton}, {"keybind", RowKind::kKeybind},
  };
  for (const auto& [name, kind] : kinds) {
    if (word == name) return kind;
  }
  return std::nullopt;
}

// Truncates toward zero; a NaN gives 0 and values beyond the 32-bit range stop at its ends,
// so no number in the file can make the conversion undefined.
int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lowest = std::numeric_limits<int32_t>::min();
  constexpr double highest = std::numeric_limits<int32_t>::max();
  // For example, 1e20 gives the int32 maximum, -1e20 the minimum, 2.9 gives 2 and -2.9 gives -2.
  if (value <= lowest) return std::numeric_limits<int32_t>::min();
  if (value >= highest) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

double GetSliderNumberOr(const toml::table& table, std::string_view key, double fallback) {
  // For example, max = 1e300 becomes 1e15.
  return std::clamp(GetNumberOr(table, key, fallback), -kMaxSliderMagnitude, kMaxSliderMagnitude);
}

// A value's text, or the empty text for a table, array, date or time.
std::string TextOrEmpty(const toml::node& node) { return ValueToText(node).value_or(""); }

// Reads `choices` into the row; false when an element is not [value, "label", ...].
bool ReadChoices(const toml::table& t, ConfigRow& row) {
  const toml::array* choices = t.get_as<toml::array>("choices");
  // A missing `choices` key, or one that isn't an array, leaves the list empty without error; a
  // choice or select row then needs a `source`.
  if (!choices) return true;
  for (const toml::node& element : *choices) {
    // Choices past kMaxChoices are dropped without error, and elements beyond the limit are never
    // checked.
    if (row.choices.size() == kMaxChoices) break;
    const toml::array* choice = element.as_array();
    if (!choice || choice->size() < 2) return false;
    Choice c;
    // The value may be any scalar and is kept as its value text. A label or tag that isn't a
    // string stays empty.
    c.value = TextOrEmpty(*choice->get(0));
    if (const auto* label = choice->get(1)->as_string()) c.label = label->get();
    if (choice->size() > 2) {
      if (const auto* tag = choice->get(2)->as_string()) c.tag = tag->get();
    }
    row.choices.push_back(std::move(c));
  }
  return true;
}

}  // namespace

RowCondition ParseRowCondition(const toml::table& row, std::string_view name) {
  RowCondition condition;
  // A condition that is absent or not a table has an empty key, so it always holds.
  if (const toml::table* t = row.get_as<toml::table>(name)) {
    condition.key = GetStringOr(*t, "key", "");
    if (const toml::node* value = t->get("value")) condition.value = TextOrEmpty(*value);
  }
  return condition;
}

bool ParseRows(const toml::table& file, std::vector<ConfigRow>& rows, std::string& error) {
  const toml::array* row_array = file.get_as<toml::array>("row");
  if (!row_array) return true;
  // Only tables are rows: elements that are not tables don't count towards the limit.
  size_t kept = 0;
  for (const toml::node& element : *row_array) {
    if (kept == kMaxRows) break;
    const toml::table* t = element.as_table();
    if (!t) continue;
    ConfigRow row;
    row.page = GetStringOr(*t, "page", "");
    row.key = GetStringOr(*t, "key", "");
    row.file = GetStringOr(*t, "file", std::string(kHardwareFile));
    // The label falls back to the key, and the button text falls back to the label. A button with
    // neither key nor label has empty text.
    row.label = GetStringOr(*t, "label", row.key);
    row.help = GetStringOr(*t, "help", "");
    row.restart = GetFlag(*t, "restart");
    row.invert = GetFlag(*t, "invert");
    const std::string word = GetStringOr(*t, "kind", "toggle");
    const auto kind = KindFromWord(word);
    if (!kind) {
      error = fmt::format("row '{}': unknown kind '{}'", row.label, word);
      return false;
    }
    row.kind = *kind;
    // A keybind row without a page goes to the bindings page, which the navigation does not list.
    if (row.kind == RowKind::kKeybind && row.page.empty()) row.page = kBindingsPage;
    // Only button rows may lack a key.
    if (row.key.empty() && row.kind != RowKind::kButton) {
      error = fmt::format("row '{}' has no key", row.label);
      return false;
    }
    // A default that is a table, array, date or time leaves default_value unset, as when it is
    // absent.
    if (const toml::node* value = t->get("default")) row.default_value = ValueToText(*value);
    if (!ReadChoices(*t, row)) {
      error = fmt::format("row '{}': a choice is [value, \"label\"]", row.label);
      return false;
    }
    row.source = GetStringOr(*t, "source", "");
    // A row with a source needs no choices of its own, since BuildChoiceList makes them from the
    // display list.
    if ((row.kind == RowKind::kChoice || row.kind == RowKind::kSelect) && row.choices.empty() &&
        row.source.empty()) {
      error = fmt::format("row '{}' has no choices", row.label);
      return false;
    }
    row.min = GetSliderNumberOr(*t, "min", 0);
    row.max = GetSliderNumberOr(*t, "max", 1);
    row.step = GetSliderNumberOr(*t, "step", 1);
    // `decimals` may be given as any number; it is truncated into the int32 range.
    row.decimals = TruncateToInt32(GetNumberOr(*t, "decimals", 0));
    row.suffix = GetStringOr(*t, "suffix", "");
    row.integer = GetFlag(*t, "integer");
    row.action = GetStringOr(*t, "action", "");
    row.button = GetStringOr(*t, "button", row.label);
    row.enable_if = ParseRowCondition(*t, "enable_if");
    row.lock_if = ParseRowCondition(*t, "lock_if");
    // `shows` comes from the same `lock_if` table as the condition, but is kept apart from it.
    if (const toml::table* lock = t->get_as<toml::table>("lock_if")) {
      if (const toml::node* shows = lock->get("shows")) row.shows = TextOrEmpty(*shows);
    }
    rows.push_back(std::move(row));
    // Only appended rows count toward kMaxRows.
    ++kept;
  }
  return true;
}

}  // namespace vyr::launcher
