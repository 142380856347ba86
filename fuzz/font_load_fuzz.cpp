// Loads fuzzed font files the way the launcher does: the check of the file's structure, and
// when it passes, the font added to a Dear ImGui atlas and every character of the launcher's
// glyph ranges baked at a size, as drawing text does, each glyph's outline checked just
// before the reader loads it.
//
// Dear ImGui and its font reader (stb_truetype) are compiled into this program from source
// with the same sanitizers, so they see the reader's reads.
#include <cstdint>
#include <string_view>

#include <imgui.h>

#include "launcher/draw/fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vyr::launcher::GlyphRangeList ranges;
  vyr::launcher::BuildGlyphRanges(ranges);  // only the first time
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ImFontAtlas atlas;
  ImFont* font = vyr::launcher::AddFontFromBytes(&atlas, bytes, "fuzzed.ttf", 15, 1, ranges);
  if (!font) return 0;
  ImFontBaked* baked = font->GetFontBaked(15);
  for (int i = 0; i + 1 < ranges.Size && ranges[i] != 0; i += 2) {
    for (unsigned c = ranges[i]; c <= ranges[i + 1]; ++c) baked->FindGlyph(static_cast<ImWchar>(c));
  }
  return 0;
}
