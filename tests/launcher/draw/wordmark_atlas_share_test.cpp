#include "launcher/draw/wordmark_atlas_share.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/draw/broken_fonts.h"
#include "launcher/draw/fonts.h"
#include "launcher/draw/wordmark.h"

namespace vyr::launcher {
namespace {

// The atlas pixels the text's different letters (with ' ' and '?') take once baked at `size`,
// padding included.
double PackedPixels(ImFont* font, float size, const std::string& text) {
  ImFontAtlas* atlas = font->ContainerAtlas;
  ImFontBaked* baked = font->GetFontBaked(size);
  std::set<ImWchar> letters{' ', '?'};
  for (WordmarkChars c(text); c.Next();) letters.insert(static_cast<ImWchar>(c.code));
  double pixels = 0;
  for (const ImWchar c : letters) {
    const ImFontGlyph* glyph = baked->FindGlyphNoFallback(c);
    if (!glyph || glyph->PackId == ImFontAtlasRectId_Invalid) continue;  // ' ' is packed too
    const ImTextureRect* r = ImFontAtlasPackGetRect(atlas, glyph->PackId);
    pixels += static_cast<double>(r->w + atlas->TexGlyphPadding) * (r->h + atlas->TexGlyphPadding);
  }
  return pixels;
}

struct ShareCase {
  const char* name;
  bool large_boxes;  // every glyph a star 4.8 line heights wide and tall
  float size;
  float ui_scale;
};

class LetterAtlasPixelsTest : public ::testing::TestWithParam<ShareCase> {};

// The estimate is what the atlas packs for those letters.
TEST_P(LetterAtlasPixelsTest, IsWhatTheAtlasPacks) {
  const ShareCase& c = GetParam();
  const std::vector<uint8_t> bytes =
      c.large_boxes ? testing::MakeStarFont(ReadBytes(kDejaVu), 64, 4.8, 4.8) : ReadBytes(kDejaVu);
  const std::string text = "KESTREL wing";
  std::optional<CheckedFont> checked = CheckedFont::Open(bytes);
  ASSERT_TRUE(checked);
  const double estimate = LetterAtlasPixels(*checked, text, c.size * c.ui_scale, 2);

  GlyphRangeList ranges;
  ImFontAtlas atlas;
  ImFont* font = AddFontFromBytes(
      &atlas, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
      "font.ttf", c.size, c.ui_scale, ranges);
  ASSERT_NE(font, nullptr);
  font->CurrentRasterizerDensity = 1.0f;
  const double packed = PackedPixels(font, c.size, text);
  EXPECT_GT(packed, 0);
  EXPECT_NEAR(estimate / packed, 1.0, 0.03) << estimate << " " << packed;
}

const ShareCase kShareCases[] = {
    {"text_40px", false, 40, 1},
    {"text_40px_at_scale_2", false, 40, 2},
    {"text_200px", false, 200, 1},
    {"large_boxes_40px", true, 40, 1},
    {"large_boxes_100px_at_scale_1_5", true, 100, 1.5f},
};

INSTANTIATE_TEST_SUITE_P(LetterAtlasPixels, LetterAtlasPixelsTest, ::testing::ValuesIn(kShareCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A character the font lacks, or whose glyph fails the check, adds nothing: the fallback '?'
// is counted once whatever draws it.
TEST(LetterAtlasPixels, CountsOnlyGlyphsTheAtlasBakes) {
  const std::vector<uint8_t> bytes = ReadBytes(kDejaVu);
  std::optional<CheckedFont> font = CheckedFont::Open(bytes);
  ASSERT_TRUE(font);
  const double plain = LetterAtlasPixels(*font, "A", 40, 2);
  EXPECT_EQ(LetterAtlasPixels(*font, "A\xEE\x80\x80", 40, 2), plain);  // U+E000, not in DejaVu
  EXPECT_EQ(LetterAtlasPixels(*font, "AA?  ", 40, 2), plain);
  EXPECT_GT(LetterAtlasPixels(*font, "AB", 40, 2), plain);
}

}  // namespace
}  // namespace vyr::launcher
