#include "launcher/draw/wordmark_raster.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "launcher/draw/fonts.h"

namespace vyr::launcher {
namespace {

constexpr float kPad = 2;

// floor(v) as a wrapping 32-bit integer; NaN and values past the 64-bit range count as 0
// and the range's end, so the hash sees a defined number.
uint32_t FloorToLattice(float v) {
  const float f = std::floor(v);
  if (!(f == f)) return 0;
  const float limit = 9.2e18f;
  return static_cast<uint32_t>(static_cast<int64_t>(std::clamp(f, -limit, limit)));
}

float LatticeHash(uint32_t octave_seed, uint32_t a, uint32_t b) {
  return HashToUnit(octave_seed + a * 0x165667B1u + b * 0x27D4EB2Fu);
}

// A glyph's pixels land on whole cells; NaN and far-off positions are no position.
bool RoundToCell(float v, int& cell) {
  const float r = std::round(v);
  if (!(r >= -1e8f && r <= 1e8f)) return false;
  cell = static_cast<int>(r);
  return true;
}

// A width x height grid of floats in [0, 1], row by row.
struct Coverage {
  int width;
  int height;
  std::vector<float> cells;
};

// The font atlas's pixels (RGBA or alpha only), and how many of them one glyph pixel spans:
// glyphs are baked oversampled.
struct AtlasPixels {
  const uint8_t* pixels;
  int width;
  int height;
  int bytes_per_pixel;
  int alpha_offset;  // of the alpha byte within a pixel
  int over_x;
  int over_y;

  uint8_t Alpha(int x, int y) const {
    return pixels[(static_cast<size_t>(y) * width + x) * bytes_per_pixel + alpha_offset];
  }
};

// Lays one glyph onto the grid with its top-left cell at (dx, dy); each block of
// over_x x over_y atlas pixels becomes one cell, their mean. A cell keeps the larger value.
void CopyGlyph(const ImFontGlyph& glyph, const AtlasPixels& atlas, int dx, int dy,
               Coverage& coverage) {
  const int sx0 = std::max(0, static_cast<int>(glyph.U0 * atlas.width + 0.5f));
  const int sx1 = std::min(atlas.width, static_cast<int>(glyph.U1 * atlas.width + 0.5f));
  const int sy0 = std::max(0, static_cast<int>(glyph.V0 * atlas.height + 0.5f));
  const int sy1 = std::min(atlas.height, static_cast<int>(glyph.V1 * atlas.height + 0.5f));
  const float block_weight = 1.0f / (255.0f * static_cast<float>(atlas.over_x * atlas.over_y));
  const int cells_x = (sx1 - sx0 + atlas.over_x - 1) / atlas.over_x;
  const int cells_y = (sy1 - sy0 + atlas.over_y - 1) / atlas.over_y;
  for (int cy = 0; cy < cells_y; ++cy) {
    const int row = dy + cy;
    if (row < 0 || row >= coverage.height) continue;
    const int y_end = std::min(sy1, sy0 + (cy + 1) * atlas.over_y);
    for (int cx = 0; cx < cells_x; ++cx) {
      const int column = dx + cx;
      if (column < 0 || column >= coverage.width) continue;
      const int x_end = std::min(sx1, sx0 + (cx + 1) * atlas.over_x);
      ImU32 sum = 0;
      for (int y = sy0 + cy * atlas.over_y; y < y_end; ++y) {
        for (int x = sx0 + cx * atlas.over_x; x < x_end; ++x) sum += atlas.Alpha(x, y);
      }
      float& cell = coverage.cells[static_cast<size_t>(row) * coverage.width + column];
      cell = std::max(cell, static_cast<float>(sum) * block_weight);
    }
  }
}

// A visible glyph of the text and the cell its top-left corner lands on.
struct PlacedGlyph {
  ImWchar code;
  int dx;
  int dy;
};

// The layer's glyphs from `baked` (the font at its size, baked at `scale`) on a
// width x height grid at `scale` pixels per logical pixel, the text origin `kPad` in from the
// top-left corner.
Coverage GlyphCoverage(SizedFont font, ImFontBaked* baked, const WordmarkLayer& layer, float scale,
                       float spacing, int width, int height) {
  Coverage coverage{width, height,
                    std::vector<float>(static_cast<size_t>(width) * static_cast<size_t>(height))};
  const float g = font.size;
  const float glyph_scale = g / baked->Size;  // glyph corners are in the baked size's pixels

  // Placing the glyphs bakes the missing ones, which may move every glyph to a larger
  // texture: the pixels are read once all are baked.
  std::vector<PlacedGlyph> placed;
  float pen = 0;
  for (WordmarkChars c(layer.text); c.Next();) {
    if (c.index > 0) pen += spacing;
    const auto code = static_cast<ImWchar>(c.code);
    const ImFontGlyph* glyph = baked->FindGlyph(code);
    int dx = 0;
    int dy = 0;
    if (glyph && glyph->Visible &&
        RoundToCell((std::floor(pen) + glyph->X0 * glyph_scale + kPad) * scale, dx) &&
        RoundToCell((glyph->Y0 * glyph_scale + kPad) * scale, dy)) {
      placed.push_back({code, dx, dy});
    }
    pen += font.font->CalcTextSizeA(g, FLT_MAX, 0, c.begin, c.end).x;
  }

  const ImTextureData* texture = font.font->ContainerAtlas->TexData;
  if (!texture || !texture->Pixels) return coverage;
  int over_x = 1;
  int over_y = 1;
  ImFontAtlasBuildGetOversampleFactors(font.font->Sources[0], baked, &over_x, &over_y);
  const AtlasPixels atlas{texture->Pixels,
                          texture->Width,
                          texture->Height,
                          texture->BytesPerPixel,
                          texture->Format == ImTextureFormat_RGBA32 ? 3 : 0,
                          std::max(1, over_x),
                          std::max(1, over_y)};
  for (const PlacedGlyph& p : placed) {
    if (const ImFontGlyph* glyph = baked->FindGlyph(p.code)) {
      CopyGlyph(*glyph, atlas, p.dx, p.dy, coverage);
    }
  }
  return coverage;
}

enum class TextureKind { kNone, kConcrete, kDistress };

TextureKind ParseTextureKind(std::string_view kind) {
  if (kind == "concrete") return TextureKind::kConcrete;
  if (kind == "distress") return TextureKind::kDistress;
  return TextureKind::kNone;
}

// The texture's opacity at one pixel, in [0, 1]; `h` is the pixel's own hash.
float TextureValue(TextureKind kind, float x, float y, uint32_t h) {
  switch (kind) {
    case TextureKind::kConcrete: {
      // Mottled noise, at most 0.8, with sparse bright specks.
      const float n = ValueNoise(x, y, 4, 7);
      float a = std::clamp((n - 0.46f) * 2.6f, 0.0f, 1.0f) * 0.8f;
      const float k = HashToUnit(h);
      if (k > 0.92f) a = std::max(a, (k - 0.92f) * 6.0f);
      return std::clamp(a, 0.0f, 1.0f);
    }
    case TextureKind::kDistress: {
      // Worn patches where the noise is high, and random specks.
      const float n = ValueNoise(x, y, 3, 11);
      const float k = HashToUnit(h + 0x0BD794EEu);
      return k > 0.985f ? 1.0f : std::clamp((n - 0.6f) / 0.05f, 0.0f, 1.0f);
    }
    case TextureKind::kNone: break;
  }
  return 0;
}

}  // namespace

float HashToUnit(uint32_t h) {
  const uint32_t m = (h ^ (h >> 13)) * 0x4BF19F61u;
  return static_cast<float>((m & 0xFFFFFFu) ^ (m >> 16)) * (1.0f / 16777216.0f);
}

float ValueNoise(float x, float y, int octaves, uint32_t seed) {
  uint32_t octave_seed = seed * 0x85EBCA77u;
  float sum = 0;
  float total = 0;
  float amplitude = 0.5f;
  for (int i = 0; i < std::max(1, octaves); ++i) {
    const uint32_t ix = FloorToLattice(x);
    const uint32_t iy = FloorToLattice(y);
    const float fx = x - std::floor(x);
    const float fy = y - std::floor(y);
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float c00 = LatticeHash(octave_seed, ix, iy);
    const float c10 = LatticeHash(octave_seed, ix + 1, iy);
    const float c01 = LatticeHash(octave_seed, ix, iy + 1);
    const float c11 = LatticeHash(octave_seed, ix + 1, iy + 1);
    const float bottom = c00 + sx * (c10 - c00);
    const float top = c01 + sx * (c11 - c01);
    sum += (bottom + sy * (top - bottom)) * amplitude;
    total += amplitude;
    x *= 2;
    y *= 2;
    amplitude *= 0.5f;
    octave_seed -= 0x29F91F0Du;
  }
  return sum / total;
}

std::vector<uint8_t> RasterizeWordmarkLayer(SizedFont font, const WordmarkLayer& layer, float scale,
                                            int& width, int& height, float& pad) {
  if (!font || layer.texture_kind.empty() || layer.text.empty()) return {};
  const float g = font.size;
  ImFontAtlas* atlas = font.font->ContainerAtlas;
  if (!atlas || atlas->Locked || !atlas->TexData || font.font->Sources.empty()) return {};
  if (!(g >= 1 && g <= MaxFontSize()) || !(scale > 0)) return {};
  // The source is rasterised at its own density times the baked font's: the product is the
  // image's scale.
  const float density = scale / font.font->Sources[0]->RasterizerDensity;
  if (!(density > 0 && std::isfinite(density))) return {};
  ImFontBaked* baked = font.font->GetFontBaked(g, density);
  if (!baked || !(baked->Size > 0)) return {};

  pad = kPad;
  const float spacing = layer.tracking * g;
  const float text_width = DrawTrackedText(nullptr, font, ImVec2(0, 0), 0, layer, spacing, false);
  const float width_f = std::ceil((2 * kPad + text_width) * scale);
  const float height_f = std::ceil((1.3f * g + 2 * kPad) * scale);
  constexpr float kSide = static_cast<float>(kMaxWordmarkImageSide);
  if (!(width_f <= kSide) || !(height_f <= kSide)) return {};  // NaN included
  width = width_f > 0 ? static_cast<int>(width_f) : 0;
  height = height_f > 0 ? static_cast<int>(height_f) : 0;
  if (width <= 0 || height <= 0) return {};
  if (int64_t{width} * height > kMaxWordmarkImagePixels) return {};

  const Coverage coverage = GlyphCoverage(font, baked, layer, scale, spacing, width, height);
  const TextureKind kind = ParseTextureKind(layer.texture_kind);
  std::vector<uint8_t> pixels(coverage.cells.size() * 4, 255);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const size_t cell = static_cast<size_t>(row) * width + column;
      float a = 0;
      if (coverage.cells[cell] > 0) {  // an uncovered pixel stays transparent whatever the texture
        const uint32_t h = 0x91C35F65u + static_cast<uint32_t>(row) * 0x27D4EB2Fu +
                           static_cast<uint32_t>(column) * 0x165667B1u;
        const float x = static_cast<float>(column) / scale / layer.texture_scale;
        const float y = static_cast<float>(row) / scale / layer.texture_scale;
        a = TextureValue(kind, x, y, h) * coverage.cells[cell] * layer.texture_amount;
      }
      pixels[cell * 4 + 3] = a > 1   ? 255
                             : a > 0 ? static_cast<uint8_t>(a * 255.0f + 0.5f)
                                     : 0;  // NaN: 0
    }
  }
  return pixels;
}

void MakeWordmarkImages(std::span<const WordmarkLayer> layers, std::span<const SizedFont> fonts,
                        float scale, const WordmarkTextureMaker& make_texture,
                        std::vector<std::unique_ptr<ui::ImmediateTexture>>& textures,
                        std::vector<WordmarkImage>& images) {
  images.clear();
  textures.clear();
  int64_t texture_pixels = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    const SizedFont font = i < fonts.size() ? fonts[i] : SizedFont{};
    int width = 0;
    int height = 0;
    float pad = 0;
    std::vector<uint8_t> pixels;
    if (texture_pixels < kMaxWordmarkTexturePixels) {
      pixels = RasterizeWordmarkLayer(font, layers[i], scale, width, height, pad);
    }
    std::unique_ptr<ui::ImmediateTexture> texture;
    if (!pixels.empty() && texture_pixels + int64_t{width} * height <= kMaxWordmarkTexturePixels) {
      texture =
          make_texture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), pixels.data());
    }
    if (!texture) {
      images.push_back(WordmarkImage{});
      continue;
    }
    images.push_back(WordmarkImage{
        texture.get(),
        ImVec2(static_cast<float>(width) / scale, static_cast<float>(height) / scale), pad});
    textures.push_back(std::move(texture));
    texture_pixels += int64_t{width} * height;
  }
}

}  // namespace vyr::launcher
