#include "launcher/draw/wordmark_atlas_share.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace vyr::launcher {
namespace {

// Pixels the atlas keeps around each glyph it packs (ImFontAtlas::TexGlyphPadding's default).
constexpr double kGlyphPadding = 1;

// The bitmap's pixels as the reader sizes it: the box's corners scaled and rounded outwards,
// widened by the oversampling filter.
double GlyphPixels(const GlyphBox& box, double scale, int oversample_h) {
  const double scale_x = scale * oversample_h;
  const double width = std::ceil(box.x1 * scale_x) - std::floor(box.x0 * scale_x);
  const double height = std::ceil(-box.y0 * scale) - std::floor(-box.y1 * scale);
  if (width <= 0 || height <= 0) return 0;  // drawn as nothing
  return (width + oversample_h - 1 + kGlyphPadding) * (height + kGlyphPadding);
}

}  // namespace

double LetterAtlasPixels(CheckedFont& font, std::string_view text, double pixel_size,
                         int oversample_h) {
  ImFontGlyphRangesBuilder builder;
  builder.AddText(text.data(), text.data() + text.size());
  builder.AddText(" ?");
  ImVector<ImWchar> ranges;
  builder.BuildRanges(&ranges);
  const double scale = pixel_size / font.line_height();
  double pixels = 0;
  for (int i = 0; i + 1 < ranges.Size && ranges[i] != 0; i += 2) {
    for (unsigned c = ranges[i]; c <= ranges[i + 1]; ++c) {
      const uint16_t glyph = font.GlyphIndex(c);
      if (glyph == 0) continue;
      if (const std::optional<CheckedGlyph> checked = font.CheckGlyph(glyph)) {
        pixels += GlyphPixels(checked->box, scale, std::max(1, oversample_h));
      }
    }
  }
  return pixels;
}

}  // namespace vyr::launcher
