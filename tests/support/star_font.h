#pragma once
// Test fonts made from a real TrueType font: its character map and metrics, with every glyph
// but the first drawing one star-shaped contour of a chosen number of points in a box of a
// chosen size (in line heights, ascent minus descent). Glyph 1 holds the star; every other
// glyph is a composite of it, so the file stays small however many points a glyph holds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <vector>

#include "support/font_bytes.h"

namespace vyr::testing {

class StarFontBytes : FontBytes {
 public:
  using FontBytes::FontBytes;

  // `vertices` as the font check counts them: the contour's points plus two.
  std::vector<uint8_t> Make(uint32_t vertices, double width_lines, double height_lines) && {
    const size_t head = Offset("head");
    const size_t hhea = Offset("hhea");
    const int ascent = static_cast<int16_t>(Get16(hhea + 4));
    const int descent = static_cast<int16_t>(Get16(hhea + 6));
    const double line = ascent - descent;
    const uint32_t glyph_count = Get16(Offset("maxp") + 4);

    const uint32_t points = vertices - 2;
    const double w = width_lines * line;
    const double h = height_lines * line;
    std::vector<int> xs(points);
    std::vector<int> ys(points);
    for (uint32_t i = 0; i < points; ++i) {
      const double angle = 2 * std::numbers::pi * i / points;
      const double r = i % 2 == 0 ? 0.5 : 0.3;
      xs[i] = static_cast<int>(std::lround(w / 2 + r * w * std::cos(angle)));
      ys[i] = static_cast<int>(std::lround(descent + h / 2 + r * h * std::sin(angle)));
    }
    const int x0 = *std::min_element(xs.begin(), xs.end());
    const int x1 = *std::max_element(xs.begin(), xs.end());
    const int y0 = *std::min_element(ys.begin(), ys.end());
    const int y1 = *std::max_element(ys.begin(), ys.end());

    std::vector<uint8_t> glyf;
    std::vector<uint32_t> loca{0, 0};  // glyph 0 is empty
    auto box = [&] {
      for (int v : {x0, y0, x1, y1}) Append16(glyf, static_cast<uint16_t>(v));
    };
    Append16(glyf, 1);
    box();
    Append16(glyf, static_cast<uint16_t>(points - 1));
    Append16(glyf, 0);                   // no instructions
    glyf.insert(glyf.end(), points, 1);  // on the curve, 16-bit deltas
    for (const std::vector<int>* axis : {&xs, &ys}) {
      int previous = 0;
      for (int v : *axis) {
        Append16(glyf, static_cast<uint16_t>(v - previous));
        previous = v;
      }
    }
    while (glyf.size() % 4) glyf.push_back(0);
    loca.push_back(static_cast<uint32_t>(glyf.size()));
    for (uint32_t glyph = 2; glyph < glyph_count; ++glyph) {
      Append16(glyf, 0xFFFF);  // a composite
      box();
      Append16(glyf, 0x0003);  // 16-bit offsets, placed by them; the last component
      Append16(glyf, 1);
      Append16(glyf, 0);
      Append16(glyf, 0);
      loca.push_back(static_cast<uint32_t>(glyf.size()));
    }

    Put16(head + 50, 1);  // long glyph locations
    Replace("glyf", glyf);
    std::vector<uint8_t> loca_bytes;
    for (uint32_t at : loca) {
      Append16(loca_bytes, static_cast<uint16_t>(at >> 16));
      Append16(loca_bytes, static_cast<uint16_t>(at));
    }
    Replace("loca", loca_bytes);
    return std::move(bytes);
  }

 private:
  static void Append16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
  }
  // The table's new content goes at the end of the file.
  void Replace(std::string_view tag, const std::vector<uint8_t>& table) {
    while (bytes.size() % 4) bytes.push_back(0);
    Put32(Record(tag) + 8, static_cast<uint32_t>(bytes.size()));
    Put32(Record(tag) + 12, static_cast<uint32_t>(table.size()));
    bytes.insert(bytes.end(), table.begin(), table.end());
  }
};

// The font with every glyph a star of `vertices` in a box of the given size.
inline std::vector<uint8_t> MakeStarFont(std::vector<uint8_t> base, uint32_t vertices,
                                         double width_lines, double height_lines) {
  return StarFontBytes(std::move(base)).Make(vertices, width_lines, height_lines);
}

}  // namespace vyr::testing
