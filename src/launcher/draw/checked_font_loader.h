#pragma once
// Dear ImGui's font loader for stb_truetype with the font check in front of it: a font
// source's whole-file structure is checked when it is added; a character's look-up in the
// character map when the atlas first asks for the character, and the outline of the glyph it
// finds (its components included) just before the reader first loads that glyph, at any
// size. A character or glyph that fails is missing, so the font's fallback glyph draws in its
// place; a source whose structure fails is not added. Everything the atlas rasterizes through
// this loader, the wordmark images' letters included, has passed the check.
#include <imgui.h>

namespace vyr::launcher {

const ImFontLoader* CheckedFontLoader();

}  // namespace vyr::launcher
