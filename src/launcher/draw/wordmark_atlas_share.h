#pragma once
// What a wordmark font's letters take of the font atlas, to keep the wordmark within its share.
#include <string_view>

#include "launcher/draw/font_file_check.h"

namespace vyr::launcher {

// The atlas pixels that the different characters of `text`, with ' ' and '?' (a baked size
// holds its space, and may bake a fallback glyph), take when `font` is baked at `pixel_size`
// (the font's size times its rasterizer density) with `oversample_h`: each glyph's bitmap
// sized from its box as the reader sizes it, with the atlas's padding. A character the font
// lacks, or whose glyph fails the check, draws the fallback and adds nothing.
double LetterAtlasPixels(CheckedFont& font, std::string_view text, double pixel_size,
                         int oversample_h);

}  // namespace vyr::launcher
