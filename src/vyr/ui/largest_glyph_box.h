#pragma once
// The largest glyph box of a TrueType font, read from its glyph headers: what the font
// atlas must have room for before it rasterises any glyph of the font.
#include <cstdint>
#include <optional>
#include <span>

namespace vyr::ui {

// In font units; `line_height` is the hhea ascender minus descender and `units_per_em` the
// head table's, the two denominators Dear ImGui's stb_truetype loader scales by.
struct GlyphBoxBound {
  int width = 0;
  int height = 0;
  int line_height = 0;
  int units_per_em = 0;
};

// The widest and the tallest glyph box of font number `font_index` of `bytes` (a single font
// or a collection); none when the tables it needs are missing or reach outside the data.
std::optional<GlyphBoxBound> LargestGlyphBox(std::span<const uint8_t> bytes, int font_index);

}  // namespace vyr::ui
