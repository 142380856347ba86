#pragma once
// The launcher's fonts: the theme's body and display files and the wordmark layers' own
// files, each added to the atlas once, with the sizes they are drawn at; and the glyph
// ranges every font is given.
//
// Sizes are logical pixels. Dear ImGui bakes a font at each size it is drawn at, on first
// use, rasterised at the UI scale (each font source's RasterizerDensity) while text lays out
// in logical pixels. A font is therefore always named with its size: PushFont(f.font, f.size),
// AddText(f.font, f.size, ...), f.font->CalcTextSizeA(f.size, ...).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "launcher/model/theme.h"
#include "vyr/core/read_file.h"

namespace spdlog {
class logger;
}

namespace vyr::launcher {

// A font of the atlas and the size it is drawn at, in logical pixels; no font when its file
// did not load.
struct SizedFont {
  ImFont* font = nullptr;
  float size = 0;
  explicit operator bool() const { return font != nullptr; }
  bool operator==(const SizedFont&) const = default;
};

// The sizes of the five fixed fonts, in logical pixels, as their names say.
struct FixedFontSizes {
  static constexpr float body15 = 15;
  static constexpr float body13 = 13;
  static constexpr float display25 = 25;
  static constexpr float display18 = 18;
  static constexpr float display21 = 21;
};

// body15 and body13 share the body file's font, the three display sizes the display file's.
struct LauncherFonts {
  SizedFont body15;
  SizedFont body13;
  SizedFont display25;
  SizedFont display18;
  SizedFont display21;
};

// Zero-terminated character ranges; the atlas points into it, so its owner keeps it for
// as long as any atlas built with it lives.
using GlyphRangeList = ImVector<ImWchar>;

// The largest size a font is drawn at: Dear ImGui's own limit for font sizes.
float MaxFontSize();

// Builds the ranges (Cyrillic with Basic Latin and Latin-1, plus "×°·…—–") when `ranges`
// is empty; leaves them alone otherwise.
void BuildGlyphRanges(GlyphRangeList& ranges);

// A font file's bytes in Dear ImGui's memory, so that an atlas can take them over rather than
// copy them: a copy of every font file is a few megabytes of fresh memory at start.
class FontBytes final : public vyr::filesystem::ReadBuffer {
 public:
  FontBytes() = default;
  FontBytes(FontBytes&& other) noexcept { bytes_.swap(other.bytes_); }
  FontBytes& operator=(FontBytes&& other) noexcept {
    bytes_.swap(other.bytes_);
    return *this;
  }

  char* Resize(size_t size) override;
  std::string_view view() const { return {bytes_.Data, static_cast<size_t>(bytes_.Size)}; }
  // The bytes, for an owner that frees them with IM_FREE (the atlas); none are left here.
  char* Release();

 private:
  ImVector<char> bytes_;
};

// Larger than any font the launcher ships. Reading a font file costs about 8 ms of CPU a MiB
// here (the copy from the page cache) and holds its bytes for as long as the font is used, so
// this bounds the font files of one window together too: 64 MiB of fonts take about 0.5 s and
// 64 MB more to the first frame (docs/performance.md).
inline constexpr size_t kMaxFontFileBytes = size_t{64} << 20;
inline constexpr size_t kMaxFontBytesTogether = kMaxFontFileBytes;

// The file's bytes when it is a font the atlas can read safely: its structure and its
// fallback glyph '?' pass the font check (CheckedFont), and the atlas checks each other
// glyph's outline as it loads the glyph; none when it is missing, can't be read, is larger
// than `max_bytes` or fails the check.
std::optional<FontBytes> ReadFontFile(const std::filesystem::path& path,
                                      size_t max_bytes = kMaxFontFileBytes);

// Adds a font from a font file's bytes (the atlas keeps a copy), rasterised at `ui_scale`
// (at least 1), named `name` in the atlas, drawn at `size` logical pixels where no size is
// given; null when the bytes fail the font check or the size is out of range.
ImFont* AddFontFromBytes(ImFontAtlas* atlas, std::string_view bytes, const std::string& name,
                         float size, float ui_scale, const GlyphRangeList& ranges);

// The same from a file, named after the file; null when ReadFontFile gives nothing.
ImFont* LoadFont(ImFontAtlas* atlas, const std::filesystem::path& path, float size, float ui_scale,
                 const GlyphRangeList& ranges);

// Loads the five fixed fonts and one entry per wordmark layer, adding each font file to the
// atlas once. Body font: the theme's when it exists, else `launcher_dir`/fonts/default.ttf;
// display font: the theme's when it exists, else the body font. A theme font file that
// exists but fails the font check counts as missing. A layer's file is its own when that is
// a font, else the display or body file; its entry is that file's font at the layer's size,
// and null when no file loaded. A layer with text whose size Dear ImGui can't draw (below 1
// or past MaxFontSize), or whose letters would go past the wordmark fonts' share of the
// atlas, gets body15 (without it the atlas's first font at its own size) and a warning;
// without text it gets no font. Warns through `logger` (may be null) when body15 can't be
// loaded, and names each theme font file that failed. When neither body nor display font
// loads, Dear ImGui's own font comes first in the atlas, so the default font always has
// every character the launcher shows.
void SetupFonts(ImFontAtlas* atlas, const Theme& theme, const std::filesystem::path& launcher_dir,
                float ui_scale, GlyphRangeList& glyph_ranges, LauncherFonts& fonts,
                std::vector<SizedFont>& wordmark_fonts, spdlog::logger* logger);

}  // namespace vyr::launcher
