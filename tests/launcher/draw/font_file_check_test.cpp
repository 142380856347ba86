#include "launcher/draw/font_file_check.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/draw/broken_fonts.h"

namespace vyr::launcher {
namespace {

TEST(CheckFontFile, AcceptsEveryDejaVuFont) {
  int checked = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kDejaVuFolder)) {
    const std::vector<uint8_t> bytes = ReadBytes(entry.path());
    EXPECT_EQ(CheckFontFile(bytes), FontFileFault::kNone) << entry.path();
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// Glyphs just under the bounds on points and on the box: many times the largest of real
// fonts (DejaVu: 904 points, 4.3 line heights tall, 5.5 square line heights).
TEST(CheckFontFile, AcceptsGlyphsJustUnderTheBounds) {
  const std::vector<uint8_t> dejavu = ReadBytes(kDejaVu);
  EXPECT_EQ(CheckFontFile(testing::MakeStarFont(dejavu, kStarVerticesUnder, 1, 1)),
            FontFileFault::kNone);
  EXPECT_EQ(CheckFontFile(testing::MakeStarFont(dejavu, 64, 4.8, 4.8)), FontFileFault::kNone);
  EXPECT_EQ(CheckFontFile(testing::MakeStarFont(dejavu, 64, 2.9, 7.9)), FontFileFault::kNone);
}

TEST(CheckedFont, MapsCharactersAsTheReaderDoes) {
  const std::vector<uint8_t> bytes = ReadBytes(kDejaVu);
  std::optional<CheckedFont> font = CheckedFont::Open(bytes);
  ASSERT_TRUE(font);
  EXPECT_EQ(font->GlyphIndex(0xFFFF), 0);  // not a character
  EXPECT_NE(font->GlyphIndex('A'), 0);
  EXPECT_NE(font->GlyphIndex('A'), font->GlyphIndex('B'));
  EXPECT_EQ(font->GlyphIndex(0x10000), 0);  // the atlas asks for 16-bit characters only
  const std::optional<CheckedGlyph> glyph = font->CheckGlyph(font->GlyphIndex('A'));
  ASSERT_TRUE(glyph);
  EXPECT_LT(glyph->box.x0, glyph->box.x1);
  EXPECT_EQ(glyph->box.y0, 0);  // on the baseline
  EXPECT_GT(glyph->points, 2u);
  EXPECT_EQ(font->line_height(), 2384);
}

TEST(CheckFontFile, AcceptsTheSegmentMapToo) {
  Font font(ReadBytes(kDejaVu));
  font.UseSegmentMap();
  EXPECT_EQ(CheckFontFile(font.bytes), FontFileFault::kNone);
}

class BrokenFontTest : public ::testing::TestWithParam<BrokenFont> {};

TEST_P(BrokenFontTest, IsRefusedForItsFault) {
  Font font(ReadBytes(kDejaVu));
  ASSERT_FALSE(font.bytes.empty());
  GetParam().edit(font);
  EXPECT_EQ(CheckFontFile(font.bytes), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(CheckFontFile, BrokenFontTest, ::testing::ValuesIn(kBrokenFonts),
                         BrokenFontName);

class OneBrokenGlyphTest : public ::testing::TestWithParam<BrokenFont> {};

// The structure is checked at once, each glyph's outline on its own: a font with broken
// glyphs opens, and only its broken glyphs fail.
TEST_P(OneBrokenGlyphTest, FailsOnlyItself) {
  Font font(ReadBytes(kDejaVu));
  GetParam().edit(font);
  std::optional<CheckedFont> checked = CheckedFont::Open(font.bytes);
  ASSERT_TRUE(checked);
  size_t failing = 0;
  for (uint32_t glyph = 0; glyph < font.GlyphCount(); ++glyph) {
    if (!checked->CheckGlyph(glyph)) ++failing;
  }
  EXPECT_GT(failing, 0u);
  if (!std::string_view(GetParam().name).starts_with("more points") &&
      !std::string_view(GetParam().name).starts_with("box covering")) {
    EXPECT_LT(failing, font.GlyphCount() / 2);
  }
  EXPECT_FALSE(checked->CheckEveryGlyph());
}

INSTANTIATE_TEST_SUITE_P(CheckedFont, OneBrokenGlyphTest, ::testing::ValuesIn(GlyphFaults()),
                         BrokenFontName);

// Nested composites: a chain deeper than the reader should recurse is refused, a short one
// is not.
TEST(CheckFontFile, CompositeChainsAreBounded) {
  Font font(ReadBytes(kDejaVu));
  // Glyphs with room for it become composites, each of the one before, the first of a
  // simple glyph; each placed at (0, 0) with that glyph's box.
  const size_t base = font.FindGlyph([](int16_t contours, auto...) { return contours > 0; });
  std::vector<size_t> composites;
  for (size_t i = 0; i < font.GlyphCount() && composites.size() < 40; ++i) {
    if (i == base || font.Glyph(i + 1) - font.Glyph(i) < 16) continue;
    composites.push_back(i);
  }
  ASSERT_EQ(composites.size(), 40u);
  auto chain = [&](size_t length) {
    Font f = font;
    size_t previous = base;
    for (size_t k = 0; k < length; ++k) {
      const size_t at = f.Glyph(composites[k]);
      f.Put16(at, 0xFFFF);  // composite
      for (size_t i = 0; i < 4; ++i) f.Put16(at + 2 + 2 * i, f.Get16(f.Glyph(base) + 2 + 2 * i));
      f.Put16(at + 10, 0x0002);  // one component, one-byte offsets
      f.Put16(at + 12, static_cast<uint32_t>(previous));
      f.Put16(at + 14, 0);
      previous = composites[k];
    }
    return CheckFontFile(f.bytes);
  };
  EXPECT_EQ(chain(3), FontFileFault::kNone);
  EXPECT_EQ(chain(40), FontFileFault::kGlyphOutline);
}

}  // namespace
}  // namespace vyr::launcher
