#include "launcher/draw/fonts.h"

#include <imgui_internal.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include <spdlog/spdlog.h>

#include "launcher/draw/checked_font_loader.h"
#include "launcher/draw/font_file_check.h"
#include "launcher/draw/wordmark.h"
#include "launcher/draw/wordmark_atlas_share.h"
#include "vyr/core/path.h"
#include "vyr/core/read_file.h"

namespace vyr::launcher {
namespace {

// Horizontal oversampling of every font: sharper small text for twice the glyph width.
constexpr int kOversampleH = 2;
// The wordmark's letters together may fill this much of the atlas, counting each letter's
// bitmap at each size from its glyph's box; a layer that would go past it draws in the body
// font. Large titles in many sizes would otherwise ask for an atlas too big for memory, for
// the graphics driver or for Dear ImGui, which stops packing glyphs at its largest texture.
// Every atlas pixel is held several times over (the atlas, the upload, the texture): a full
// share raises the launcher's peak memory by about a third, where a 2048 x 2048 share
// raised it by two thirds.
constexpr double kMaxWordmarkAtlasPixels = 1024.0 * 1024.0;

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status);
}

// The structure passes the font check, and so does the fallback glyph '?' when the font has
// one: a font whose every glyph fails (too many points, say) would draw no text at all, not
// even the fallback, so it counts as no font.
bool UsableFont(std::string_view bytes) {
  std::optional<CheckedFont> font = CheckedFont::Open(Bytes(bytes));
  if (!font) return false;
  const uint16_t fallback = font->GlyphIndex('?');
  return fallback == 0 || font->CheckGlyph(fallback).has_value();
}

// Dear ImGui rounds a size to whole pixels and draws from 1 up to its limit.
bool DrawableSize(float size) { return size >= 1 && size <= MaxFontSize(); }

// Frames bake fonts at density 1, the UI scale being each source's own density. A font that
// is drawn without being pushed (ImDrawList::AddText with a font) bakes at the density it was
// last pushed at, which starts as its source's: it would be rasterised at the UI scale twice.
void DrawAtFrameDensity(ImFont* font) { font->CurrentRasterizerDensity = 1.0f; }

// The atlas's settings for a font whose structure passed the font check; its loader checks
// each character's look-up and glyph's outline before the reader sees them.
ImFontConfig CheckedFontConfig(const std::string& name, float ui_scale) {
  ImFontConfig config;
  config.OversampleH = kOversampleH;
  config.OversampleV = 1;
  config.RasterizerDensity = std::max(1.0f, ui_scale);
  config.FontLoader = CheckedFontLoader();
  std::snprintf(config.Name, sizeof(config.Name), "%s", name.c_str());
  return config;
}

ImFont* AddToAtlas(ImFontAtlas* atlas, void* data, size_t size, float font_size,
                   const ImFontConfig& config, const GlyphRangeList& ranges) {
  ImFont* font = atlas->AddFontFromMemoryTTF(data, static_cast<int>(size), font_size, &config,
                                             ranges.empty() ? nullptr : ranges.Data);
  if (font) DrawAtFrameDensity(font);
  return font;
}

// Adds bytes whose structure passed the font check; the atlas copies them.
ImFont* AddCheckedFont(ImFontAtlas* atlas, std::string_view bytes, const std::string& name,
                       float size, float ui_scale, const GlyphRangeList& ranges) {
  if (!DrawableSize(size)) return nullptr;
  ImFontConfig config = CheckedFontConfig(name, ui_scale);
  config.FontDataOwnedByAtlas = false;  // the atlas makes its own copy
  return AddToAtlas(atlas, const_cast<char*>(bytes.data()), bytes.size(), size, config, ranges);
}

// The same, the atlas taking the bytes over: `bytes` is left empty once the atlas was asked,
// and when it refused the font, the bytes are gone.
ImFont* AddCheckedFont(ImFontAtlas* atlas, FontBytes& bytes, const std::string& name, float size,
                       float ui_scale, const GlyphRangeList& ranges) {
  if (!DrawableSize(size)) return nullptr;
  const size_t length = bytes.view().size();
  return AddToAtlas(atlas, bytes.Release(), length, size, CheckedFontConfig(name, ui_scale),
                    ranges);
}

// Every font file SetupFonts uses, each read and checked once and added to the atlas once.
class FontFiles {
 public:
  FontFiles(ImFontAtlas* atlas, float ui_scale, const GlyphRangeList& ranges)
      : atlas_(atlas), ui_scale_(ui_scale), ranges_(ranges) {}

  // Whether the file is a font the atlas can read safely.
  bool IsFont(const std::filesystem::path& path) { return !Find(path).data.empty(); }

  // The file's glyphs, null when it is no font.
  CheckedFont* Glyphs(const std::filesystem::path& path) {
    File& file = Find(path);
    if (!file.data.empty() && !file.glyphs) file.glyphs = CheckedFont::Open(Bytes(file.data));
    return file.glyphs ? &*file.glyphs : nullptr;
  }

  // The file's font, added on first use with `size` as the size it draws at when none is
  // given; null when the file is no font.
  ImFont* Font(const std::filesystem::path& path, float size) {
    File& file = Find(path);
    if (file.data.empty()) return nullptr;
    if (!file.added) {
      file.added = true;
      file.font = AddCheckedFont(atlas_, *file.bytes, path_to_utf8(path.filename()), size,
                                 ui_scale_, ranges_);
      if (!file.font && file.bytes->view().empty()) {
        // The atlas took the bytes and, refusing the font, freed them.
        file.data = {};
        file.glyphs.reset();
      }
    }
    return file.font;
  }

 private:
  struct File {
    std::optional<FontBytes> bytes;     // until the atlas takes them over
    std::string_view data;              // the bytes, here or in the atlas
    std::optional<CheckedFont> glyphs;  // over `data`
    bool added = false;
    ImFont* font = nullptr;
  };
  // Files are read in the order they are first asked for (body, display, then the layers'),
  // while they stay within kMaxFontBytesTogether.
  File& Find(const std::filesystem::path& path) {
    auto [it, added] = files_.try_emplace(path);
    if (added) {
      it->second.bytes = ReadFontFile(path, kMaxFontBytesTogether - read_);
      if (it->second.bytes) it->second.data = it->second.bytes->view();
      read_ += it->second.data.size();
    }
    return it->second;
  }

  ImFontAtlas* atlas_;
  float ui_scale_;
  const GlyphRangeList& ranges_;
  std::map<std::filesystem::path, File> files_;
  size_t read_ = 0;
};

// The part of a layer's text that the wordmark draws.
std::string_view DrawnText(const std::string& text) {
  const char* end = text.data();
  for (WordmarkChars c(text); c.Next();) end = c.end;
  return std::string_view(text.data(), static_cast<size_t>(end - text.data()));
}

// The letters that layers of one file at one size bake into the atlas.
struct WordmarkBake {
  std::filesystem::path file;
  float size = 0;
  std::string text;
  bool within_share = false;
};

}  // namespace

float MaxFontSize() { return IMGUI_FONT_SIZE_MAX; }

void BuildGlyphRanges(GlyphRangeList& ranges) {
  if (!ranges.empty()) return;
  ImFontAtlas atlas;
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas.GetGlyphRangesCyrillic());
  builder.AddText("×°·…—–");
  builder.BuildRanges(&ranges);
}

char* FontBytes::Resize(size_t size) {
  if (size > static_cast<size_t>(INT_MAX)) return nullptr;
  bytes_.resize(static_cast<int>(size));
  return bytes_.Data;
}

char* FontBytes::Release() {
  char* data = bytes_.Data;
  bytes_.Data = nullptr;
  bytes_.Size = bytes_.Capacity = 0;
  return data;
}

std::optional<FontBytes> ReadFontFile(const std::filesystem::path& path, size_t max_bytes) {
  if (!Exists(path)) return std::nullopt;
  FontBytes bytes;
  if (!vyr::filesystem::ReadWholeFileInto(path, bytes, nullptr, max_bytes) ||
      !UsableFont(bytes.view())) {
    return std::nullopt;
  }
  return bytes;
}

ImFont* AddFontFromBytes(ImFontAtlas* atlas, std::string_view bytes, const std::string& name,
                         float size, float ui_scale, const GlyphRangeList& ranges) {
  if (!UsableFont(bytes)) return nullptr;
  return AddCheckedFont(atlas, bytes, name, size, ui_scale, ranges);
}

ImFont* LoadFont(ImFontAtlas* atlas, const std::filesystem::path& path, float size, float ui_scale,
                 const GlyphRangeList& ranges) {
  std::optional<FontBytes> bytes = ReadFontFile(path);
  if (!bytes) return nullptr;
  return AddCheckedFont(atlas, *bytes, path_to_utf8(path.filename()), size, ui_scale, ranges);
}

void SetupFonts(ImFontAtlas* atlas, const Theme& theme, const std::filesystem::path& launcher_dir,
                float ui_scale, GlyphRangeList& glyph_ranges, LauncherFonts& fonts,
                std::vector<SizedFont>& wordmark_fonts, spdlog::logger* logger) {
  BuildGlyphRanges(glyph_ranges);
  const float scale = std::max(1.0f, ui_scale);
  FontFiles files(atlas, scale, glyph_ranges);
  std::set<std::filesystem::path> warned;
  auto warn_no_font = [&](const std::filesystem::path& path) {
    if (logger && warned.insert(path).second) {
      logger->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, spdlog::level::warn,
                  "Launcher: no font at {}", path_to_utf8(path));
    }
  };
  // A theme font that exists but can't be read safely is named once, then treated as missing.
  auto theme_file_or = [&](const std::filesystem::path& theme_file,
                           const std::filesystem::path& fallback) {
    if (theme_file.empty() || !Exists(theme_file)) return fallback;
    if (files.IsFont(theme_file)) return theme_file;
    warn_no_font(theme_file);
    return fallback;
  };
  auto sized = [](ImFont* font, float size) { return font ? SizedFont{font, size} : SizedFont{}; };

  const std::filesystem::path body_file =
      theme_file_or(theme.body_font, launcher_dir / "fonts" / "default.ttf");
  const std::filesystem::path display_file = theme_file_or(theme.display_font, body_file);

  // The body font comes first: Dear ImGui draws with the atlas's first font, at the size it
  // was added with, wherever no font is pushed.
  ImFont* const body = files.Font(body_file, FixedFontSizes::body15);
  ImFont* const display = files.Font(display_file, FixedFontSizes::display25);
  fonts.body15 = sized(body, FixedFontSizes::body15);
  fonts.body13 = sized(body, FixedFontSizes::body13);
  fonts.display25 = sized(display, FixedFontSizes::display25);
  fonts.display18 = sized(display, FixedFontSizes::display18);
  fonts.display21 = sized(display, FixedFontSizes::display21);

  // Dear ImGui draws with the atlas' first font wherever no font is pushed, and takes the
  // fallback glyph from it, so that font holds every character the launcher shows, never
  // a wordmark's own font: without any body or display font it is Dear ImGui's own.
  if (atlas->Fonts.empty()) {
    ImFontConfig config;
    config.SizePixels = 13.0f;
    config.RasterizerDensity = scale;
    config.GlyphRanges = glyph_ranges.Data;
    if (ImFont* font = atlas->AddFontDefault(&config)) DrawAtFrameDensity(font);
  }

  // A layer's own file when it is a font, else the display or body file. Layers of one file
  // at one size bake one set of letters, counted once against the wordmark's share.
  std::vector<WordmarkBake> bakes;
  std::vector<size_t> bake_index;
  for (const WordmarkLayer& layer : theme.wordmark) {
    const std::filesystem::path& file = !layer.font_path.empty() && files.IsFont(layer.font_path)
                                            ? layer.font_path
                                        : layer.use_display_font ? display_file
                                                                 : body_file;
    auto same = std::find_if(bakes.begin(), bakes.end(), [&](const WordmarkBake& b) {
      return b.file == file && b.size == layer.size;
    });
    if (same == bakes.end()) same = bakes.insert(bakes.end(), {file, layer.size, {}, false});
    same->text += DrawnText(layer.text);
    bake_index.push_back(static_cast<size_t>(same - bakes.begin()));
  }
  double atlas_pixels = 0;
  for (WordmarkBake& b : bakes) {
    if (!DrawableSize(b.size) || !files.Font(b.file, b.size)) continue;
    CheckedFont* glyphs = files.Glyphs(b.file);
    if (!glyphs) continue;
    const double pixels =
        LetterAtlasPixels(*glyphs, b.text, static_cast<double>(b.size) * scale, kOversampleH);
    if (!(pixels <= kMaxWordmarkAtlasPixels - atlas_pixels)) continue;  // NaN too
    b.within_share = true;
    atlas_pixels += pixels;
  }
  // A layer with letters to draw that can't have its own font draws them in the body font,
  // at that font's size, rather than vanish; the log says why.
  const SizedFont stand_in = fonts.body15 ? fonts.body15
                             : atlas->Fonts.empty()
                                 ? SizedFont{}
                                 : SizedFont{atlas->Fonts[0], atlas->Fonts[0]->LegacySize};
  wordmark_fonts.clear();
  for (size_t i = 0; i < bake_index.size(); ++i) {
    const WordmarkBake& b = bakes[bake_index[i]];
    const WordmarkLayer& layer = theme.wordmark[i];
    if (b.within_share) {
      wordmark_fonts.push_back(SizedFont{files.Font(b.file, b.size), layer.size});
      continue;
    }
    if (DrawnText(layer.text).empty() || !files.IsFont(b.file)) {
      // A missing file is the body font's warning to give; the layer's font stays null.
      wordmark_fonts.push_back(SizedFont{});
      continue;
    }
    wordmark_fonts.push_back(stand_in);
    if (!logger) continue;
    if (DrawableSize(b.size)) {
      logger->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, spdlog::level::warn,
                  "Launcher: wordmark layer {} ({} px) goes past the wordmark fonts' share of "
                  "the atlas; it is drawn in the body font",
                  i + 1, layer.size);
    } else {
      logger->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, spdlog::level::warn,
                  "Launcher: wordmark layer {} can't have a font at {} px (at most {}); it "
                  "is drawn in the body font",
                  i + 1, layer.size, MaxFontSize());
    }
  }

  if (!fonts.body15) warn_no_font(body_file);
}

}  // namespace vyr::launcher
