#pragma once
// Checking a font file before Dear ImGui's font reader (stb_truetype) sees it.
//
// That reader trusts the file: it follows every offset and count without comparing it with
// the data's size, recurses through composite glyphs without a limit, and stops the program
// on an assertion for formats it does not know. The check walks the same structures the
// reader walks (the table directory, the character map for every 16-bit character, the
// metrics, the glyph locations, and each glyph's outline) and accepts only what none of that
// can take outside the data, into a loop or an assertion, or into more work or memory than
// any real font's glyphs need. Only TrueType outlines are accepted: a collection or a font
// with CFF outlines is refused, as its reader asserts on broken data.
//
// Walking every character and every glyph would cost each start several milliseconds per
// file, for characters and glyphs that are mostly never drawn. So CheckedFont checks the
// whole-file structure at once, and a character's look-up and a glyph's outline when they
// are first asked for: the atlas asks just before the reader looks the character up or
// loads the glyph (checked_font_loader.h).
#include <cstdint>
#include <memory>
#include <optional>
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
                    // table or maps a character past the last glyph (for CheckedFont, the
                    // character's look-up fails instead)
  kGlyphLocations,  // loca too short, or a glyph's data outside glyf
  kGlyphOutline,    // a glyph that reads past its data, has a box far larger than a line,
                    // more points than any real glyph or points the rasterizer can't clip,
                    // or composite glyphs that loop, nest too deep or add up to too many
                    // points
};

// A glyph's box as its header gives it, in font units.
struct GlyphBox {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A glyph that passed the check: its box, and its points with its components' as the reader
// counts them (two more per contour), at most 4096.
struct CheckedGlyph {
  GlyphBox box;
  uint32_t points = 0;
};

// A font file whose structure passed the check; its glyphs' outlines are checked on first
// use, each once. Keeps pointing into the bytes it was opened on.
class CheckedFont {
 public:
  // The structure check: everything but the characters' look-ups and the glyphs' outlines.
  // None, with the fault, when it fails.
  static std::optional<CheckedFont> Open(std::span<const uint8_t> bytes,
                                         FontFileFault* fault = nullptr);

  CheckedFont(CheckedFont&&) noexcept;
  CheckedFont& operator=(CheckedFont&&) noexcept;
  ~CheckedFont();

  // The glyph the reader finds for a character (16-bit characters only); 0 for none, and
  // for a character whose look-up reads outside the character map or finds a glyph past
  // the last: the reader must not look that one up.
  uint16_t GlyphIndex(uint32_t character) const;
  bool CheckEveryCharacter() const;
  // The glyph when the reader may see it, none when it must not.
  std::optional<CheckedGlyph> CheckGlyph(uint32_t glyph);
  bool CheckEveryGlyph();
  // Ascent minus descent in font units, what a font's pixel size spans; above 0.
  int line_height() const { return line_height_; }

 private:
  struct Glyphs;
  CheckedFont(std::unique_ptr<Glyphs> glyphs, int line_height);
  std::unique_ptr<Glyphs> glyphs_;
  int line_height_;
};

// What is wrong with `bytes` as a font for the atlas, every glyph included; kNone when
// nothing is.
FontFileFault CheckFontFile(std::span<const uint8_t> bytes);

}  // namespace vyr::launcher
