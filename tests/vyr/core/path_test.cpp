/*
 * Tests conversion between UTF-8 text and filesystem paths with to_path and path_to_utf8, and the
 * PathFitsUtf8 check. Valid text round-trips unchanged, and the empty path maps to the empty
 * string. A name the other side cannot hold comes back with replacement characters, and its
 * neighbours are kept.
 */
#include "vyr/core/path.h"

#include <gtest/gtest.h>

#include "support/path_fixtures.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;

TEST(Path, UnicodeTextAndPathsConvertBothWaysUnchanged) {
  const std::string text = "Einstellungen \xC3\xA4\xE2\x82\xAC \xF0\x9D\x84\x9E/hardware.toml";
  const fs::path path = to_path(text);
  EXPECT_EQ(path_to_utf8(path), text);
  EXPECT_TRUE(PathFitsUtf8(path));
  // The empty path gives the empty string and counts as fitting.
  EXPECT_EQ(path_to_utf8(fs::path()), "");
  EXPECT_TRUE(PathFitsUtf8(fs::path()));
}

// Neither direction throws ("Cannot convert character sequence" from the standard library
// on Windows): what the other side can't hold becomes U+FFFD.
TEST(Path, WhatTheOtherSideCannotHoldBecomesTheReplacementCharacter) {
  // kNotUtf8NameText is the text expected for this name from the fixtures.
  const fs::path name = testing::NotUtf8Name();
  EXPECT_EQ(path_to_utf8(name), testing::kNotUtf8NameText);
  // Converting the name inside a longer path gives the same text as converting its replacement
  // alone.
  EXPECT_EQ(path_to_utf8(fs::path("folder") / name / "hardware.toml"),
            path_to_utf8(fs::path("folder") / to_path(testing::kNotUtf8NameText) / "hardware.toml"));
  EXPECT_FALSE(PathFitsUtf8(name));
  EXPECT_FALSE(PathFitsUtf8(fs::path("folder") / name / "hardware.toml"));

  struct Case {
    const char* name;
    std::string text;
  };
  // Each bad sequence sits between 'a' and 'b', so the checks can confirm the neighbours survive.
  const Case cases[] = {
      {"a byte no UTF-8 has", "a\xFF" "b"},
      {"a sequence cut short", "a\xE2\x82" "b"},
      {"a surrogate written in UTF-8", "a\xED\xA0\x80" "b"},
      {"an overlong form", "a\xC0\xAF" "b"},
  };
  for (const Case& test : cases) {
    const fs::path path = to_path(test.text);
    const std::string back = path_to_utf8(path);
    EXPECT_NE(back, test.text) << test.name;
    EXPECT_EQ(back.front(), 'a') << test.name;
    EXPECT_EQ(back.back(), 'b') << test.name;
    EXPECT_NE(back.find("\xEF\xBF\xBD"), std::string::npos) << test.name;
    // The text that comes back is valid, so converting it to a path again fits UTF-8.
    EXPECT_TRUE(PathFitsUtf8(to_path(back))) << test.name;
  }
}

}  // namespace
}  // namespace vyr
