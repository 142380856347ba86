/*
 * Finds the font's table directory (at offset 0, or through a collection's offset list), looks up
 * five tables by tag, then walks every glyph's location entries and takes the widest and the
 * tallest box from the glyph headers. All reads go through one Reader whose failure flag sticks,
 * so a run of reads can be checked once with ok() afterwards. Any failed read or missing table
 * gives nullopt rather than a partial bound.
 */
#include "vyr/ui/largest_glyph_box.h"

#include <algorithm>

namespace vyr::ui {
namespace {

// Big-endian reads that fail (stay false in `ok`) outside the data.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  // A read that does not fit returns 0 and clears ok for this and every later call, so callers may
  // chain reads and test once.
  uint32_t U32(uint64_t at) { return Fits(at, 4) ? Read(at, 4) : 0; }
  uint16_t U16(uint64_t at) { return Fits(at, 2) ? static_cast<uint16_t>(Read(at, 2)) : 0; }
  int16_t S16(uint64_t at) { return static_cast<int16_t>(U16(at)); }
  bool Has(uint64_t at, uint64_t size) const {
    // Comparing size with size() - at, after checking at <= size(), never forms at + size, so
    // nothing can wrap; with 10 bytes, Has(8, 4) fails since 4 > 2.
    return at <= bytes_.size() && size <= bytes_.size() - at;
  }

 private:
  bool Fits(uint64_t at, uint64_t size) {
    ok_ = ok_ && Has(at, size);
    return ok_;
  }
  uint32_t Read(uint64_t at, int size) const {
    uint32_t value = 0;
    // Most significant byte first: bytes 01 02 read with size 2 give 0x0102.
    for (int i = 0; i < size; ++i) value = (value << 8) | bytes_[at + i];
    return value;
  }
  std::span<const uint8_t> bytes_;
  bool ok_ = true;
};

struct Table {
  uint64_t offset = 0;
  uint64_t length = 0;
};

// Packs the four characters with the first in the high byte, the same order U32 reads a directory
// record's tag, so the two compare directly; the fifth array slot is only the terminator.
constexpr uint32_t Tag(const char (&tag)[5]) {
  return uint32_t{static_cast<uint8_t>(tag[0])} << 24 |
         uint32_t{static_cast<uint8_t>(tag[1])} << 16 |
         uint32_t{static_cast<uint8_t>(tag[2])} << 8 | uint32_t{static_cast<uint8_t>(tag[3])};
}

// The table `tag` of the font whose table directory starts at `font`, inside the data.
std::optional<Table> FindTable(Reader& r, uint64_t font, const char (&tag)[5]) {
  // An unreadable count reads as 0, so the loop is skipped with ok() already false.
  const uint16_t count = r.U16(font + 4);
  for (uint64_t i = 0; i < count && r.ok(); ++i) {
    const uint64_t record = font + 12 + 16 * i;
    if (r.U32(record) != Tag(tag)) continue;
    // The first record with the tag wins; its offset and length sit at +8 and +12, and a range
    // reaching past the data makes the table count as missing.
    const Table table{r.U32(record + 8), r.U32(record + 12)};
    if (!r.ok() || !r.Has(table.offset, table.length)) return std::nullopt;
    return table;
  }
  return std::nullopt;
}

}  // namespace

std::optional<GlyphBoxBound> LargestGlyphBox(std::span<const uint8_t> bytes, int font_index) {
  Reader r(bytes);
  uint64_t font = 0;
  if (r.U32(0) == 0x74746366) {  // 'ttcf': a collection's offsets follow its count
    // An unreadable count reads as 0 and refuses every index; with a count of 3, index 3 is
    // refused before the offset list is touched.
    if (font_index < 0 || static_cast<uint32_t>(font_index) >= r.U32(8)) return std::nullopt;
    font = r.U32(12 + 4 * static_cast<uint64_t>(font_index));
  }
  const auto head = FindTable(r, font, "head");
  const auto hhea = FindTable(r, font, "hhea");
  const auto maxp = FindTable(r, font, "maxp");
  const auto loca = FindTable(r, font, "loca");
  const auto glyf = FindTable(r, font, "glyf");
  // ok() also covers the reads made inside the five lookups.
  if (!r.ok() || !head || !hhea || !maxp || !loca || !glyf) return std::nullopt;

  GlyphBoxBound bound;
  bound.units_per_em = r.U16(head->offset + 18);
  // Both values are signed: an ascender of 800 and a descender of -200 give 1000.
  bound.line_height = r.S16(hhea->offset + 4) - r.S16(hhea->offset + 6);
  // Any nonzero value selects 32-bit entries; zero selects 16-bit entries holding half the byte
  // offset, hence the doubling below.
  const bool long_offsets = r.S16(head->offset + 50) != 0;
  const uint32_t glyphs = r.U16(maxp->offset + 4);
  if (!r.ok()) return std::nullopt;
  // Each glyph's header as the rasteriser reads it: an empty glyph (equal offsets) has no box.
  for (uint32_t i = 0; i < glyphs; ++i) {
    // Glyph i spans entry i to entry i + 1, so the table holds glyphs + 1 entries; a short entry
    // of 40 means byte 80 of glyf.
    const uint64_t begin = long_offsets ? r.U32(loca->offset + 4 * uint64_t{i})
                                        : 2 * uint64_t{r.U16(loca->offset + 2 * uint64_t{i})};
    const uint64_t end = long_offsets ? r.U32(loca->offset + 4 * uint64_t{i} + 4)
                                      : 2 * uint64_t{r.U16(loca->offset + 2 * uint64_t{i} + 2)};
    if (!r.ok()) return std::nullopt;
    if (begin == end) continue;
    const uint64_t at = glyf->offset + begin;
    const int x0 = r.S16(at + 2), y0 = r.S16(at + 4), x1 = r.S16(at + 6), y1 = r.S16(at + 8);
    if (!r.ok()) return std::nullopt;
    // Width and height are maximised separately and may come from different glyphs; both start at
    // 0, so a font of only empty glyphs gives a 0 by 0 box.
    bound.width = std::max(bound.width, x1 - x0);
    bound.height = std::max(bound.height, y1 - y0);
  }
  return bound;
}

}  // namespace vyr::ui
