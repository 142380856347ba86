/*
 * Checks LargestGlyphBox against DejaVu Sans read from the system font directory, and checks that
 * it returns nothing for bytes it cannot parse. One test compares the units per em and the line
 * height with the font's own header values. It also requires the box to be larger than one em and
 * within the font's head bounding box. The other test feeds in empty data, non-font data, two
 * truncated copies and a collection index that isn't present.
 */
#include "vyr/ui/largest_glyph_box.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vyr::ui {
namespace {

// A missing file yields an empty vector, because iterators over a failed stream produce nothing;
// the first test's ASSERT stops on that.
std::vector<uint8_t> ReadBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Function-local static, so the font is read at most once per process and shared by both tests.
const std::vector<uint8_t>& DejaVu() {
  static const std::vector<uint8_t> bytes =
      ReadBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return bytes;
}

TEST(LargestGlyphBoxTest, ReadsTheFontsUnitsAndItsLargestBox) {
  ASSERT_FALSE(DejaVu().empty());
  const std::optional<GlyphBoxBound> bound = LargestGlyphBox(DejaVu(), 0);
  ASSERT_TRUE(bound);
  EXPECT_EQ(bound->units_per_em, 2048);
  // The line height is the ascender plus the size of the descender.
  EXPECT_EQ(bound->line_height, 1901 + 483);  // hhea ascender and descender
  // Wider and taller than a letter, within the font's own bounding box (head).
  EXPECT_GT(bound->width, 2048);
  EXPECT_GT(bound->height, 2048);
  EXPECT_LE(bound->width, 4096 + 2050);
  EXPECT_LE(bound->height, 2256 + 1100);
}

TEST(LargestGlyphBoxTest, NoBoundFromDataItCannotRead) {
  const std::vector<uint8_t>& font = DejaVu();
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    int index;
  } cases[] = {
      {"empty", {}, 0},
      {"not a font", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', 0, 0, 0, 0}, 0},
      {"cut after the table directory", {font.begin(), font.begin() + 400}, 0},
      {"cut in the middle", {font.begin(), font.begin() + font.size() / 2}, 0},
      {"a collection without that font",
       {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16},
       1},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(LargestGlyphBox(c.bytes, c.index)) << c.name;
  }
}

}  // namespace
}  // namespace vyr::ui
