#pragma once
// The wordmark's texture images: one layer's glyphs, baked at the UI scale, copied from the
// font atlas into a coverage grid at that scale, multiplied by a procedural texture ("concrete" or
// "distress"), as white RGBA pixels whose alpha carries the result. Drawn tinted over the
// letters, an image paints its colour onto them. Made once per window, not per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <imgui.h>

#include "launcher/draw/wordmark.h"
#include "launcher/model/theme.h"
#include "vyr/ui/immediate_drawer.h"

namespace vyr::launcher {

// An image past either bound is not made (the layer is drawn without it): a hostile size,
// scale, tracking or text would otherwise ask for gigabytes.
inline constexpr int kMaxWordmarkImageSide = 4096;
inline constexpr int64_t kMaxWordmarkImagePixels = int64_t{4} << 20;
// All layers' textures together: past this, later layers get no image.
inline constexpr int64_t kMaxWordmarkTexturePixels = int64_t{16} << 20;

// A 32-bit hash step mapped to [0, 1).
float HashToUnit(uint32_t h);

// Fractal value noise in [0, 1): `octaves` (at least one) of smoothly interpolated lattice
// values, each octave at double the frequency and half the weight of the one before.
float ValueNoise(float x, float y, int octaves, uint32_t seed);

// The layer's texture image at `scale` pixels per logical pixel: width x height pixels, rows
// from the top, bytes R, G, B, A with R = G = B = 255. Empty when the layer has no texture
// kind, no text, no font, or the image would be empty or too large. `pad` (the image's
// corner lies this far above and left of the text origin) is written once the font and its
// atlas are usable, `width` and `height` once the size is known and within bounds; an
// earlier return leaves them as they were. The font's letters are baked into its atlas at
// its size and `scale` pixels per logical pixel where they are not yet: call it outside a
// frame, or with a renderer that takes new textures (an atlas that is locked gives no image).
std::vector<uint8_t> RasterizeWordmarkLayer(SizedFont font, const WordmarkLayer& layer, float scale,
                                            int& width, int& height, float& pad);

// Makes a texture of width x height RGBA pixels; null when it can't.
using WordmarkTextureMaker = std::function<std::unique_ptr<ui::ImmediateTexture>(
    uint32_t width, uint32_t height, const uint8_t* pixels)>;

// Rasterises every layer (font i of `fonts`, none past its end) and makes a texture of each
// image: `textures` gets the textures made, in layer order; `images` gets one record per
// layer, index for index, with a null texture and a zero size where there is no image
// (also once the textures made hold kMaxWordmarkTexturePixels). Both lists are replaced.
void MakeWordmarkImages(std::span<const WordmarkLayer> layers, std::span<const SizedFont> fonts,
                        float scale, const WordmarkTextureMaker& make_texture,
                        std::vector<std::unique_ptr<ui::ImmediateTexture>>& textures,
                        std::vector<WordmarkImage>& images);

}  // namespace vyr::launcher
