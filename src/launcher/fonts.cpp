#include "launcher/fonts.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <system_error>

#include <spdlog/spdlog.h>

#include "launcher/wordmark.h"
#include "vyr/path.h"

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
// and its layers draw in the current font. Large titles in many sizes would otherwise make
// an atlas too big for memory or for the graphics driver.
constexpr double kMaxWordmarkAtlasPixels = 4096.0 * 4096.0;

bool Exists(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status);
}

// The file's bytes in memory that the atlas may own, or null. Dear ImGui 1.86 only finds a
// broken font when it builds the atlas, and then fails the whole atlas (or asserts), so the
// data is checked here the way the atlas will read it.
void* ReadFontFile(const std::filesystem::path& path, int& size) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(path, error);
  if (error || bytes == 0 || bytes > kMaxFontFileBytes) return nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  size = static_cast<int>(bytes);
  void* data = IM_ALLOC(bytes);
  const auto* font_data = static_cast<const unsigned char*>(data);
  stbtt_fontinfo info;
  const bool read = static_cast<bool>(in.read(static_cast<char*>(data), size));
  const int offset = read ? stbtt_GetFontOffsetForIndex(font_data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&info, font_data, offset)) {
    IM_FREE(data);
    return nullptr;
  }
  return data;
}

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

bool IsLoadableFont(const std::filesystem::path& path) {
  int size = 0;
  void* data = Exists(path) ? ReadFontFile(path, size) : nullptr;
  IM_FREE(data);
  return data != nullptr;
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

ImFont* LoadFont(ImFontAtlas* atlas, const std::filesystem::path& path, float size,
                 float ui_scale, const GlyphRangeList& ranges) {
  if (!Exists(path) || !std::isfinite(size) || size <= 0 || size > kMaxFontSize) return nullptr;
  int data_size = 0;
  void* data = ReadFontFile(path, data_size);
  if (!data) return nullptr;
  const float scale = std::max(1.0f, ui_scale);
  ImFontConfig config;
  config.OversampleH = kOversampleH;
  config.OversampleV = 1;
  const std::string name = path_to_utf8(path.filename());
  std::snprintf(config.Name, sizeof(config.Name), "%s, %.0fpx", name.c_str(), size);
  return atlas->AddFontFromMemoryTTF(data, data_size, size * scale, &config,
                                     ranges.empty() ? nullptr : ranges.Data);
}

void SetupFonts(ImFontAtlas* atlas, const Theme& theme, const std::filesystem::path& launcher_dir,
                float ui_scale, GlyphRangeList& glyph_ranges, LauncherFonts& fonts,
                std::vector<ImFont*>& wordmark_fonts, spdlog::logger* logger) {
  BuildGlyphRanges(glyph_ranges);
  const float scale = std::max(1.0f, ui_scale);
  auto load = [&](const std::filesystem::path& path, float size) {
    return LoadFont(atlas, path, size, scale, glyph_ranges);
  };

  const std::filesystem::path body_file =
      !theme.body_font.empty() && Exists(theme.body_font) ? theme.body_font
                                                          : launcher_dir / "fonts" / "default.ttf";
  const std::filesystem::path display_file =
      !theme.display_font.empty() && Exists(theme.display_font) ? theme.display_font : body_file;

  fonts.body15 = load(body_file, 15);
  fonts.body13 = load(body_file, 13);
  fonts.display25 = load(display_file, 25);
  fonts.display18 = load(display_file, 18);
  fonts.display21 = load(display_file, 21);

  // A layer's own file when it is a font, else the display or body file.
  std::vector<SharedWordmarkFont> shared;
  std::vector<size_t> shared_index;
  for (const WordmarkLayer& layer : theme.wordmark) {
    const std::filesystem::path& file =
        !layer.font_path.empty() && IsLoadableFont(layer.font_path) ? layer.font_path
        : layer.use_display_font                                    ? display_file
                                                                    : body_file;
    auto same = std::find_if(shared.begin(), shared.end(), [&](const SharedWordmarkFont& s) {
      return s.file == file && s.size == layer.size;
    });
    if (same == shared.end()) same = shared.insert(shared.end(), {file, layer.size});
    same->text += DrawnText(layer.text);
    shared_index.push_back(static_cast<size_t>(same - shared.begin()));
  }
  double atlas_pixels = 0;
  for (SharedWordmarkFont& s : shared) {
    const GlyphRangeList& text_ranges = TextGlyphRanges(s.text);
    const double em = static_cast<double>(s.size) * scale;
    const double pixels = GlyphCount(text_ranges) * em * em * kOversampleH;
    if (!(pixels <= kMaxWordmarkAtlasPixels - atlas_pixels)) continue;  // NaN too
    s.font = LoadFont(atlas, s.file, s.size, scale, text_ranges);
    if (s.font) atlas_pixels += pixels;
  }
  wordmark_fonts.clear();
  for (size_t index : shared_index) wordmark_fonts.push_back(shared[index].font);

  if (!fonts.body15 && logger) {
    logger->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, spdlog::level::warn,
                "Launcher: no font at {}", path_to_utf8(body_file));
  }
}

}  // namespace vyr::launcher
