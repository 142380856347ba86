/*
 * Builds copies of a real TrueType file, each corrupted in one place and paired with the
 * FontFileFault that the font check should report. Font adds the reads and writes that the edits
 * need on top of FontBytes: table offsets, glyph locations, and the choice of character-map
 * subtable. A test reads the file with ReadBytes, runs one case's edit on the copy, and then
 * checks it. GlyphFaults picks out the outline cases for parameterized tests, and BrokenFontName
 * turns a case name into a test-name suffix.
 */
#pragma once
// Copies of a real font broken in one place each, with the fault the font check finds.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/draw/font_file_check.h"
#include "support/font_bytes.h"
#include "support/star_font.h"

namespace vyr::launcher {

namespace fs = std::filesystem;

const fs::path kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
const fs::path kDejaVu = kDejaVuFolder / "DejaVuSans.ttf";

// A file that cannot be opened gives an empty vector, which the check then meets as an empty font.
inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A TrueType file in memory with the few look-ups and writes the cases need.
class Font : public testing::FontBytes {
 public:
  using FontBytes::FontBytes;

  // The glyph count is read at maxp+4; edits elsewhere in this file write that same field.
  size_t GlyphCount() const { return Get16(Offset("maxp") + 4); }
  // Where glyph `index`'s data starts in the file, and its location entry.
  size_t Glyph(size_t index) const {
    // A value of 1 at head+50 selects 32-bit location entries. Otherwise entries are 16-bit and
    // hold half the offset, so glyph 5 reads loca+10 and doubles it.
    const bool long_offsets = Get16(Offset("head") + 50) == 1;
    const size_t loca = Offset("loca");
    const size_t location = long_offsets ? Get32(loca + 4 * index) : 2 * Get16(loca + 2 * index);
    return Offset("glyf") + location;
  }
  // Moves where glyph `index`'s data starts, relative to glyf.
  void SetLocation(size_t index, size_t location) {
    // This uses the same format switch as Glyph. The short format stores half the location, so an
    // odd location loses its low bit.
    if (Get16(Offset("head") + 50) == 1) {
      Put32(Offset("loca") + 4 * index, static_cast<uint32_t>(location));
    } else {
      Put16(Offset("loca") + 2 * index, static_cast<uint32_t>(location / 2));
    }
  }
  int16_t Signed16(size_t at) const { return static_cast<int16_t>(Get16(at)); }
  // The first glyph with data whose contour count and box (x0, y0, x1, y1) pass `wanted`,
  // after glyph 0, which the reader never draws.
  size_t FindGlyph(
      const std::function<bool(int16_t, int16_t, int16_t, int16_t, int16_t)>& wanted) const {
    // A glyph has data only when the next location differs from its own. For the last glyph,
    // Glyph(i + 1) reads the final location entry, which marks the end of glyf.
    for (size_t i = 1; i < GlyphCount(); ++i) {
      const size_t at = Glyph(i);
      // The five values are the contour count and the box at offsets 0 to 8 of the glyph's 10-byte
      // header.
      if (Glyph(i + 1) != at && wanted(Signed16(at), Signed16(at + 2), Signed16(at + 4),
                                       Signed16(at + 6), Signed16(at + 8))) {
        return i;
      }
    }
    // When nothing matches, the test fails but glyph 0 is returned, so the edit still runs.
    ADD_FAILURE() << "no such glyph";
    return 0;
  }
  // Makes the segment-map subtable (platform 3, encoding 1) the one in use: the records
  // after it stop being Unicode ones.
  size_t UseSegmentMap() {
    const size_t cmap = Offset("cmap");
    size_t chosen = 0;
    // Encoding records are 8 bytes each, starting at cmap+4, and their count is at cmap+2.
    for (size_t i = 0; i < Get16(cmap + 2); ++i) {
      const size_t record = cmap + 4 + 8 * i;
      // `chosen` becomes nonzero only after the 3/1 record is seen. That record keeps its
      // platform, while every later one is set to platform 1 and earlier ones stay as they are.
      if (chosen) Put16(record, 1);
      if (Get16(record) == 3 && Get16(record + 2) == 1) chosen = cmap + Get32(record + 4);
    }
    // The chosen subtable must begin with format 4. Its file offset is returned for the edits to
    // use.
    EXPECT_EQ(Get16(chosen), 4u);
    return chosen;
  }
};

// The most points the check lets a glyph have, as it counts them, and one more.
constexpr uint32_t kStarVerticesUnder = 4096;
constexpr uint32_t kStarVerticesPast = 4097;

// Each case breaks a copy of a real font in one place.
struct BrokenFont {
  const char* name;
  // Each edit changes the Font it gets in place; callers hand it a freshly read copy.
  std::function<void(Font&)> edit;
  FontFileFault fault;
};

inline std::vector<uint8_t> RandomBytes(size_t count) {
  // The fixed seed gives the same bytes, and so the same fault, on every run.
  std::mt19937 random(13);
  std::vector<uint8_t> bytes(count);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

const BrokenFont kBrokenFonts[] = {
    {"empty", [](Font& f) { f.bytes.clear(); }, FontFileFault::kNotTrueType},
    {"shorter than the header", [](Font& f) { f.bytes.resize(11); }, FontFileFault::kNotTrueType},
    {"a collection", [](Font& f) { f.Put32(0, 0x74746366); }, FontFileFault::kNotTrueType},
    {"CFF outlines", [](Font& f) { f.Put32(0, 0x4F54544F); }, FontFileFault::kNotTrueType},
    {"random bytes after the version",
     [](Font& f) {
       // Only the version is written back over the random bytes, so the header test passes and the
       // directory made of random numbers fails.
       f.bytes = RandomBytes(50 * 1024);
       f.Put32(0, 0x00010000);
     },
     FontFileFault::kTableDirectory},
    {"no tables", [](Font& f) { f.Put16(4, 0); }, FontFileFault::kTableDirectory},
    {"more tables than the file holds", [](Font& f) { f.Put16(4, 0xFFFF); },
     FontFileFault::kTableDirectory},
    {"truncated to half", [](Font& f) { f.bytes.resize(f.bytes.size() / 2); },
     FontFileFault::kTableDirectory},
    {"table offset past the end",
     [](Font& f) { f.Put32(f.Record("glyf") + 8, static_cast<uint32_t>(f.bytes.size())); },
     FontFileFault::kTableDirectory},
    {"huge table length", [](Font& f) { f.Put32(f.Record("hmtx") + 12, 0xFFFFFFFF); },
     FontFileFault::kTableDirectory},
    {"unused table outside the file", [](Font& f) { f.Put32(f.Record("name") + 8, 0xFFFFFF00); },
     FontFileFault::kTableDirectory},
    {"no cmap", [](Font& f) { f.bytes[f.Record("cmap")] = 'x'; }, FontFileFault::kMissingTable},
    {"no glyf", [](Font& f) { f.bytes[f.Record("glyf")] = 'x'; }, FontFileFault::kMissingTable},
    {"no maxp", [](Font& f) { f.bytes[f.Record("maxp")] = 'x'; }, FontFileFault::kMissingTable},
    {"table at offset 0", [](Font& f) { f.Put32(f.Record("hhea") + 8, 0); },
     FontFileFault::kMissingTable},
    {"short head", [](Font& f) { f.Put32(f.Record("head") + 12, 50); }, FontFileFault::kHeader},
    {"unknown location format", [](Font& f) { f.Put16(f.Offset("head") + 50, 2); },
     FontFileFault::kHeader},
    {"no glyphs", [](Font& f) { f.Put16(f.Offset("maxp") + 4, 0); }, FontFileFault::kHeader},
    {"no long metrics", [](Font& f) { f.Put16(f.Offset("hhea") + 34, 0); }, FontFileFault::kHeader},
    {"no line height",
     [](Font& f) { f.Put16(f.Offset("hhea") + 6, f.Get16(f.Offset("hhea") + 4)); },
     FontFileFault::kHeader},
    {"more glyphs than metrics", [](Font& f) { f.Put16(f.Offset("maxp") + 4, 0xFFFF); },
     FontFileFault::kMetrics},
    {"short hmtx", [](Font& f) { f.Put32(f.Record("hmtx") + 12, 100); }, FontFileFault::kMetrics},
    {"no Unicode subtable",
     [](Font& f) {
       const size_t cmap = f.Offset("cmap");
       // With every record set to platform 1, no subtable counts as Unicode.
       for (size_t i = 0; i < f.Get16(cmap + 2); ++i) f.Put16(cmap + 4 + 8 * i, 1);
     },
     FontFileFault::kCharacterMap},
    {"subtable past the cmap",
     [](Font& f) {
       const size_t cmap = f.Offset("cmap");
       // The last record lies at cmap+4+8×(count−1). An offset equal to the cmap's length makes
       // its subtable start right at the table's end.
       const size_t last = cmap + 4 + 8 * (f.Get16(cmap + 2) - 1);
       f.Put32(last + 4, static_cast<uint32_t>(f.Length("cmap")));
     },
     FontFileFault::kCharacterMap},
    {"high-byte mapping", [](Font& f) { f.Put16(f.UseSegmentMap(), 2); },
     FontFileFault::kCharacterMap},
    {"segment search that never ends", [](Font& f) { f.Put16(f.UseSegmentMap() + 10, 0xFFFF); },
     FontFileFault::kCharacterMap},
    {"segment count past the table", [](Font& f) { f.Put16(f.UseSegmentMap() + 6, 0xFFFE); },
     FontFileFault::kCharacterMap},
    {"range offset past the table",
     [](Font& f) {
       const size_t map = f.UseSegmentMap();
       // The count at +6 is stored doubled, so it is halved. After the 14-byte header come the end
       // codes, a 2-byte pad, then start codes and deltas, which puts the first range offset at 14
       // + 6×segments + 2.
       const size_t segments = f.Get16(map + 6) / 2;
       f.Put16(map + 14 + segments * 6 + 2, 0xFFF0);  // the first segment's idRangeOffset
     },
     FontFileFault::kCharacterMap},
    {"too many groups",
     [](Font& f) {
       const size_t cmap = f.Offset("cmap");
       const size_t last = cmap + 4 + 8 * (f.Get16(cmap + 2) - 1);
       // The last record's subtable offset is relative to cmap; the word 12 bytes into that
       // subtable is the count the case name refers to.
       f.Put32(cmap + f.Get32(last + 4) + 12, 0x7FFFFFFF);
     },
     FontFileFault::kCharacterMap},
    {"characters mapped past the last glyph",
     [](Font& f) {
       // Fewer glyphs than the map names; loca and hmtx still hold them all.
       f.Put16(f.Offset("maxp") + 4, 10);
     },
     FontFileFault::kCharacterMap},
    {"short loca", [](Font& f) { f.Put32(f.Record("loca") + 12, 8); },
     FontFileFault::kGlyphLocations},
    {"glyph past the glyf table",
     [](Font& f) {
       const size_t glyph = f.FindGlyph([](int16_t contours, auto...) { return contours > 0; });
       // Moving the next glyph's start 64 bytes past glyf makes the chosen glyph run outside the
       // table.
       f.SetLocation(glyph + 1, f.Length("glyf") + 64);
     },
     FontFileFault::kGlyphLocations},
    {"glyph shorter than its header",
     [](Font& f) {
       const size_t glyph = f.FindGlyph([](int16_t contours, auto...) { return contours > 0; });
       // The next glyph now starts 6 bytes after this one, which is shorter than the 10-byte
       // header.
       f.SetLocation(glyph + 1, f.Glyph(glyph) - f.Offset("glyf") + 6);
     },
     FontFileFault::kGlyphOutline},
    {"more points than the glyph holds",
     [](Font& f) {
       const size_t at =
           f.Glyph(f.FindGlyph([](int16_t contours, auto...) { return contours == 1; }));
       // For a one-contour glyph, the word after the header is its only end-point index.
       f.Put16(at + 10, 0xFFF0);  // the only contour's last point
     },
     FontFileFault::kGlyphOutline},
    {"contours that go backwards",
     [](Font& f) {
       const size_t at =
           f.Glyph(f.FindGlyph([](int16_t contours, auto...) { return contours >= 2; }));
       // Copying the second contour's end into the first leaves end indices that no longer
       // increase.
       f.Put16(at + 10, f.Get16(at + 12));
     },
     FontFileFault::kGlyphOutline},
    {"point above a box that ends at the baseline",
     [](Font& f) {
       const size_t at =
           f.Glyph(f.FindGlyph([](int16_t contours, int16_t, int16_t y0, int16_t, int16_t y1) {
             // The glyph is picked to cross the baseline, so setting yMax to 0 leaves its upper
             // points above the box.
             return contours > 0 && y0 < 0 && y1 > 0;
           }));
       f.Put16(at + 8, 0);  // yMax
     },
     FontFileFault::kGlyphOutline},
    {"box far larger than a line",
     [](Font& f) {
       const size_t at =
           f.Glyph(f.FindGlyph([](int16_t contours, auto...) { return contours > 0; }));
       f.Put16(at + 2, 0x8000);
       // The box becomes the widest that 16-bit values allow, from −32768 to 32767.
       f.Put16(at + 6, 0x7FFF);
     },
     FontFileFault::kGlyphOutline},
    {"composite that contains itself",
     [](Font& f) {
       // Composite glyphs have a negative contour count. At +12, after the flags at +10, is the
       // first component's glyph index.
       const size_t glyph = f.FindGlyph([](int16_t contours, auto...) { return contours < 0; });
       f.Put16(f.Glyph(glyph) + 12, static_cast<uint32_t>(glyph));
     },
     FontFileFault::kGlyphOutline},
    {"composite placed by matching points",
     [](Font& f) {
       const size_t at =
           f.Glyph(f.FindGlyph([](int16_t contours, auto...) { return contours < 0; }));
       // This clears only the flag bit worth 2 in the first component's flags.
       f.Put16(at + 10, f.Get16(at + 10) & ~2u);
     },
     FontFileFault::kGlyphOutline},
    {"composite with more components than its data",
     [](Font& f) {
       const size_t glyph = f.FindGlyph([](int16_t contours, auto...) { return contours < 0; });
       // Every word from the flags onward becomes "more follow, one-byte offsets", stopping 4
       // bytes before the next glyph, so parsing runs out of data.
       for (size_t at = f.Glyph(glyph) + 10; at + 4 <= f.Glyph(glyph + 1); at += 2) {
         f.Put16(at, 0x0022);  // more components follow, one-byte offsets
       }
     },
     FontFileFault::kGlyphOutline},
    {"more points than any real glyph",
     [](Font& f) { f.bytes = testing::MakeStarFont(f.bytes, kStarVerticesPast, 1, 1); },
     FontFileFault::kGlyphOutline},
    {"box covering too many square line heights",
     [](Font& f) { f.bytes = testing::MakeStarFont(f.bytes, 64, 5.2, 5.2); },
     FontFileFault::kGlyphOutline},
};

// The cases whose fault is one glyph's outline: the file opens, that glyph fails.
inline std::vector<BrokenFont> GlyphFaults() {
  std::vector<BrokenFont> cases;
  for (const BrokenFont& c : kBrokenFonts) {
    // The selected cases keep the order of kBrokenFonts.
    if (c.fault == FontFileFault::kGlyphOutline) cases.push_back(c);
  }
  return cases;
}

inline std::string BrokenFontName(const ::testing::TestParamInfo<BrokenFont>& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    // Test parameter names allow only letters, digits and underscores, so "table at offset 0"
    // becomes "table_at_offset_0". The cast avoids passing a negative char to isalnum.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

}  // namespace vyr::launcher
