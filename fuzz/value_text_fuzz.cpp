// Value texts of fuzzed TOML documents: every text must read back as the same value,
// quoted strings must read back as the same string, and equality must be symmetric.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <toml++/toml.h>
#include <vector>

#include "launcher/model/toml_nesting.h"
#include "launcher/model/value_text.h"

namespace {

using vyr::launcher::QuoteTomlString;
using vyr::launcher::ValuesEqual;
using vyr::launcher::ValueToText;

// The value of `v` in the one-line document "v = <literal>"; aborts when it doesn't parse.
toml::table ParseLiteral(const std::string& literal) {
  try {
    return toml::parse("v = " + literal, std::string_view("literal"));
  } catch (const toml::parse_error&) {
    abort();
  }
}

void CheckEqualIsSymmetric(const std::string& a, const std::string& b) {
  if (ValuesEqual(a, b) != ValuesEqual(b, a)) abort();
}

// Every scalar of the document, walked without recursion.
std::vector<const toml::node*> Scalars(const toml::table& document) {
  std::vector<const toml::node*> pending{&document};
  std::vector<const toml::node*> scalars;
  while (!pending.empty()) {
    const toml::node* node = pending.back();
    pending.pop_back();
    if (const auto* table = node->as_table()) {
      for (const auto& entry : *table) pending.push_back(&entry.second);
    } else if (const auto* array = node->as_array()) {
      for (const toml::node& element : *array) pending.push_back(&element);
    } else {
      scalars.push_back(node);
    }
  }
  return scalars;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t half = input.find('\n');
  if (half != std::string::npos) {
    CheckEqualIsSymmetric(input.substr(0, half), input.substr(half + 1));
  }

  // The launcher parses no text nested deeper than its check allows (toml++ would overflow
  // the stack freeing it).
  if (vyr::launcher::FindOverNestedLine(input) != 0) return 0;
  toml::table document;
  try {
    document = toml::parse(input, std::string_view("fuzz"));
  } catch (const toml::parse_error&) {
    return 0;
  }
  std::vector<std::string> texts;
  for (const toml::node* node : Scalars(document)) {
    const auto text = ValueToText(*node);
    if (!text) continue;
    // The text reads back as a value with the very same text.
    if (ValueToText(*ParseLiteral(*text).get("v")) != text) abort();
    if (const auto* string = node->as_string()) {
      const toml::table quoted = ParseLiteral(QuoteTomlString(string->get()));
      const auto* back = quoted.get_as<std::string>("v");
      if (!back || back->get() != string->get()) abort();
    }
    if (texts.size() < 16) texts.push_back(*text);
  }
  for (const std::string& a : texts) {
    for (const std::string& b : texts) CheckEqualIsSymmetric(a, b);
  }
  return 0;
}
