/*
 * Tests the text forms that ValueToText gives a parsed TOML value, the quoting QuoteTomlString
 * applies, and the texts ValuesEqual takes as the same value.
 */
#include "launcher/model/value_text.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

namespace vyr::launcher {
namespace {

// Every document passed in must define a top-level `v`, because the node `get` returns is
// dereferenced without a check.
std::optional<std::string> TextOf(std::string_view document) {
  const toml::table table = toml::parse(document, std::string_view("test"));
  return ValueToText(*table.get("v"));
}

// Whole floats keep a trailing ".0" up to 1e15 and switch to exponent form at 1e16, and small ones
// switch at 0.00001. Integers print in decimal whatever base or separators the text used.
TEST(ValueToText, PrintsEveryScalarKind) {
  const std::pair<const char*, const char*> cases[] = {
      {"v = true", "true"},
      {"v = false", "false"},
      {"v = 0x1F", "31"},
      {"v = -9223372036854775808", "-9223372036854775808"},
      {"v = 1_000", "1000"},
      {"v = 1.0", "1.0"},
      {"v = 2.5", "2.5"},
      {"v = -0.0", "-0.0"},
      {"v = 1e15", "1000000000000000.0"},
      {"v = 1e16", "1e+16"},
      {"v = 0.0001", "0.0001"},
      {"v = 0.00001", "1e-05"},
      {"v = inf", "inf"},
      {"v = -inf", "-inf"},
      {"v = nan", "nan"},
      {"v = \"\"", "\"\""},
      {"v = \"a\\tb\\nc\\u00e9\"", "\"a\\tb\\nc\xC3\xA9\""},
  };
  for (const auto& [document, expected] : cases) {
    EXPECT_EQ(TextOf(document), std::optional<std::string>(expected)) << document;
  }
}

// Arrays, tables, dates and times have no one-line scalar text, so each gives nullopt.
TEST(ValueToText, HasNoTextForStructuresAndDates) {
  for (const char* document :
       {"v = [1]", "v = {a = 1}", "v = 1979-05-27", "v = 07:32:00", "v = 1979-05-27T07:32:00Z"}) {
    EXPECT_EQ(TextOf(document), std::nullopt) << document;
  }
}

TEST(QuoteTomlString, EscapesControlBytesAndKeepsUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},
      {"plain", "\"plain\""},
      {"q\"b\\", "\"q\\\"b\\\\\""},
      {"\t\n\r", "\"\\t\\n\\r\""},
      {"\x01\x08\x0C\x1B\x7F", "\"\\u0001\\u0008\\u000C\\u001B\\u007F\""},
      {"\xC3\xA9\xFF", "\"\xC3\xA9\xFF\""},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(QuoteTomlString(text), expected) << text;
  }
}

// Texts that differ are compared as plain decimal or float numbers. Forms with underscores, hex,
// doubled signs, spaces or "NaN" spelt another way are not equal to their plain counterparts.
// "1e400" matches only its identical text.
TEST(ValuesEqual, ComparesTextsThenNumbers) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"", "", true},        {"1", "1.0", true},        {"1e2", "100", true},
      {"+5", "5", true},     {"0", "-0", true},         {"inf", "+inf", true},
      {"nan", "nan", true},  {"1e400", "1e400", true},  {"\"a\"", "\"a\"", true},
      {"true", "1", false},  {"\"1\"", "1", false},     {"1_000", "1000", false},
      {"0x10", "16", false}, {"", "0", false},          {"nan", "NaN", false},
      {"++1", "1", false},   {"1e400", "2e400", false}, {"1 ", "1", false},
      {" 1", "1", false},    {"true", "false", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValuesEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    // Each pair is checked in both orders, so the comparison must be symmetric.
    EXPECT_EQ(ValuesEqual(c.b, c.a), c.equal) << c.b << " vs " << c.a;
  }
}

}  // namespace
}  // namespace vyr::launcher
