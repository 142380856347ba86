#pragma once
// Documents that nest deeply without any one line showing it, and how deep toml++ nests a
// document it has read.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <toml++/toml.h>

namespace vyr::testing {

inline std::string Repeat(std::string_view part, size_t times) {
  std::string out;
  out.reserve(part.size() * times);
  for (size_t i = 0; i < times; ++i) out += part;
  return out;
}

// The key b.b...b with `dots` dots.
inline std::string DottedKey(size_t dots) { return "b" + Repeat(".b", dots); }

// The document that once crashed the launcher (about 240 KB with 120 lines): `x = [`, then
// lines each opening an inline table whose key has 998 dots and whose value is an array,
// `1`, and all of them closed again. No line holds more than 1000 dots or brackets, yet
// each adds 1000 levels.
inline std::string NestedAcrossLines(size_t lines = 120) {
  std::string text = "x = [\n";
  text += Repeat("{ " + DottedKey(998) + " = [\n", lines);
  text += "1\n";
  text += Repeat("]}\n", lines);
  return text + "]\n";
}

// How deep toml++ nests the tables and arrays of a document it reads: the root is level 0,
// each table or array inside it one level more. Walked without recursion.
inline size_t BuiltDepth(const toml::table& document) {
  size_t deepest = 0;
  std::vector<std::pair<const toml::node*, size_t>> pending{{&document, 0}};
  while (!pending.empty()) {
    const auto [node, level] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, level);
    if (const auto* table = node->as_table()) {
      for (const auto& entry : *table) {
        if (entry.second.is_table() || entry.second.is_array())
          pending.push_back({&entry.second, level + 1});
      }
    } else if (const auto* array = node->as_array()) {
      for (const toml::node& element : *array) {
        if (element.is_table() || element.is_array()) pending.push_back({&element, level + 1});
      }
    }
  }
  return deepest;
}

}  // namespace vyr::testing
