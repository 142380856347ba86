/*
 * Turns toml++ scalar nodes into value texts and compares value texts by meaning: ValueToText
 * writes a node's literal, and ValuesEqual falls back on ReadNumberText so that numbers written
 * differently still match.
 */
#include "launcher/model/value_text.h"

#include <charconv>
#include <fmt/format.h>
#include <toml++/toml.h>

namespace vyr::launcher {

std::optional<std::string> ValueToText(const toml::node& node) {
  if (const auto* b = node.as_boolean()) return b->get() ? "true" : "false";
  if (const auto* i = node.as_integer()) return std::to_string(i->get());
  if (const auto* f = node.as_floating_point()) {
    // fmt's shortest form writes 1.0 as "1", which then gains ".0"; "1e+20", "inf" and "nan"
    // already hold one of the letters and are kept.
    std::string text = fmt::format("{}", f->get());
    // Keep a float a float when it is read back: 1.0 must not become the integer 1.
    if (text.find_first_of(".eEin") == std::string::npos) text += ".0";
    return text;
  }
  if (const auto* s = node.as_string()) return QuoteTomlString(s->get());
  return std::nullopt;
}

std::optional<double> ReadNumberText(std::string_view text) {
  if (text.empty() || text.front() == '"') return std::nullopt;
  // from_chars refuses a leading '+', so "+1.5" is read as "1.5".
  if (text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  // A partly read text gives none: "42abc" stops after 42.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool ValuesEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const auto x = ReadNumberText(a);
  if (!x) return false;
  const auto y = ReadNumberText(b);
  return y && *x == *y;
}

}  // namespace vyr::launcher
