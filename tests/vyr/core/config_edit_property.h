#pragma once
// What every settings-text edit must keep on a text that parses (a broken text only has to
// survive); the corpus test and the fuzz target share it:
// - one call with all edits gives the same text as applying them one at a time;
// - an edit is reported as left out exactly when it is left out;
// - one edit changes one contiguous run of lines: the key's old definition (or nothing)
//   becomes exactly one line that reads, on its own, as that key and the new value;
// - the result parses, edited keys read as their new values and every
//   other value is unchanged.
// Returns what failed, or the empty text.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "vyr/core/cvar/config_scan.h"  // IsValidUtf8
#include "vyr/core/cvar/config_text.h"

namespace vyr::cvar::testing {

inline std::optional<toml::table> TryParse(std::string_view text) {
  try {
    return toml::parse(text, std::string_view("text"));
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
}

// Values only: integers in decimal whatever base the text wrote them in.
inline std::string Print(const toml::table& table) {
  std::ostringstream stream;
  stream << toml::toml_formatter(table, toml::format_flags::none);
  return stream.str();
}

inline std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    const size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// The only key of a text that reads on its own as one top-level statement, and its node.
inline bool ReadsAsOneKey(std::string_view lines, std::string_view key, const toml::node** node,
                          std::optional<toml::table>& holder) {
  holder = TryParse(lines);
  if (!holder || holder->size() != 1 || !holder->contains(key)) return false;
  *node = holder->get(key);
  return true;
}

// Whether the text has no top-level `key = ...` to edit and uses the key as a table.
inline bool NamesTable(const toml::table& table, std::string_view key) {
  const toml::node* node = table.get(key);
  if (node == nullptr) return false;
  if (const toml::table* inner = node->as_table()) return !inner->is_inline();
  const toml::array* array = node->as_array();
  return array != nullptr && !array->empty() && array->is_array_of_tables() &&
         !array->front().as_table()->is_inline();
}

inline bool IsSkipped(const ConfigEdit& edit, const toml::table& before) {
  return edit.value.empty() || !IsValidUtf8(edit.key) || NamesTable(before, edit.key);
}

inline std::string CheckOneEdit(std::string_view text, const ConfigEdit& edit,
                                const toml::table& before) {
  std::vector<SkippedConfigEdit> skipped;
  const std::string after = EditConfigText(text, {edit}, &skipped);
  const std::string label = "edit [" + edit.key + "] = " + edit.value + ": ";
  if (skipped.size() != (IsSkipped(edit, before) ? 1u : 0u)) {
    return label + (skipped.empty() ? "left out without a report" : "reported as left out");
  }
  if (IsSkipped(edit, before)) return after == text ? std::string() : label + "changed the text";
  if (after == text) {
    const toml::node* old = before.get(edit.key);
    std::optional<toml::table> holder;
    const toml::node* wanted = nullptr;
    if (old != nullptr && ReadsAsOneKey("v = " + edit.value, "v", &wanted, holder) &&
        Print(toml::table{{"v", *old}}) == Print(toml::table{{"v", *wanted}})) {
      return {};  // the same value again
    }
    return label + "text unchanged";
  }

  std::string in(text), out(after);
  const std::string_view bom = "\xEF\xBB\xBF";
  if (in.starts_with(bom) != out.starts_with(bom)) return label + "the byte-order mark changed";
  if (in.starts_with(bom)) {
    in.erase(0, bom.size());
    out.erase(0, bom.size());
  }
  // The text's own line ending: its first one.
  const size_t first_newline = text.find('\n');
  const std::string_view ending = first_newline != std::string_view::npos && first_newline > 0 &&
                                          text[first_newline - 1] == '\r'
                                      ? "\r\n"
                                      : "\n";
  if (!in.empty() && in.back() != '\n') {
    if (out.back() == '\n') return label + "a missing final newline was added";
    in += ending;
    out += ending;
  }
  const auto in_lines = SplitLines(in), out_lines = SplitLines(out);
  size_t prefix = 0;
  while (prefix < in_lines.size() && prefix < out_lines.size() &&
         in_lines[prefix] == out_lines[prefix]) {
    ++prefix;
  }
  size_t suffix = 0;
  while (suffix < in_lines.size() - prefix && suffix < out_lines.size() - prefix &&
         in_lines[in_lines.size() - 1 - suffix] == out_lines[out_lines.size() - 1 - suffix]) {
    ++suffix;
  }
  if (out_lines.size() - prefix - suffix != 1) return label + "not exactly one line written";
  std::string old_lines;
  for (size_t i = prefix; i < in_lines.size() - suffix; ++i) old_lines += in_lines[i];
  const std::string_view new_line = out_lines[prefix];

  std::optional<toml::table> new_holder, value_holder, old_holder;
  const toml::node *new_node = nullptr, *wanted = nullptr, *old_node = nullptr;
  if (!ReadsAsOneKey(new_line, edit.key, &new_node, new_holder)) {
    return label + "the written line is not the key alone: " + std::string(new_line);
  }
  if (!ReadsAsOneKey("v = " + edit.value, "v", &wanted, value_holder)) return {};  // not a value
  if (Print(toml::table{{"v", *new_node}}) != Print(toml::table{{"v", *wanted}})) {
    return label + "the written line holds another value";
  }
  if (!old_lines.empty() && !ReadsAsOneKey(old_lines, edit.key, &old_node, old_holder)) {
    return label + "lines other than the key's definition changed: " + old_lines;
  }
  if (old_lines.empty()) {
    if (new_line.size() < ending.size() ||
        new_line.substr(new_line.size() - ending.size()) != ending) {
      return label + "the added line has another line ending";
    }
  }
  return {};
}

inline std::string CheckEditProperty(std::string_view text, const std::vector<ConfigEdit>& edits) {
  const std::string after = EditConfigText(text, edits);
  const std::optional<toml::table> before = TryParse(text);
  if (!before) return {};  // a broken text only has to survive
  std::string one_by_one(text);
  for (const ConfigEdit& edit : edits) one_by_one = EditConfigText(one_by_one, {edit});
  if (one_by_one != after) return "edits applied together differ from one at a time";

  for (const ConfigEdit& edit : edits) {
    if (std::string failure = CheckOneEdit(text, edit, *before); !failure.empty()) return failure;
  }
  const std::optional<toml::table> result = TryParse(after);
  if (!result) return "the edited text no longer parses";
  toml::table expected = *before;
  for (const ConfigEdit& edit : edits) {
    if (IsSkipped(edit, *before)) continue;
    std::optional<toml::table> holder = TryParse("v = " + edit.value);
    if (!holder || holder->size() != 1) return {};  // a value text that is not a value
    expected.insert_or_assign(edit.key, *holder->get("v"));
  }
  if (Print(expected) != Print(*result)) return "values other than the edited ones changed";
  return {};
}

}  // namespace vyr::cvar::testing
