#include "launcher/draw/wordmark_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "vyr/core/path.h"
#include "wordmark_fixture.h"

namespace vyr::launcher {
namespace {

using testing::WordmarkFontsTest;

TEST(HashToUnit, KnownValuesAndRange) {
  EXPECT_EQ(HashToUnit(0), 0.0f);
  // m = 0x4BF19F61: (0xF19F61 ^ 0x4BF1) / 2^24
  EXPECT_EQ(HashToUnit(1), static_cast<float>(0xF1D490) / 16777216.0f);
  for (uint32_t h : {2u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x91C35F65u}) {
    const float v = HashToUnit(h);
    EXPECT_GE(v, 0.0f) << h;
    EXPECT_LT(v, 1.0f) << h;
  }
}

// At whole-number coordinates every octave samples its lattice exactly: the noise is the
// weighted mean of c(x, y), c(2x, 2y), ... under each octave's seed, weights 0.5, 0.25, ...
TEST(ValueNoise, WholeNumbersGiveTheWeightedMeanOfLatticeValues) {
  const struct {
    int x, y, octaves;
    uint32_t seed;
  } cases[] = {{0, 0, 4, 7}, {3, -2, 3, 11}, {-5, 9, 1, 1}, {100, 37, 4, 7}, {0, 0, 0, 7}};
  for (const auto& c : cases) {
    uint32_t octave_seed = c.seed * 0x85EBCA77u;
    float sum = 0;
    float total = 0;
    float weight = 0.5f;
    for (int i = 0, scale = 1; i < std::max(1, c.octaves); ++i, scale *= 2) {
      const uint32_t a = static_cast<uint32_t>(c.x * scale);
      const uint32_t b = static_cast<uint32_t>(c.y * scale);
      sum += HashToUnit(octave_seed + a * 0x165667B1u + b * 0x27D4EB2Fu) * weight;
      total += weight;
      weight *= 0.5f;
      octave_seed -= 0x29F91F0Du;
    }
    EXPECT_FLOAT_EQ(ValueNoise(static_cast<float>(c.x), static_cast<float>(c.y), c.octaves, c.seed),
                    sum / total)
        << c.x << "," << c.y;
  }
}

TEST(ValueNoise, StaysInRangeAndMovesSmoothly) {
  for (float x = -3.0f; x < 3.0f; x += 0.37f) {
    for (float y = -2.0f; y < 2.0f; y += 0.29f) {
      const float v = ValueNoise(x, y, 4, 7);
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 1.0f);
      EXPECT_NEAR(ValueNoise(x + 0.001f, y, 4, 7), v, 0.05f);
    }
  }
  // Far lattice points wrap instead of overflowing; NaN stays NaN (the caller drops it).
  const float far = ValueNoise(1e30f, -1e30f, 4, 7);
  EXPECT_GE(far, 0.0f);
  EXPECT_LT(far, 1.0f);
  EXPECT_TRUE(std::isnan(ValueNoise(NAN, 0, 4, 7)));
}

class RasterizeTest : public WordmarkFontsTest {
 protected:
  struct Image {
    std::vector<uint8_t> pixels;
    int width = -1;
    int height = -1;
    float pad = -1;
    uint8_t Alpha(int x, int y) const {
      return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3];
    }
  };
  static Image Rasterize(SizedFont font, const WordmarkLayer& layer, float scale = 1) {
    Image image;
    image.pixels = RasterizeWordmarkLayer(font, layer, scale, image.width, image.height, image.pad);
    return image;
  }
  static WordmarkLayer Textured(std::string text, std::string kind = "concrete") {
    WordmarkLayer layer = Layer(std::move(text));
    layer.texture_kind = std::move(kind);
    return layer;
  }
  // Tracking that makes `layer` about `width` wide (a little less, never more).
  static void TrackTo(WordmarkLayer& layer, SizedFont font, float width) {
    const float g = font.size;
    layer.tracking = 0;
    const float plain = DrawTrackedText(nullptr, font, {}, 0, layer, 0, false);
    layer.tracking = (width - 0.01f - plain) / g;  // one gap: two characters
    const float got = DrawTrackedText(nullptr, font, {}, 0, layer, layer.tracking * g, false);
    ASSERT_GT(got, width - 0.05f);
    ASSERT_LE(got, width);
  }
};

// The example sizes: a text 100 wide at size 28 gives 104 x 41 pixels at scale 1 and
// 208 x 81 at scale 2, whose logical size is 104 x 40.5.
TEST_F(RasterizeTest, ImageSizeFromTextWidthSizeAndScale) {
  for (const float scale : {1.0f, 2.0f}) {
    const SizedFont font = LoadFont1(28, scale);
    WordmarkLayer layer = Textured("KW");
    TrackTo(layer, font, 100);
    const Image image = Rasterize(font, layer, scale);
    EXPECT_EQ(image.pad, 2.0f);
    EXPECT_EQ(image.width, scale == 1 ? 104 : 208);
    EXPECT_EQ(image.height, scale == 1 ? 41 : 81);
    EXPECT_EQ(image.pixels.size(), static_cast<size_t>(image.width * image.height * 4));

    struct FakeTexture : ui::ImmediateTexture {
      FakeTexture(uint32_t w, uint32_t h) : ImmediateTexture(w, h) {}
    };
    std::vector<std::unique_ptr<ui::ImmediateTexture>> textures;
    std::vector<WordmarkImage> images;
    const WordmarkLayer layers[] = {layer};
    const SizedFont fonts[] = {font};
    MakeWordmarkImages(
        layers, fonts, scale,
        [](uint32_t w, uint32_t h, const uint8_t*) { return std::make_unique<FakeTexture>(w, h); },
        textures, images);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].size.x, 104.0f);
    EXPECT_EQ(images[0].size.y, scale == 1 ? 41.0f : 40.5f);
  }
}

TEST_F(RasterizeTest, SameLayerTwiceGivesIdenticalBytes) {
  const SizedFont font = LoadFont1(40);
  for (const char* kind : {"concrete", "distress"}) {
    const WordmarkLayer layer = Textured("KESTREL", kind);
    const Image first = Rasterize(font, layer);
    ASSERT_FALSE(first.pixels.empty());
    EXPECT_EQ(Rasterize(font, layer).pixels, first.pixels) << kind;
  }
}

// Every pixel is white; alpha is what the texture lays on the letters.
TEST_F(RasterizeTest, ZeroAmountAndUnknownKindsAreTransparentImagesOfFullSize) {
  const SizedFont font = LoadFont1(28);
  WordmarkLayer none = Textured("KESTREL");
  none.texture_amount = 0;
  const Image full = Rasterize(font, Textured("KESTREL"));
  for (const WordmarkLayer& layer :
       {none, Textured("KESTREL", "marble"), Textured("KESTREL", "concretes"),
        Textured("KESTREL", "Concrete")}) {
    const Image image = Rasterize(font, layer);
    ASSERT_EQ(image.width, full.width) << layer.texture_kind;
    ASSERT_EQ(image.height, full.height);
    ASSERT_EQ(image.pixels.size(), full.pixels.size());
    for (size_t i = 0; i < image.pixels.size(); ++i) {
      ASSERT_EQ(image.pixels[i], i % 4 == 3 ? 0 : 255) << layer.texture_kind << " byte " << i;
    }
  }
}

TEST_F(RasterizeTest, NoImageWithoutKindTextFontOrDrawableSize) {
  const SizedFont font = LoadFont1(28);
  WordmarkLayer no_kind = Layer("KESTREL");
  const struct {
    SizedFont font;
    WordmarkLayer layer;
    float scale;
  } cases[] = {{font, no_kind, 1},
               {font, Textured(""), 1},
               {SizedFont{}, Textured("KESTREL"), 1},
               // sizes Dear ImGui bakes no font at, scales that make no image
               {SizedFont{font.font, 0}, Textured("KESTREL"), 1},
               {SizedFont{font.font, NAN}, Textured("KESTREL"), 1},
               {SizedFont{font.font, 1e6f}, Textured("KESTREL"), 1},
               {font, Textured("KESTREL"), 0},
               {font, Textured("KESTREL"), NAN}};
  for (const auto& c : cases) {
    const Image image = Rasterize(c.font, c.layer, c.scale);
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.width, -1);  // left as the caller preset them
    EXPECT_EQ(image.height, -1);
  }
}

// A font rasterised at one density gives the image at any other scale: its letters are
// baked again at that scale, and the image is what a font rasterised there gives.
TEST_F(RasterizeTest, AnyScaleGetsItsImageWhateverTheFontsDensity) {
  const WordmarkLayer layer = Textured("KESTREL");
  const Image at_two = Rasterize(LoadFont1(28, 2), layer, 2);
  ASSERT_FALSE(at_two.pixels.empty());
  const Image from_one = Rasterize(LoadFont1(28, 1), layer, 2);
  EXPECT_EQ(from_one.width, at_two.width);
  EXPECT_EQ(from_one.height, at_two.height);
  EXPECT_EQ(from_one.pixels, at_two.pixels);
  const Image at_one = Rasterize(LoadFont1(28, 2), layer, 1);
  EXPECT_EQ(at_one.width, (at_two.width + 1) / 2);
  EXPECT_FALSE(at_one.pixels.empty());
}

// The texture lands on the letters: every opaque pixel lies inside a glyph's box as the
// text is drawn at the pad, and every letter gets some. Checked at scale 2 too, where the
// atlas holds the glyphs oversampled.
TEST_F(RasterizeTest, TextureCoversTheLettersOnly) {
  for (const float scale : {1.0f, 2.0f}) {
    const SizedFont font = LoadFont1(40, scale);
    WordmarkLayer layer = Textured("HIM");
    layer.tracking = 0.3f;
    layer.texture_scale = 1;
    const Image image = Rasterize(font, layer, scale);
    ASSERT_FALSE(image.pixels.empty());

    // The glyph boxes, from the text drawn at (pad, pad) and scaled to pixels.
    imgui_.BeginFrame();
    ImDrawList* draw_list = ImGui::GetWindowDrawList();
    const int first = draw_list->VtxBuffer.Size;
    DrawTrackedText(draw_list, font, ImVec2(image.pad, image.pad), IM_COL32_WHITE, layer,
                    layer.tracking * font.size, true);
    std::vector<ImVec4> boxes;  // min x, min y, max x, max y in pixels
    for (int v = first; v + 3 < draw_list->VtxBuffer.Size; v += 4) {
      const ImVec2 a = draw_list->VtxBuffer[v].pos;
      const ImVec2 c = draw_list->VtxBuffer[v + 2].pos;
      boxes.emplace_back(a.x * scale, a.y * scale, c.x * scale, c.y * scale);
    }
    imgui_.EndFrame();
    ASSERT_EQ(boxes.size(), 3u);

    std::vector<int> per_letter(boxes.size(), 0);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (image.Alpha(x, y) == 0) continue;
        bool inside = false;
        for (size_t b = 0; b < boxes.size(); ++b) {
          if (x + 1 >= boxes[b].x && x <= boxes[b].z && y + 1 >= boxes[b].y && y <= boxes[b].w) {
            inside = true;
            ++per_letter[b];
          }
        }
        ASSERT_TRUE(inside) << "pixel " << x << "," << y << " at scale " << scale;
      }
    }
    for (size_t b = 0; b < boxes.size(); ++b) EXPECT_GT(per_letter[b], 10) << "letter " << b;
  }
}

// A hostile description can't make a huge image: it gets none, or one within the bounds.
TEST_F(RasterizeTest, HugeTextOrTrackingIsBounded) {
  const SizedFont font = LoadFont1(40, 2);
  WordmarkLayer wide = Textured("KESTREL");
  wide.tracking = 1e30f;
  WordmarkLayer nan = Textured("KESTREL");
  nan.tracking = NAN;
  WordmarkLayer negative = Textured("KESTREL");
  negative.tracking = -1e30f;
  WordmarkLayer endless = Textured(std::string(1 << 20, 'W'));
  endless.tracking = -0.99f;  // characters stacked: the width stays small
  for (const WordmarkLayer& layer : {wide, nan, negative, endless}) {
    const Image image = Rasterize(font, layer, 2);
    EXPECT_LE(image.pixels.size(), static_cast<size_t>(kMaxWordmarkImagePixels) * 4);
    if (!image.pixels.empty()) {
      EXPECT_LE(image.width, kMaxWordmarkImageSide);
      EXPECT_LE(image.height, kMaxWordmarkImageSide);
    }
  }
  EXPECT_TRUE(Rasterize(font, wide, 2).pixels.empty());
  EXPECT_TRUE(Rasterize(font, negative, 2).pixels.empty());
  EXPECT_EQ(
      DrawTrackedText(nullptr, font, {}, 0, endless, 0, false),
      DrawTrackedText(nullptr, font, {}, 0, Layer(std::string(kMaxWordmarkChars, 'W')), 0, false));
}

// Many large textured layers: textures stop once they hold the budget.
TEST_F(RasterizeTest, TexturesStopAtTheirPixelBudget) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  atlas->Clear();
  static const ImWchar kAscii[] = {0x20, 0x7E, 0};
  ImFontConfig config;
  config.RasterizerDensity = 2;
  const SizedFont font{
      atlas->AddFontFromFileTTF(path_to_utf8(testing::kBoldFont).c_str(), 120, &config, kAscii),
      120};
  ASSERT_TRUE(font);
  const WordmarkLayer layer = Textured(std::string(10, 'W'), "marble");  // no noise: quick
  const Image one = Rasterize(font, layer, 2);
  ASSERT_FALSE(one.pixels.empty());
  const int64_t per_layer = int64_t{one.width} * one.height;
  const int64_t fitting = kMaxWordmarkTexturePixels / per_layer;
  ASSERT_GT(fitting, 1);

  struct FakeTexture : ui::ImmediateTexture {
    FakeTexture(uint32_t w, uint32_t h) : ImmediateTexture(w, h) {}
  };
  const std::vector<WordmarkLayer> layers(static_cast<size_t>(fitting) + 2, layer);
  const std::vector<SizedFont> fonts(layers.size(), font);
  std::vector<std::unique_ptr<ui::ImmediateTexture>> textures;
  std::vector<WordmarkImage> images;
  MakeWordmarkImages(
      layers, fonts, 2,
      [](uint32_t w, uint32_t h, const uint8_t*) { return std::make_unique<FakeTexture>(w, h); },
      textures, images);
  ASSERT_EQ(images.size(), layers.size());
  EXPECT_EQ(static_cast<int64_t>(textures.size()), fitting);
  for (size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i].texture != nullptr, static_cast<int64_t>(i) < fitting) << i;
  }
}

TEST_F(RasterizeTest, OneRecordPerLayerWithTexturesOnlyWhereMade) {
  const std::vector<SizedFont> fonts = LoadFonts({28, 28, 28}, 2);
  const WordmarkLayer layers[] = {Textured("KES"), Layer("TREL"), Textured("II"),
                                  Textured("REFUSED"), Textured("NO FONT")};
  std::vector<SizedFont> layer_fonts = {fonts[0], fonts[1], SizedFont{},
                                        fonts[2]};  // 5th: past end
  struct FakeTexture : ui::ImmediateTexture {
    FakeTexture(uint32_t w, uint32_t h) : ImmediateTexture(w, h) {}
  };
  int calls = 0;
  auto make = [&calls](uint32_t w, uint32_t h,
                       const uint8_t*) -> std::unique_ptr<ui::ImmediateTexture> {
    if (++calls == 2) return nullptr;  // the second image can't become a texture
    return std::make_unique<FakeTexture>(w, h);
  };
  std::vector<std::unique_ptr<ui::ImmediateTexture>> textures;
  textures.push_back(std::make_unique<FakeTexture>(1, 1));  // an old texture goes
  std::vector<WordmarkImage> images(7);
  MakeWordmarkImages(layers, layer_fonts, 2, make, textures, images);

  ASSERT_EQ(images.size(), 5u);
  ASSERT_EQ(textures.size(), 1u);
  EXPECT_EQ(images[0].texture, textures[0].get());
  EXPECT_EQ(images[0].size.x, static_cast<float>(textures[0]->width()) / 2);
  EXPECT_EQ(images[0].size.y, static_cast<float>(textures[0]->height()) / 2);
  EXPECT_EQ(images[0].pad, 2.0f);
  for (size_t i = 1; i < images.size(); ++i) {
    EXPECT_EQ(images[i].texture, nullptr) << i;
    EXPECT_EQ(images[i].size.x, 0.0f) << i;
    EXPECT_EQ(images[i].size.y, 0.0f) << i;
    EXPECT_EQ(images[i].pad, 0.0f) << i;
  }
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace vyr::launcher
