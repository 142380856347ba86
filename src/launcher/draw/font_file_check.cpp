#include "launcher/draw/font_file_check.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vyr::launcher {
namespace {

// Real fonts nest composite glyphs one to three deep; the reader recurses once per level.
constexpr int kMaxComponentDepth = 16;
// Points of one glyph with its components expanded, as the reader counts them (two more per
// contour). The rasterizer's time grows with them: the largest glyphs of the DejaVu fonts
// hold 904, Droid Sans Fallback's 320.
constexpr uint32_t kMaxGlyphVertices = 4096;
// A glyph's box may span this many line heights each way (a math font's tallest brackets
// span 4.3): the atlas makes a bitmap of the box's size at the font's size, so a tiny line
// height with a large box would ask for gigabytes.
constexpr int kMaxGlyphLines = 8;
// ... and cover at most this many square line heights (the DejaVu math font's largest glyph
// covers 5.5, its text faces' 2.0): the bitmap's pixels and the rasterizer's scanlines.
constexpr int kMaxGlyphSquareLines = 24;
// The binary search of a segment map takes one step per halving of 2 x 32767 segments.
constexpr uint16_t kMaxSearchSteps = 16;
// The atlas asks the character map for 16-bit characters only.
constexpr int kLastCharacter = 0xFFFF;

// Big-endian numbers at absolute offsets inside [begin, end) of the data. A read outside
// gives 0 and marks the reader failed for good.
class Reader {
 public:
  Reader(std::span<const uint8_t> data, uint64_t begin, uint64_t end)
      : data_(data), begin_(begin), end_(std::min<uint64_t>(end, data.size())) {}

  uint8_t U8(uint64_t at) { return Fits(at, 1) ? data_[at] : 0; }
  uint16_t U16(uint64_t at) {
    return Fits(at, 2) ? static_cast<uint16_t>(data_[at] << 8 | data_[at + 1]) : 0;
  }
  int16_t S16(uint64_t at) { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(uint64_t at) {
    return Fits(at, 4) ? static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2) : 0;
  }
  bool ok() const { return ok_; }

 private:
  bool Fits(uint64_t at, uint64_t count) {
    const bool fits = at >= begin_ && at <= end_ && count <= end_ - at;
    if (!fits) ok_ = false;
    return fits;
  }

  std::span<const uint8_t> data_;
  uint64_t begin_;
  uint64_t end_;
  bool ok_ = true;
};

struct Table {
  uint64_t offset = 0;
  uint64_t length = 0;
  uint64_t end() const { return offset + length; }
};

constexpr uint32_t Tag(std::string_view name) {
  return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(name[3]));
}

// The first record with the tag, as the reader looks tables up; none when absent or at
// offset 0, which the reader takes for absent.
std::optional<Table> FindTable(Reader& file, uint16_t table_count, std::string_view tag) {
  for (uint64_t i = 0; i < table_count; ++i) {
    const uint64_t record = 12 + 16 * i;
    if (file.U32(record) != Tag(tag)) continue;
    const Table table{file.U32(record + 8), file.U32(record + 12)};
    if (table.offset == 0) return std::nullopt;
    return table;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Character map

// The subtable the reader uses: the last record for Unicode (platform 0, or platform 3
// with encoding 1 or 10); none when there is none or it starts outside the table.
std::optional<uint64_t> UnicodeSubtable(Reader& cmap, const Table& table) {
  const uint16_t count = cmap.U16(table.offset + 2);
  std::optional<uint64_t> chosen;
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t record = table.offset + 4 + 8 * i;
    const uint16_t platform = cmap.U16(record);
    const uint16_t encoding = cmap.U16(record + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      chosen = table.offset + cmap.U32(record + 4);
    }
  }
  if (!cmap.ok() || !chosen || *chosen >= table.end()) return std::nullopt;
  return chosen;
}

// The glyph the reader finds for `c`, computed with the reader's own integer types so
// that every offset it would read is the one read here (and checked).
int64_t SegmentMapGlyph(Reader& cmap, uint32_t index_map, int c) {
  const uint16_t segment_count = cmap.U16(index_map + 6) >> 1;
  uint16_t search_range = cmap.U16(index_map + 8) >> 1;
  uint16_t entry_selector = cmap.U16(index_map + 10);
  const uint16_t range_shift = cmap.U16(index_map + 12) >> 1;
  const uint32_t end_count = index_map + 14;
  uint32_t search = end_count;
  if (c >= cmap.U16(search + range_shift * 2)) search += range_shift * 2;
  search -= 2;
  while (entry_selector) {
    search_range >>= 1;
    const uint16_t end = cmap.U16(search + search_range * 2);
    if (c > end) search += search_range * 2;
    --entry_selector;
  }
  search += 2;
  const auto item = static_cast<uint16_t>((search - end_count) >> 1);
  const uint16_t start = cmap.U16(index_map + 14 + segment_count * 2 + 2 + 2 * item);
  const uint16_t last = cmap.U16(end_count + 2 * item);
  if (c < start || c > last) return 0;
  const uint16_t offset = cmap.U16(index_map + 14 + segment_count * 6 + 2 + 2 * item);
  if (offset == 0) {
    return static_cast<uint16_t>(c + cmap.S16(index_map + 14 + segment_count * 4 + 2 + 2 * item));
  }
  return cmap.U16(offset + (c - start) * 2 + index_map + 14 + segment_count * 6 + 2 + 2 * item);
}

int64_t GroupMapGlyph(Reader& cmap, uint32_t index_map, uint16_t format, int c) {
  const uint32_t group_count = cmap.U32(index_map + 12);
  int32_t low = 0;
  auto high = static_cast<int32_t>(group_count);
  while (low < high) {
    const int32_t mid = low + ((high - low) >> 1);
    const uint64_t group = index_map + 16 + static_cast<uint64_t>(mid) * 12;
    const uint32_t start_char = cmap.U32(group);
    const uint32_t end_char = cmap.U32(group + 4);
    if (static_cast<uint32_t>(c) < start_char) {
      high = mid;
    } else if (static_cast<uint32_t>(c) > end_char) {
      low = mid + 1;
    } else {
      const uint32_t start_glyph = cmap.U32(group + 8);
      if (format == 13) return static_cast<int32_t>(start_glyph);
      return static_cast<int32_t>(start_glyph + static_cast<uint32_t>(c) - start_char);
    }
    if (!cmap.ok()) return 0;
  }
  return 0;
}

// The glyph the reader finds for character `c` in the subtable at `index_map`, of a format
// the reader knows.
int64_t MapCharacter(Reader& cmap, uint32_t index_map, uint16_t format, int c) {
  switch (format) {
    case 0: return c < cmap.U16(index_map + 2) - 6 ? cmap.U8(index_map + 6 + c) : 0;
    case 6: {
      const uint32_t first = cmap.U16(index_map + 6);
      const uint32_t count = cmap.U16(index_map + 8);
      const auto code = static_cast<uint32_t>(c);
      return code >= first && code < first + count ? cmap.U16(index_map + 10 + (code - first) * 2)
                                                   : 0;
    }
    case 4: return SegmentMapGlyph(cmap, index_map, c);
    case 12:
    case 13: return GroupMapGlyph(cmap, index_map, format, c);
    default: return 0;
  }
}

// The subtable the reader uses, of a format it knows and whose look-ups end; what one
// character's look-up reads is checked when the character is asked for (CharacterMap).
struct CharacterMap {
  std::span<const uint8_t> data;
  Table table;
  uint32_t index_map = 0;
  uint16_t format = 0;
  uint16_t glyph_count = 0;

  // The glyph the reader finds for `c`; none when its look-up reads outside the table or
  // finds a glyph past the last.
  std::optional<uint16_t> Glyph(int c) const {
    Reader cmap(data, table.offset, table.end());
    const int64_t glyph = MapCharacter(cmap, index_map, format, c);
    if (!cmap.ok() || glyph < 0 || glyph >= glyph_count) return std::nullopt;
    return static_cast<uint16_t>(glyph);
  }
};

std::optional<CharacterMap> FindCharacterMap(std::span<const uint8_t> data, const Table& table,
                                             uint16_t glyph_count) {
  Reader cmap(data, table.offset, table.end());
  const std::optional<uint64_t> subtable = UnicodeSubtable(cmap, table);
  if (!subtable) return std::nullopt;
  // Inside a table of a file under 4 GiB: the reader's 32-bit sums give the same offsets.
  const auto index_map = static_cast<uint32_t>(*subtable);
  const uint16_t format = cmap.U16(index_map);
  if (format == 4 && cmap.U16(index_map + 10) > kMaxSearchSteps) return std::nullopt;
  if (format == 12 || format == 13) {
    const uint64_t groups_end = index_map + 16 + uint64_t{cmap.U32(index_map + 12)} * 12;
    if (groups_end > table.end()) return std::nullopt;
  }
  if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13) {
    return std::nullopt;  // the reader asserts on any other format
  }
  if (!cmap.ok()) return std::nullopt;
  return CharacterMap{data, table, index_map, format, glyph_count};
}

// ---------------------------------------------------------------------------------------
// Glyph outlines

struct Box {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(const Box& other) const {
    return x0 <= other.x0 && y0 <= other.y0 && other.x1 <= x1 && other.y1 <= y1;
  }
  void Add(const Box& other) {
    x0 = std::min(x0, other.x0);
    y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1);
    y1 = std::max(y1, other.y1);
  }
};

// Where each glyph's data lies in glyf, read from loca when the glyph is first checked:
// Check has found every entry inside glyf, so a font pays nothing per glyph it never draws.
class GlyphLocations {
 public:
  GlyphLocations(std::span<const uint8_t> data, const Table& loca, const Table& glyf,
                 bool long_offsets, uint16_t glyph_count)
      : data_(data), loca_(loca), glyf_(glyf), long_offsets_(long_offsets), count_(glyph_count) {}

  // Every glyph's data lies inside glyf (an empty glyph is the reader's "nothing").
  bool Check() const {
    Reader r(data_, loca_.offset, loca_.end());
    uint64_t start = Offset(r, 0);
    for (uint64_t glyph = 0; glyph < count_; ++glyph) {
      const uint64_t end = Offset(r, glyph + 1);
      if (!r.ok() || start > end || (start != end && end > glyf_.length)) return false;
      start = end;
    }
    return true;
  }

  // The glyph's data in the file; empty for an empty glyph.
  Table Of(uint16_t glyph) const {
    Reader r(data_, loca_.offset, loca_.end());
    const uint64_t start = Offset(r, glyph);
    const uint64_t end = Offset(r, uint64_t{glyph} + 1);
    if (start == end) return Table{};
    return Table{glyf_.offset + start, end - start};
  }

  uint16_t count() const { return count_; }

 private:
  uint64_t Offset(Reader& r, uint64_t glyph) const {
    return long_offsets_ ? r.U32(loca_.offset + glyph * 4)
                         : r.U16(loca_.offset + glyph * 2) * uint64_t{2};
  }

  std::span<const uint8_t> data_;
  Table loca_;
  Table glyf_;
  bool long_offsets_;
  uint16_t count_;
};

// What the reader makes of one glyph: at most `vertices` points, lying in `points` (none
// when it draws nothing), components nested `depth` deep.
//
// Points may lie a little outside the glyph's box (composite boxes are rounded, and the
// reader scales components its own way): the rasterizer clips them, except for one case
// where it asserts instead. When the box's top lies on the baseline or just below, a
// bitmap row 0 starts there and an edge wholly above it is not clipped; so a glyph whose
// box ends at or below the baseline must have no point above it.
struct Outline {
  uint32_t vertices = 0;
  std::optional<Box> points;
  int depth = 0;
  Box box;  // as the glyph's header gives it: the bitmap's size
};

class GlyphChecker {
 public:
  GlyphChecker(std::span<const uint8_t> data, GlyphLocations glyphs, int line_height)
      : data_(data), glyphs_(glyphs), line_height_(line_height) {}

  // Null when the reader must not see the glyph.
  const Outline* CheckGlyph(size_t glyph) { return Check(glyph, 0); }
  size_t size() const { return glyphs_.count(); }

 private:
  // A glyph checked or being checked; one that failed stays "checking" and fails again.
  struct Checked {
    bool good = false;
    Outline outline;
  };

  const Outline* Check(size_t glyph, int depth) {
    static const Outline kNothing;
    if (glyph >= glyphs_.count()) return &kNothing;  // the reader draws nothing for it
    const auto index = static_cast<uint16_t>(glyph);
    if (auto it = checked_.find(index); it != checked_.end()) {
      return it->second.good ? &it->second.outline : nullptr;
    }
    if (depth > kMaxComponentDepth) return nullptr;
    const auto it = checked_.try_emplace(index).first;
    std::optional<Outline> outline = Read(glyphs_.Of(index), depth);
    if (!outline) return nullptr;
    // Nodes stay in place as the map grows, so the outline's address holds.
    it->second = Checked{true, *outline};
    return &it->second.outline;
  }

  std::optional<Outline> Read(const Table& glyph, int depth) {
    if (glyph.length == 0) return Outline{};
    Reader r(data_, glyph.offset, glyph.end());
    const int16_t contours = r.S16(glyph.offset);
    const Box box{r.S16(glyph.offset + 2), r.S16(glyph.offset + 4), r.S16(glyph.offset + 6),
                  r.S16(glyph.offset + 8)};
    if (!r.ok() || box.x0 > box.x1 || box.y0 > box.y1) return std::nullopt;
    const int64_t limit = int64_t{kMaxGlyphLines} * line_height_;
    const int64_t width = box.x1 - box.x0;
    const int64_t height = box.y1 - box.y0;
    if (width > limit || height > limit ||
        width * height > int64_t{kMaxGlyphSquareLines} * line_height_ * line_height_) {
      return std::nullopt;
    }
    std::optional<Outline> outline = Outline{};
    if (contours > 0) outline = ReadSimple(r, glyph.offset, contours);
    if (contours < 0) outline = ReadComposite(r, glyph.offset, depth);
    if (!outline || (outline->points && box.y1 <= 0 && outline->points->y1 > 0)) {
      return std::nullopt;
    }
    outline->box = box;
    return outline;
  }

  // Flags, then x, then y coordinates, as the reader decodes them.
  static std::optional<Outline> ReadSimple(Reader& r, uint64_t at, int contours) {
    std::vector<uint32_t> contour_starts{0};
    uint64_t end_points = at + 10;
    int last = -1;
    for (int i = 0; i < contours; ++i) {
      const int end = r.U16(end_points + 2 * i);
      if (end <= last) return std::nullopt;
      last = end;
      if (i + 1 < contours) contour_starts.push_back(static_cast<uint32_t>(end) + 1);
    }
    const uint32_t count = static_cast<uint32_t>(last) + 1;
    const uint32_t vertices = count + 2 * static_cast<uint32_t>(contours);
    if (!r.ok() || vertices > kMaxGlyphVertices) return std::nullopt;
    const uint16_t instructions = r.U16(end_points + 2 * contours);
    uint64_t p = end_points + 2 * contours + 2 + instructions;

    std::vector<uint8_t> flags(count);
    uint8_t flag = 0;
    uint8_t repeat = 0;
    for (uint32_t i = 0; i < count && r.ok(); ++i) {
      if (repeat == 0) {
        flag = r.U8(p++);
        if (flag & 8) repeat = r.U8(p++);
      } else {
        --repeat;
      }
      flags[i] = flag;
    }
    // A contour that starts off the curve borrows the next point.
    for (uint32_t start : contour_starts) {
      if (!(flags[start] & 1) && start + 1 >= count) return std::nullopt;
    }
    auto coordinates = [&](uint8_t short_bit, uint8_t same_bit) {
      std::vector<int16_t> values(count);
      int32_t value = 0;
      for (uint32_t i = 0; i < count && r.ok(); ++i) {
        if (flags[i] & short_bit) {
          const int32_t delta = r.U8(p++);
          value += (flags[i] & same_bit) ? delta : -delta;
        } else if (!(flags[i] & same_bit)) {
          value += r.S16(p);
          p += 2;
        }
        values[i] = static_cast<int16_t>(value);
      }
      return values;
    };
    const std::vector<int16_t> xs = coordinates(2, 16);
    const std::vector<int16_t> ys = coordinates(4, 32);
    if (!r.ok()) return std::nullopt;
    const auto [x0, x1] = std::minmax_element(xs.begin(), xs.end());
    const auto [y0, y1] = std::minmax_element(ys.begin(), ys.end());
    return Outline{vertices, Box{*x0, *y0, *x1, *y1}, 0, Box{}};
  }

  std::optional<Outline> ReadComposite(Reader& r, uint64_t at, int depth) {
    Outline outline;
    uint64_t p = at + 10;
    for (bool more = true; more;) {
      const uint16_t flags = r.U16(p);
      const uint16_t component = r.U16(p + 2);
      p += 4;
      // Components placed by matching points make the reader assert.
      if (!r.ok() || !(flags & 2)) return std::nullopt;
      float m[6] = {1, 0, 0, 1, 0, 0};
      if (flags & 1) {
        m[4] = r.S16(p);
        m[5] = r.S16(p + 2);
        p += 4;
      } else {
        m[4] = static_cast<int8_t>(r.U8(p));
        m[5] = static_cast<int8_t>(r.U8(p + 1));
        p += 2;
      }
      auto f2dot14 = [&] {
        const float value = r.S16(p) / 16384.0f;
        p += 2;
        return value;
      };
      if (flags & (1 << 3)) {
        m[0] = m[3] = f2dot14();
      } else if (flags & (1 << 6)) {
        m[0] = f2dot14();
        m[3] = f2dot14();
      } else if (flags & (1 << 7)) {
        m[0] = f2dot14();
        m[1] = f2dot14();
        m[2] = f2dot14();
        m[3] = f2dot14();
      }
      if (!r.ok()) return std::nullopt;
      const Outline* part = Check(component, depth + 1);
      if (!part) return std::nullopt;
      outline.vertices += part->vertices;
      outline.depth = std::max(outline.depth, part->depth + 1);
      if (outline.vertices > kMaxGlyphVertices || outline.depth > kMaxComponentDepth) {
        return std::nullopt;
      }
      if (part->points) {
        const std::optional<Box> placed = Place(*part->points, m);
        if (!placed) return std::nullopt;
        if (outline.points) {
          outline.points->Add(*placed);
        } else {
          outline.points = placed;
        }
      }
      more = flags & (1 << 5);
    }
    return outline;
  }

  // The box of a component's points moved as the reader moves them (in single precision,
  // scaled once more by each axis' length), none when they leave 16-bit coordinates.
  static std::optional<Box> Place(const Box& box, const float m[6]) {
    const auto sx = static_cast<float>(std::sqrt(m[0] * m[0] + m[1] * m[1]));
    const auto sy = static_cast<float>(std::sqrt(m[2] * m[2] + m[3] * m[3]));
    float low_x = INFINITY, low_y = INFINITY, high_x = -INFINITY, high_y = -INFINITY;
    for (const int32_t x : {box.x0, box.x1}) {
      for (const int32_t y : {box.y0, box.y1}) {
        const auto fx = static_cast<float>(x);
        const auto fy = static_cast<float>(y);
        const float px = sx * (m[0] * fx + m[2] * fy + m[4]);
        const float py = sy * (m[1] * fx + m[3] * fy + m[5]);
        low_x = std::min(low_x, px);
        high_x = std::max(high_x, px);
        low_y = std::min(low_y, py);
        high_y = std::max(high_y, py);
      }
    }
    const Box placed{
        static_cast<int32_t>(std::floor(low_x)), static_cast<int32_t>(std::floor(low_y)),
        static_cast<int32_t>(std::ceil(high_x)), static_cast<int32_t>(std::ceil(high_y))};
    if (!Box{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX}.Contains(placed)) return std::nullopt;
    return placed;
  }

  std::span<const uint8_t> data_;
  GlyphLocations glyphs_;
  int line_height_;
  std::unordered_map<uint16_t, Checked> checked_;
};

}  // namespace

struct CheckedFont::Glyphs {
  CharacterMap characters;
  GlyphChecker outlines;
};

CheckedFont::CheckedFont(std::unique_ptr<Glyphs> glyphs, int line_height)
    : glyphs_(std::move(glyphs)), line_height_(line_height) {}
CheckedFont::CheckedFont(CheckedFont&&) noexcept = default;
CheckedFont& CheckedFont::operator=(CheckedFont&&) noexcept = default;
CheckedFont::~CheckedFont() = default;

std::optional<CheckedFont> CheckedFont::Open(std::span<const uint8_t> bytes,
                                             FontFileFault* fault_out) {
  auto fail = [&](FontFileFault fault) {
    if (fault_out) *fault_out = fault;
    return std::nullopt;
  };
  Reader file(bytes, 0, bytes.size());
  const uint32_t version = file.U32(0);
  const uint16_t table_count = file.U16(4);
  if (bytes.size() < 12 || (version != 0x00010000 && version != Tag("true"))) {
    return fail(FontFileFault::kNotTrueType);
  }
  if (table_count == 0 || 12 + 16 * uint64_t{table_count} > bytes.size()) {
    return fail(FontFileFault::kTableDirectory);
  }
  for (uint64_t i = 0; i < table_count; ++i) {
    const uint64_t record = 12 + 16 * i;
    if (uint64_t{file.U32(record + 8)} + file.U32(record + 12) > bytes.size()) {
      return fail(FontFileFault::kTableDirectory);
    }
  }
  const auto cmap = FindTable(file, table_count, "cmap");
  const auto head = FindTable(file, table_count, "head");
  const auto hhea = FindTable(file, table_count, "hhea");
  const auto hmtx = FindTable(file, table_count, "hmtx");
  const auto maxp = FindTable(file, table_count, "maxp");
  const auto loca = FindTable(file, table_count, "loca");
  const auto glyf = FindTable(file, table_count, "glyf");
  if (!cmap || !head || !hhea || !hmtx || !maxp || !loca || !glyf) {
    return fail(FontFileFault::kMissingTable);
  }

  Reader header(bytes, 0, bytes.size());
  const uint16_t index_to_loc_format = head->length >= 54 ? header.U16(head->offset + 50) : 2;
  const uint16_t glyph_count = maxp->length >= 6 ? header.U16(maxp->offset + 4) : 0;
  const int line_height =
      hhea->length >= 36 ? header.S16(hhea->offset + 4) - header.S16(hhea->offset + 6) : 0;
  const uint16_t long_metrics = hhea->length >= 36 ? header.U16(hhea->offset + 34) : 0;
  if (index_to_loc_format > 1 || glyph_count == 0 || line_height <= 0 || long_metrics == 0) {
    return fail(FontFileFault::kHeader);
  }
  const uint64_t metrics_size =
      4 * uint64_t{long_metrics} +
      2 * uint64_t{glyph_count > long_metrics ? glyph_count - long_metrics : 0u};
  if (hmtx->length < metrics_size) return fail(FontFileFault::kMetrics);

  const std::optional<CharacterMap> characters = FindCharacterMap(bytes, *cmap, glyph_count);
  if (!characters) return fail(FontFileFault::kCharacterMap);
  const bool long_offsets = index_to_loc_format == 1;
  if (loca->length < (uint64_t{glyph_count} + 1) * (long_offsets ? 4 : 2)) {
    return fail(FontFileFault::kGlyphLocations);
  }
  const GlyphLocations locations(bytes, *loca, *glyf, long_offsets, glyph_count);
  if (!locations.Check()) return fail(FontFileFault::kGlyphLocations);
  auto glyphs =
      std::make_unique<Glyphs>(Glyphs{*characters, GlyphChecker(bytes, locations, line_height)});
  if (fault_out) *fault_out = FontFileFault::kNone;
  return CheckedFont(std::move(glyphs), line_height);
}

uint16_t CheckedFont::GlyphIndex(uint32_t character) const {
  if (character > kLastCharacter) return 0;
  return glyphs_->characters.Glyph(static_cast<int>(character)).value_or(0);
}

bool CheckedFont::CheckEveryCharacter() const {
  for (int c = 0; c <= kLastCharacter; ++c) {
    if (!glyphs_->characters.Glyph(c)) return false;
  }
  return true;
}

std::optional<CheckedGlyph> CheckedFont::CheckGlyph(uint32_t glyph) {
  const Outline* outline = glyphs_->outlines.CheckGlyph(glyph);
  if (!outline) return std::nullopt;
  return CheckedGlyph{GlyphBox{outline->box.x0, outline->box.y0, outline->box.x1, outline->box.y1},
                      outline->vertices};
}

bool CheckedFont::CheckEveryGlyph() {
  for (uint32_t glyph = 0; glyph < glyphs_->outlines.size(); ++glyph) {
    if (!CheckGlyph(glyph)) return false;
  }
  return true;
}

FontFileFault CheckFontFile(std::span<const uint8_t> bytes) {
  FontFileFault fault = FontFileFault::kNone;
  std::optional<CheckedFont> font = CheckedFont::Open(bytes, &fault);
  if (!font) return fault;
  if (!font->CheckEveryCharacter()) return FontFileFault::kCharacterMap;
  return font->CheckEveryGlyph() ? FontFileFault::kNone : FontFileFault::kGlyphOutline;
}

}  // namespace vyr::launcher
