#include "launcher/draw/checked_font_loader.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/draw/broken_fonts.h"
#include "launcher/draw/font_file_check.h"

namespace vyr::launcher {
namespace {

// The font added to the atlas through the checked loader alone.
ImFont* AddWithCheckedLoader(ImFontAtlas& atlas, std::vector<uint8_t>& bytes) {
  ImFontConfig config;
  config.FontDataOwnedByAtlas = false;
  config.FontLoader = CheckedFontLoader();
  return atlas.AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), 15, &config);
}

// A character whose glyph fails the check, 0 when none does.
ImWchar CharacterOfABrokenGlyph(const std::vector<uint8_t>& bytes) {
  std::optional<CheckedFont> font = CheckedFont::Open(bytes);
  if (!font) return 0;
  for (uint32_t c = 0x21; c <= 0xFFFF; ++c) {
    const uint16_t glyph = font->GlyphIndex(c);
    if (glyph != 0 && !font->CheckGlyph(glyph)) return static_cast<ImWchar>(c);
  }
  return 0;
}

class BrokenGlyphTest : public ::testing::TestWithParam<BrokenFont> {};

// A glyph the check refuses never reaches the reader: it is missing, and the fallback glyph
// draws in its place, at a size that is rasterized and at one (past 128 px) whose glyphs are
// measured first.
TEST_P(BrokenGlyphTest, DrawsAsTheFallback) {
  Font font(ReadBytes(kDejaVu));
  GetParam().edit(font);
  const ImWchar broken = CharacterOfABrokenGlyph(font.bytes);
  ASSERT_NE(broken, 0);
  ImFontAtlas atlas;
  ImFont* added = AddWithCheckedLoader(atlas, font.bytes);
  ASSERT_NE(added, nullptr);
  for (const float size : {15.0f, 200.0f}) {
    ImFontBaked* baked = added->GetFontBaked(size);
    EXPECT_EQ(baked->FindGlyphNoFallback(broken), nullptr) << size;
    const ImWchar text[] = {broken, 0};
    std::string utf8(8, '\0');
    utf8.resize(static_cast<size_t>(ImTextStrToUtf8(utf8.data(), 8, text, nullptr)));
    EXPECT_GE(added->CalcTextSizeA(size, FLT_MAX, 0, utf8.c_str()).x, 0) << size;
    EXPECT_EQ(baked->FindGlyph(broken), baked->FindGlyph(0xFFFF)) << size;  // the fallback
  }
}

INSTANTIATE_TEST_SUITE_P(CheckedFontLoader, BrokenGlyphTest, ::testing::ValuesIn(GlyphFaults()),
                         BrokenFontName);

// A character map broken in one place opens; a character whose look-up would read outside
// the map, or find a glyph past the last, is missing without the reader looking it up; the
// others draw.
TEST(CheckedFontLoader, LooksUpOnlyCharactersThatMapSafely) {
  for (const BrokenFont& broken : kBrokenFonts) {
    if (broken.fault != FontFileFault::kCharacterMap) continue;
    Font font(ReadBytes(kDejaVu));
    broken.edit(font);
    std::optional<CheckedFont> checked = CheckedFont::Open(font.bytes);
    if (!checked) continue;  // refused as a whole: nothing is looked up
    SCOPED_TRACE(broken.name);
    ImFontAtlas atlas;
    ImFont* added = AddWithCheckedLoader(atlas, font.bytes);
    ASSERT_NE(added, nullptr);
    ImFontBaked* baked = added->GetFontBaked(15);
    for (uint32_t c = 0x20; c <= 0xFFFF; ++c) {
      const ImFontGlyph* glyph = baked->FindGlyphNoFallback(static_cast<ImWchar>(c));
      EXPECT_EQ(glyph != nullptr, checked->GlyphIndex(c) != 0) << c;
    }
  }
}

// A font whose glyphs hold as many points as the check lets them is drawn.
TEST(CheckedFontLoader, DrawsGlyphsJustUnderTheBounds) {
  std::vector<uint8_t> bytes = testing::MakeStarFont(ReadBytes(kDejaVu), kStarVerticesUnder, 1, 1);
  ImFontAtlas atlas;
  ImFont* font = AddWithCheckedLoader(atlas, bytes);
  ASSERT_NE(font, nullptr);
  const ImFontGlyph* glyph = font->GetFontBaked(15)->FindGlyphNoFallback('A');
  ASSERT_NE(glyph, nullptr);
  EXPECT_TRUE(glyph->Visible);
}

// How many of the font's first `count` characters, from U+0021 up, bake at 15 px.
int BakeFirstCharacters(ImFont* font, const CheckedFont& checked, int count) {
  ImFontBaked* baked = font->GetFontBaked(15);
  int baked_count = 0;
  for (uint32_t c = 0x21; c <= 0xFFFF && count > 0; ++c) {
    if (checked.GlyphIndex(c) == 0) continue;
    --count;
    if (baked->FindGlyphNoFallback(static_cast<ImWchar>(c))) ++baked_count;
  }
  return baked_count;
}

int BakedOfFirstCharacters(std::vector<uint8_t>& bytes, int count) {
  std::optional<CheckedFont> checked = CheckedFont::Open(bytes);
  ImFontAtlas atlas;
  ImFont* font = AddWithCheckedLoader(atlas, bytes);
  if (!checked || !font) return -1;
  return BakeFirstCharacters(font, *checked, count);
}

// Glyphs of up to 256 points load freely; heavier ones, up to the check's bound, only while
// the font's allowance of 2^20 points lasts: 2000 characters of a font whose glyphs all hold
// 4096 cost the rasterizer a quarter of a second, not seconds.
TEST(CheckedFontLoader, HeavyGlyphsDrawOnlyWithinTheFontsAllowance) {
  std::vector<uint8_t> free = testing::MakeStarFont(ReadBytes(kDejaVu), 256, 1, 1);
  EXPECT_EQ(BakedOfFirstCharacters(free, 2000), 2000);
  std::vector<uint8_t> heavy = testing::MakeStarFont(ReadBytes(kDejaVu), 4096, 1, 1);
  const int heavy_baked = BakedOfFirstCharacters(heavy, 2000);  // the space is baked first
  EXPECT_LE(heavy_baked, (1 << 20) / 4096);
  EXPECT_GE(heavy_baked, (1 << 20) / 4096 - 2);
  std::vector<uint8_t> real = ReadBytes(kDejaVu);
  EXPECT_EQ(BakedOfFirstCharacters(real, 5000), 5000);
}

// A size Dear ImGui discards (the atlas guard empties a full atlas) gives its heavy points
// back: the same characters bake again, as often as the atlas is emptied.
TEST(CheckedFontLoader, ADiscardedSizeGivesItsHeavyPointsBack) {
  std::vector<uint8_t> heavy = testing::MakeStarFont(ReadBytes(kDejaVu), 4096, 1, 1);
  std::optional<CheckedFont> checked = CheckedFont::Open(heavy);
  ImFontAtlas atlas;
  ImFont* font = AddWithCheckedLoader(atlas, heavy);
  ASSERT_TRUE(checked && font);
  const int first = BakeFirstCharacters(font, *checked, 400);
  EXPECT_GE(first, (1 << 20) / 4096 - 2);
  for (int round = 0; round < 3; ++round) {
    ImFontAtlasFontDiscardBakes(&atlas, font, 0);
    EXPECT_EQ(BakeFirstCharacters(font, *checked, 400), first) << round;
  }
}

// Dear ImGui makes the ellipsis of a font without one from its '.' glyph's pixels, reading
// outside its rectangle list when that glyph is blank: a blank dot is missing instead.
TEST(CheckedFontLoader, ABlankDotMakesNoEllipsis) {
  Font font(ReadBytes(kDejaVu));
  const uint16_t dot = CheckedFont::Open(font.bytes)->GlyphIndex('.');
  ASSERT_NE(dot, 0);
  font.SetLocation(dot + 1, font.Glyph(dot) - font.Offset("glyf"));  // the dot's data is empty
  ImFontAtlas atlas;
  ImFont* added = AddWithCheckedLoader(atlas, font.bytes);
  ASSERT_NE(added, nullptr);
  added->EllipsisChar = 0x0085;  // as for a font without U+2026
  added->EllipsisAutoBake = true;
  ImFontBaked* baked = added->GetFontBaked(15);
  EXPECT_EQ(baked->FindGlyphNoFallback('.'), nullptr);
  EXPECT_EQ(baked->FindGlyphNoFallback(0x0085), nullptr);
  EXPECT_NE(baked->FindGlyphNoFallback('A'), nullptr);
}

// The loader stands on its own: a source whose structure fails the check is not added, even
// when nothing checked it before.
TEST(CheckedFontLoader, RefusesASourceWhoseStructureFails) {
  Font font(ReadBytes(kDejaVu));
  font.Put16(font.Offset("maxp") + 4, 0xFFFF);  // more glyphs than metrics
  ImFontAtlas atlas;
  EXPECT_EQ(AddWithCheckedLoader(atlas, font.bytes), nullptr);
  EXPECT_EQ(atlas.Fonts.Size, 0);
}

}  // namespace
}  // namespace vyr::launcher
