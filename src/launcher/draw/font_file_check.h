#pragma once
// Checking a font file before Dear ImGui's font reader (stb_truetype) sees it.
//
// That reader trusts the file: it follows every offset and count without comparing it with
// the data's size, recurses through composite glyphs without a limit, and stops the program
// on an assertion for formats it does not know. The check walks the same structures the
// atlas build walks (the table directory, the character map for every 16-bit character, the
// metrics, and every glyph outline) and accepts only files on which none of that can go
// outside the data, loop, or assert. Only TrueType outlines are accepted: a collection or a
// font with CFF outlines is refused, as its reader asserts on broken data.
#include <cstdint>
#include <span>

namespace vyr::launcher {

enum class FontFileFault {
  kNone,
  kNotTrueType,     // too short, a collection, CFF outlines, or no font at all
  kTableDirectory,  // a table record outside the file, or no room for the records
  kMissingTable,    // one of cmap, head, hhea, hmtx, maxp, loca, glyf is missing
  kHeader,          // head, maxp or hhea too short or holding values the reader can't use
  kMetrics,         // hmtx shorter than hhea and maxp say
  kCharacterMap,    // no Unicode subtable the reader knows, or one that reads outside its
                    // table or maps a character past the last glyph
  kGlyphLocations,  // loca too short, or a glyph's data outside glyf
  kGlyphOutline,    // a glyph that reads past its data, has a box far larger than a line
                    // or points the rasterizer can't clip, or composite glyphs that loop,
                    // nest too deep or add up to too many points
};

// What is wrong with `bytes` as a font for the atlas, kNone when nothing is.
FontFileFault CheckFontFile(std::span<const uint8_t> bytes);

}  // namespace vyr::launcher
