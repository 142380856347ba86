#pragma once
// The launcher's fonts: five fixed sizes from the theme's body and display files, the
// wordmark layers' fonts, and the glyph ranges every font is given.
//
// Sizes are logical pixels. Dear ImGui 1.86 rasterises a font at one size, so each font is
// added at size x UI scale (sharp on the high-DPI framebuffer); once the atlas is built the
// runtime's ImGui drawer scales every font's metrics back by 1 / UI scale, so FontSize reads
// the logical size again. Measure and draw a font at FontSize(font).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "launcher/model/theme.h"

namespace spdlog {
class logger;
}

namespace vyr::launcher {

// The sizes the five fixed fonts are loaded at, in logical pixels, as their names say.
struct FixedFontSizes {
  static constexpr float body15 = 15;
  static constexpr float body13 = 13;
  static constexpr float display25 = 25;
  static constexpr float display18 = 18;
  static constexpr float display21 = 21;
};

// Each is owned by the font atlas, null when not loaded.
struct LauncherFonts {
  ImFont* body15 = nullptr;
  ImFont* body13 = nullptr;
  ImFont* display25 = nullptr;
  ImFont* display18 = nullptr;
  ImFont* display21 = nullptr;
};

// Zero-terminated character ranges; the atlas points into it, so its owner keeps it for
// as long as any atlas built with it lives.
using GlyphRangeList = ImVector<ImWchar>;

// The size a font lays out at, in logical pixels.
inline float FontSize(const ImFont* font) { return font->FontSize * font->Scale; }

// The UI scale from the window's DPI: current over reference, a current DPI of 0 counting
// as the reference, never below 1.
float UIScaleFromDpi(unsigned current_dpi, unsigned reference_dpi);

// Builds the ranges (Cyrillic with Basic Latin and Latin-1, plus "×°·…—–") when `ranges`
// is empty; leaves them alone otherwise.
void BuildGlyphRanges(GlyphRangeList& ranges);

// The file's bytes when it is a font the atlas can read safely (CheckFontFile); none when it
// is missing, can't be read, is larger than any font or fails the check.
std::optional<std::string> ReadFontFile(const std::filesystem::path& path);

// Adds one font of `size` logical pixels from a font file's bytes (the atlas keeps a copy),
// rasterised at size x `ui_scale` and named `name` in the atlas; null when the bytes fail
// the font check or the size is out of range.
ImFont* AddFontFromBytes(ImFontAtlas* atlas, std::string_view bytes, const std::string& name,
                         float size, float ui_scale, const GlyphRangeList& ranges);

// The same from a file; null when ReadFontFile gives nothing.
ImFont* LoadFont(ImFontAtlas* atlas, const std::filesystem::path& path, float size, float ui_scale,
                 const GlyphRangeList& ranges);

// Loads the five fixed fonts and one entry per wordmark layer; layers at the same file and
// size share one font holding all their letters. A layer with text whose font can't be had
// at its size (past 256 px, or past the wordmark fonts' share of the atlas) gets the body
// font (Dear ImGui's default without one) and a warning; an entry is null when no file
// loaded for that layer or the layer has no text. A layer's file is its own when
// that is a font, else the display or body file. Body font: the theme's when it exists,
// else `launcher_dir`/fonts/default.ttf; display font: the theme's when it exists, else the
// body font. A theme font file that exists but fails the font check counts as missing.
// Warns through `logger` (may be null) when body15 can't be loaded, and names each theme
// font file that failed. When neither body nor display font loads, Dear ImGui's own font
// comes first in the atlas, so the default font always has the full glyph ranges.
void SetupFonts(ImFontAtlas* atlas, const Theme& theme, const std::filesystem::path& launcher_dir,
                float ui_scale, GlyphRangeList& glyph_ranges, LauncherFonts& fonts,
                std::vector<ImFont*>& wordmark_fonts, spdlog::logger* logger);

}  // namespace vyr::launcher
