// Loads fuzzed font files the way the launcher does: the font check, and when it passes,
// the font added to a Dear ImGui atlas with the launcher's glyph ranges and the atlas built.
//
// The atlas's font reader is compiled in here, so that the sanitizers see its reads; the
// atlas (from Debian's Dear ImGui library) calls this copy rather than the shared library's.
// It packs with the shared library's rectangle packer, as the atlas does: without that
// header first it would bring a packer of its own whose state the atlas can't read.
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cstdint>
#include <string_view>

#include <imgui.h>

#include "launcher/draw/fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vyr::launcher::GlyphRangeList ranges;
  vyr::launcher::BuildGlyphRanges(ranges);  // only the first time
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ImFontAtlas atlas;
  if (vyr::launcher::AddFontFromBytes(&atlas, bytes, "fuzzed.ttf", 15, 1, ranges)) {
    atlas.Build();
  }
  return 0;
}
