#include "launcher/draw/fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include <spdlog/spdlog.h>

#include "launcher/draw/font_file_check.h"
#include "launcher/draw/wordmark.h"
#include "vyr/core/path.h"
#include "vyr/core/read_file.h"

namespace vyr::launcher {
namespace {

// Larger than any font the launcher ships; a bigger file is not a font we want to parse.
constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;
// A wordmark layer's size comes from the description; past this the atlas grows huge.
constexpr float kMaxFontSize = 256;
// Horizontal oversampling of every font: sharper small text for twice the atlas width.
constexpr int kOversampleH = 2;
// The wordmark fonts together may fill this much of the atlas (a 4096 x 4096 texture),
// counting one oversampled em square per glyph; a font that would go past it is not loaded
// and its layers draw in the body font. Large titles in many sizes would otherwise make
// an atlas too big for memory or for the graphics driver.
constexpr double kMaxWordmarkAtlasPixels = 4096.0 * 4096.0;

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status);
}

// Adds bytes that passed the font check; the atlas gets its own copy to own and free.
ImFont* AddCheckedFont(ImFontAtlas* atlas, std::string_view bytes, const std::string& name,
                       float size, float ui_scale, const GlyphRangeList& ranges) {
  if (!std::isfinite(size) || size <= 0 || size > kMaxFontSize) return nullptr;
  const float scale = std::max(1.0f, ui_scale);
  ImFontConfig config;
  config.OversampleH = kOversampleH;
  config.OversampleV = 1;
  config.FontDataOwnedByAtlas = true;
  std::snprintf(config.Name, sizeof(config.Name), "%s, %.0fpx", name.c_str(), size);
  void* data = IM_ALLOC(bytes.size());
  std::memcpy(data, bytes.data(), bytes.size());
  return atlas->AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()), size * scale, &config,
                                     ranges.empty() ? nullptr : ranges.Data);
}

// Every font file SetupFonts uses, each read and checked once.
class FontFiles {
 public:
  // The file's bytes, null when it is no font the atlas can read safely.
  const std::string* Get(const std::filesystem::path& path) {
    auto [it, added] = files_.try_emplace(path);
    if (added) it->second = ReadFontFile(path);
    return it->second ? &*it->second : nullptr;
  }

 private:
  std::map<std::filesystem::path, std::optional<std::string>> files_;
};

// A wordmark font only ever draws its layer's text. Given the whole glyph set at wordmark
// sizes, the atlas took more than twice as long to build and start-up grew by half.
// ' ' and '?' are added so that the font always has a fallback glyph. The ranges live as
// long as the process: every atlas built with them points into them.
const GlyphRangeList& TextGlyphRanges(const std::string& text) {
  static std::map<std::string, GlyphRangeList, std::less<>> by_text;
  auto [it, added] = by_text.try_emplace(text);
  if (added) {
    ImFontGlyphRangesBuilder builder;
    builder.AddText(text.data(), text.data() + text.size());
    builder.AddText(" ?");
    builder.BuildRanges(&it->second);
  }
  return it->second;
}

// The part of a layer's text that the wordmark draws.
std::string_view DrawnText(const std::string& text) {
  const char* end = text.data();
  for (WordmarkChars c(text); c.Next();) end = c.end;
  return std::string_view(text.data(), static_cast<size_t>(end - text.data()));
}

int GlyphCount(const GlyphRangeList& ranges) {
  int count = 0;
  for (int i = 0; i + 1 < ranges.Size && ranges[i] != 0; i += 2) {
    count += ranges[i + 1] - ranges[i] + 1;
  }
  return count;
}

// Layers that use the same file at the same size share one font that holds the letters of
// all of them, so a title costs one font per file and size rather than one per layer.
struct SharedWordmarkFont {
  std::filesystem::path file;
  float size = 0;
  std::string text;
  ImFont* font = nullptr;
  bool past_share = false;  // not loaded: its glyphs would go past the wordmark share
};

}  // namespace

float UIScaleFromDpi(unsigned current_dpi, unsigned reference_dpi) {
  if (reference_dpi == 0) return 1.0f;
  const unsigned dpi = current_dpi != 0 ? current_dpi : reference_dpi;
  return std::max(1.0f, static_cast<float>(dpi) / static_cast<float>(reference_dpi));
}

void BuildGlyphRanges(GlyphRangeList& ranges) {
  if (!ranges.empty()) return;
  ImFontAtlas atlas;
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas.GetGlyphRangesCyrillic());
  builder.AddText("×°·…—–");
  builder.BuildRanges(&ranges);
}

std::optional<std::string> ReadFontFile(const std::filesystem::path& path) {
  if (!Exists(path)) return std::nullopt;
  std::optional<std::string> bytes =
      vyr::filesystem::ReadWholeFile(path, nullptr, kMaxFontFileBytes);
  if (!bytes || CheckFontFile(Bytes(*bytes)) != FontFileFault::kNone) {
    return std::nullopt;
  }
  return bytes;
}

ImFont* AddFontFromBytes(ImFontAtlas* atlas, std::string_view bytes, const std::string& name,
                         float size, float ui_scale, const GlyphRangeList& ranges) {
  if (CheckFontFile(Bytes(bytes)) != FontFileFault::kNone) return nullptr;
  return AddCheckedFont(atlas, bytes, name, size, ui_scale, ranges);
}

ImFont* LoadFont(ImFontAtlas* atlas, const std::filesystem::path& path, float size, float ui_scale,
                 const GlyphRangeList& ranges) {
  const std::optional<std::string> bytes = ReadFontFile(path);
  if (!bytes) return nullptr;
  return AddCheckedFont(atlas, *bytes, path_to_utf8(path.filename()), size, ui_scale, ranges);
}

void SetupFonts(ImFontAtlas* atlas, const Theme& theme, const std::filesystem::path& launcher_dir,
                float ui_scale, GlyphRangeList& glyph_ranges, LauncherFonts& fonts,
                std::vector<ImFont*>& wordmark_fonts, spdlog::logger* logger) {
  BuildGlyphRanges(glyph_ranges);
  const float scale = std::max(1.0f, ui_scale);
  FontFiles files;
  auto load = [&](const std::filesystem::path& path, float size,
                  const GlyphRangeList& ranges) -> ImFont* {
    const std::string* bytes = files.Get(path);
    if (!bytes) return nullptr;
    return AddCheckedFont(atlas, *bytes, path_to_utf8(path.filename()), size, scale, ranges);
  };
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
    if (files.Get(theme_file)) return theme_file;
    warn_no_font(theme_file);
    return fallback;
  };

  const std::filesystem::path body_file =
      theme_file_or(theme.body_font, launcher_dir / "fonts" / "default.ttf");
  const std::filesystem::path display_file = theme_file_or(theme.display_font, body_file);

  fonts.body15 = load(body_file, FixedFontSizes::body15, glyph_ranges);
  fonts.body13 = load(body_file, FixedFontSizes::body13, glyph_ranges);
  fonts.display25 = load(display_file, FixedFontSizes::display25, glyph_ranges);
  fonts.display18 = load(display_file, FixedFontSizes::display18, glyph_ranges);
  fonts.display21 = load(display_file, FixedFontSizes::display21, glyph_ranges);

  // Dear ImGui draws with the atlas' first font wherever no font is pushed, and takes the
  // fallback glyph from it, so that font holds every character the launcher shows, never
  // only a wordmark's letters: without any body or display font it is Dear ImGui's own.
  if (atlas->Fonts.empty()) {
    ImFontConfig config;
    config.SizePixels = 13.0f * scale;
    config.GlyphRanges = glyph_ranges.Data;
    atlas->AddFontDefault(&config);
  }

  // A layer's own file when it is a font, else the display or body file.
  std::vector<SharedWordmarkFont> shared;
  std::vector<size_t> shared_index;
  for (const WordmarkLayer& layer : theme.wordmark) {
    const std::filesystem::path& file = !layer.font_path.empty() && files.Get(layer.font_path)
                                            ? layer.font_path
                                        : layer.use_display_font ? display_file
                                                                 : body_file;
    auto same = std::find_if(shared.begin(), shared.end(), [&](const SharedWordmarkFont& s) {
      return s.file == file && s.size == layer.size;
    });
    if (same == shared.end()) same = shared.insert(shared.end(), {file, layer.size, {}, nullptr});
    same->text += DrawnText(layer.text);
    shared_index.push_back(static_cast<size_t>(same - shared.begin()));
  }
  double atlas_pixels = 0;
  for (SharedWordmarkFont& s : shared) {
    const GlyphRangeList& text_ranges = TextGlyphRanges(s.text);
    const double em = static_cast<double>(s.size) * scale;
    const double pixels = GlyphCount(text_ranges) * em * em * kOversampleH;
    if (!(pixels <= kMaxWordmarkAtlasPixels - atlas_pixels)) {  // NaN too
      s.past_share = true;
      continue;
    }
    s.font = load(s.file, s.size, text_ranges);
    if (s.font) atlas_pixels += pixels;
  }
  // A layer with letters to draw that got no font of its own draws them in the body font,
  // at that font's size, rather than vanish; the log says why.
  ImFont* const stand_in = fonts.body15 ? fonts.body15 : atlas->Fonts[0];
  wordmark_fonts.clear();
  for (size_t i = 0; i < shared_index.size(); ++i) {
    const SharedWordmarkFont& s = shared[shared_index[i]];
    const WordmarkLayer& layer = theme.wordmark[i];
    if (s.font || DrawnText(layer.text).empty() || !files.Get(s.file)) {
      // A missing file is the body font's warning to give; the layer's font stays null.
      wordmark_fonts.push_back(s.font);
      continue;
    }
    wordmark_fonts.push_back(stand_in);
    if (!logger) continue;
    if (s.past_share) {
      logger->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, spdlog::level::warn,
                  "Launcher: wordmark layer {} ({} px) goes past the wordmark fonts' share of "
                  "the atlas; it is drawn in the body font",
                  i + 1, layer.size);
    } else {
      logger->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, spdlog::level::warn,
                  "Launcher: wordmark layer {} can't have a font at {} px (at most {}); it "
                  "is drawn in the body font",
                  i + 1, layer.size, kMaxFontSize);
    }
  }

  if (!fonts.body15) warn_no_font(body_file);
}

}  // namespace vyr::launcher
