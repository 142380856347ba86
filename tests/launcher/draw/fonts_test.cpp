#include "launcher/draw/fonts.h"

#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/details/os.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/ostream_sink.h>

#include "imgui_context.h"
#include "launcher/draw/wordmark.h"
#include "support/star_font.h"
#include "support/temp_folder.h"

namespace vyr::launcher {
namespace {

namespace fs = std::filesystem;

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool Covers(const GlyphRangeList& ranges, ImWchar c) {
  for (int i = 0; i + 1 < ranges.Size && ranges[i] != 0; i += 2) {
    if (ranges[i] <= c && c <= ranges[i + 1]) return true;
  }
  return false;
}

TEST(BuildGlyphRanges, CoversLatinCyrillicAndTheLauncherSigns) {
  GlyphRangeList ranges;
  BuildGlyphRanges(ranges);
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.back(), 0);
  for (ImWchar c : {u'A', u'z', u'é', u'Ж', u'я', u'×', u'°', u'·', u'…', u'—', u'–'}) {
    EXPECT_TRUE(Covers(ranges, c)) << std::hex << c;
  }
  EXPECT_FALSE(Covers(ranges, u'€'));
  const ImWchar* data = ranges.Data;
  BuildGlyphRanges(ranges);  // built once: the atlas keeps pointing into it
  EXPECT_EQ(ranges.Data, data);
}

// A launcher folder in a temporary directory, with a logger that writes into a string.
class SetupFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "fonts");
    logger_ = std::make_shared<spdlog::logger>(
        "fonts_test", std::make_shared<spdlog::sinks::ostream_sink_st>(log_));
    logger_->set_pattern("%v");
  }
  void InstallDefaultFont() { fs::copy_file(kDejaVu, dir_ / "fonts" / "default.ttf"); }

  void Setup(const Theme& theme, float scale = 1.0f) {
    SetupFonts(&atlas_, theme, dir_, scale, ranges_, fonts_, wordmark_, logger_.get());
  }

  static std::string Name(SizedFont f) { return f.font ? f.font->GetDebugName() : "null"; }
  // The font's glyph for `c` at its size, baked on demand; null when the font has none.
  static const ImFontGlyph* Glyph(SizedFont f, ImWchar c) {
    return f.font->GetFontBaked(f.size)->FindGlyphNoFallback(c);
  }

  testing::TempFolder dir_{"fonts_test"};
  std::ostringstream log_;
  std::shared_ptr<spdlog::logger> logger_;
  ImFontAtlas atlas_;
  GlyphRangeList ranges_;
  LauncherFonts fonts_;
  std::vector<SizedFont> wordmark_;
};

TEST_F(SetupFontsTest, DefaultFontServesBodyAndDisplay) {
  InstallDefaultFont();
  Setup(Theme{});
  const struct {
    SizedFont font;
    float size;
  } expected[] = {{fonts_.body15, 15},
                  {fonts_.body13, 13},
                  {fonts_.display25, 25},
                  {fonts_.display18, 18},
                  {fonts_.display21, 21}};
  for (const auto& e : expected) {
    ASSERT_TRUE(e.font);
    EXPECT_EQ(e.font.size, e.size);
    EXPECT_EQ(e.font.font, fonts_.body15.font);  // the file is added once
    EXPECT_EQ(Name(e.font), "default.ttf");
    EXPECT_NE(Glyph(e.font, u'…'), nullptr);
  }
  EXPECT_EQ(atlas_.Fonts.Size, 1);
  EXPECT_EQ(fonts_.body15.font->LegacySize, 15);  // what Dear ImGui draws unpushed text at
  EXPECT_TRUE(log_.str().empty());
}

// Every font is rasterised at the UI scale and lays out at its logical size.
TEST_F(SetupFontsTest, HighDpiRasterisesAtSizeTimesScale) {
  InstallDefaultFont();
  Setup(Theme{}, 1.5f);
  ASSERT_TRUE(fonts_.body15);
  EXPECT_EQ(fonts_.body15.size, 15);
  EXPECT_EQ(fonts_.body15.font->Sources[0]->RasterizerDensity, 1.5f);
  ImFontAtlas plain;
  GlyphRangeList ranges;
  const SizedFont unscaled{LoadFont(&plain, kDejaVu, 15, 1.0f, ranges), 15};
  ASSERT_TRUE(unscaled);
  EXPECT_EQ(unscaled.font->Sources[0]->RasterizerDensity, 1.0f);
  const ImFontGlyph scaled_w = *Glyph(fonts_.body15, 'W');
  const ImFontGlyph unscaled_w = *Glyph(unscaled, 'W');
  EXPECT_NEAR(scaled_w.AdvanceX, unscaled_w.AdvanceX, 0.01f);  // the same layout
  EXPECT_NEAR(scaled_w.X1 - scaled_w.X0, unscaled_w.X1 - unscaled_w.X0, 1.0f);
  // 1.5 times the atlas pixels (the glyph's texture coordinates as of its atlas's size).
  const float scaled_pixels = (scaled_w.U1 - scaled_w.U0) * atlas_.TexData->Width;
  const float unscaled_pixels = (unscaled_w.U1 - unscaled_w.U0) * plain.TexData->Width;
  EXPECT_NEAR(scaled_pixels, unscaled_pixels * 1.5f, 3.0f);
}

TEST_F(SetupFontsTest, MissingDisplayFontFallsBackToTheBodyFile) {
  Theme theme;
  theme.body_font = kDejaVuBold;
  theme.display_font = dir_ / "missing.ttf";
  Setup(theme);
  for (SizedFont font : {fonts_.body15, fonts_.display25, fonts_.display18, fonts_.display21}) {
    EXPECT_EQ(Name(font), "DejaVuSans-Bold.ttf");
  }
  EXPECT_EQ(atlas_.Fonts.Size, 1);
}

TEST_F(SetupFontsTest, ThemeFontsWinWhenTheyExist) {
  InstallDefaultFont();
  Theme theme;
  theme.body_font = kDejaVu;
  theme.display_font = kDejaVuBold;
  Setup(theme);
  EXPECT_EQ(Name(fonts_.body13), "DejaVuSans.ttf");
  EXPECT_EQ(Name(fonts_.display18), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(atlas_.Fonts.Size, 2);
}

TEST_F(SetupFontsTest, NoFontAnywhereWarnsWithTheDefaultPath) {
  Theme theme;
  theme.body_font = dir_ / "nope.ttf";
  WordmarkLayer own_file;
  own_file.font_path = kDejaVuBold;
  own_file.size = 40;
  theme.wordmark = {WordmarkLayer{}, own_file};
  Setup(theme);
  for (SizedFont font :
       {fonts_.body15, fonts_.body13, fonts_.display25, fonts_.display18, fonts_.display21}) {
    EXPECT_EQ(font, SizedFont{});
  }
  ASSERT_EQ(wordmark_.size(), 2u);
  EXPECT_EQ(wordmark_[0], SizedFont{});
  ASSERT_TRUE(wordmark_[1]);
  EXPECT_EQ(wordmark_[1].size, 40);
  EXPECT_EQ(log_.str(), "Launcher: no font at " + (dir_ / "fonts" / "default.ttf").string() +
                            spdlog::details::os::default_eol);
}

TEST_F(SetupFontsTest, BrokenFontFileIsMissingNotFatal) {
  std::ofstream(dir_ / "fonts" / "default.ttf") << "this is not a font";
  Theme theme;
  theme.display_font = kDejaVu;
  Setup(theme);
  EXPECT_FALSE(fonts_.body15);
  ASSERT_TRUE(fonts_.display25);
  EXPECT_NE(Glyph(fonts_.display25, u'A'), nullptr);  // the atlas still bakes
  EXPECT_NE(log_.str().find("Launcher: no font at"), std::string::npos);
}

// 00 01 00 00 and then random bytes: a font the atlas's reader would crash on.
void WriteBrokenFont(const fs::path& path) {
  std::mt19937 random(2);
  std::string bytes("\x00\x01\x00\x00", 4);
  while (bytes.size() < 50 * 1024) bytes += static_cast<char>(random());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A theme font that exists but can't be read safely is named in the log and replaced as a
// missing one is: the body by default.ttf, the display by the body file.
TEST_F(SetupFontsTest, UnreadableThemeFontsAreNamedAndReplaced) {
  InstallDefaultFont();
  Theme theme;
  theme.body_font = dir_ / "fonts" / "bad-body.ttf";
  theme.display_font = dir_ / "fonts" / "bad-display.ttf";
  WriteBrokenFont(theme.body_font);
  WriteBrokenFont(theme.display_font);
  WordmarkLayer own_file;  // its own broken file: the display font at its size
  own_file.font_path = theme.display_font;
  own_file.size = 40;
  theme.wordmark = {own_file};
  Setup(theme);
  for (SizedFont font : {fonts_.body15, fonts_.body13, fonts_.display25, fonts_.display18,
                         fonts_.display21, wordmark_[0]}) {
    EXPECT_EQ(Name(font), "default.ttf");
  }
  EXPECT_EQ(wordmark_[0].size, 40);
  const std::string eol = spdlog::details::os::default_eol;
  EXPECT_EQ(log_.str(), "Launcher: no font at " + theme.body_font.string() + eol +
                            "Launcher: no font at " + theme.display_font.string() + eol);
}

// A theme font whose glyphs all hold more points than the check allows could draw nothing,
// not even its fallback glyph: it counts as missing, with the same message.
TEST_F(SetupFontsTest, AThemeFontPastThePointBoundCountsAsMissing) {
  InstallDefaultFont();
  std::ifstream in(kDejaVu, std::ios::binary);
  std::vector<uint8_t> dejavu{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<uint8_t> heavy = testing::MakeStarFont(std::move(dejavu), 4097, 1, 1);
  Theme theme;
  theme.body_font = dir_ / "fonts" / "heavy.ttf";
  std::ofstream(theme.body_font, std::ios::binary)
      .write(reinterpret_cast<const char*>(heavy.data()),
             static_cast<std::streamsize>(heavy.size()));
  Setup(theme);
  EXPECT_EQ(Name(fonts_.body15), "default.ttf");
  EXPECT_EQ(log_.str(),
            "Launcher: no font at " + theme.body_font.string() + spdlog::details::os::default_eol);
}

// The font files of one window are bounded together: a body font grown to leave one byte
// too few for the display font's file makes that file count as missing, named in the log;
// one byte less and both are read.
TEST_F(SetupFontsTest, FontFilesPastTheBoundTogetherCountAsMissing) {
  const uintmax_t display_size = fs::file_size(kDejaVuBold);
  for (const bool past : {false, true}) {
    const fs::path body = dir_ / "fonts" / (past ? "past.ttf" : "within.ttf");
    fs::copy_file(kDejaVu, body);
    fs::resize_file(body, kMaxFontBytesTogether - display_size + (past ? 1 : 0));
    Theme theme;
    theme.body_font = body;
    theme.display_font = kDejaVuBold;
    log_.str("");
    atlas_.Clear();
    Setup(theme);
    EXPECT_EQ(Name(fonts_.body15), body.filename().string());
    EXPECT_EQ(Name(fonts_.display25), past ? body.filename().string() : "DejaVuSans-Bold.ttf");
    EXPECT_EQ(log_.str(), past ? "Launcher: no font at " + kDejaVuBold.string() +
                                     spdlog::details::os::default_eol
                               : "");
    fs::remove(body);
  }
}

TEST(LoadFont, RefusesFilesThatFailTheFontCheck) {
  testing::TempFolder dir("load_font_test");
  WriteBrokenFont(dir / "bad.ttf");
  GlyphRangeList ranges;
  ImFontAtlas atlas;
  EXPECT_EQ(LoadFont(&atlas, dir / "bad.ttf", 15, 1, ranges), nullptr);
  EXPECT_FALSE(ReadFontFile(dir / "bad.ttf"));
  EXPECT_TRUE(ReadFontFile(kDejaVu));
  ImFont* font = LoadFont(&atlas, kDejaVu, 15, 1, ranges);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(atlas.Fonts.Size, 1);
  EXPECT_NE(font->GetFontBaked(15)->FindGlyphNoFallback(u'A'), nullptr);
}

// Dear ImGui draws every text without a pushed font in the atlas's first font, and falls
// back to its '?' glyph: with no body or display font, that must not be a wordmark font
// holding only its title's letters.
TEST_F(SetupFontsTest, WithoutBodyFontTheDefaultFontHoldsEveryCharacter) {
  Theme theme;
  WordmarkLayer title;
  title.text = "KESTREL";
  title.font_path = kDejaVuBold;
  theme.wordmark = {title};
  SizedFont wordmark;
  testing::ImGuiContextForTest imgui(ImVec2(1100, 700), [&](ImFontAtlas* atlas) {
    SetupFonts(atlas, theme, dir_, 1.0f, ranges_, fonts_, wordmark_, logger_.get());
    wordmark = wordmark_.at(0);
  });
  ASSERT_TRUE(wordmark);
  imgui.BeginFrame();
  EXPECT_NE(ImGui::GetFont(), wordmark.font);
  ImFontBaked* drawn = ImGui::GetFontBaked();
  for (ImWchar c : {u'a', u'x', u'0', u'K', u'?', u'é'}) {
    EXPECT_NE(drawn->FindGlyphNoFallback(c), nullptr) << std::hex << c;
  }
  EXPECT_NE(Glyph(wordmark, u'K'), nullptr);
  imgui.EndFrame();
}

TEST_F(SetupFontsTest, WordmarkLayersGetOneEntryEach) {
  InstallDefaultFont();
  Theme theme;
  theme.display_font = kDejaVuBold;
  WordmarkLayer body_fallback;  // its own file is missing: the body file at its size
  body_fallback.font_path = dir_ / "missing.ttf";
  body_fallback.use_display_font = false;
  body_fallback.size = 40;
  WordmarkLayer display;
  display.size = 33;
  WordmarkLayer absurd;  // too large to rasterise: no font
  absurd.size = 5000;
  theme.wordmark = {body_fallback, display, absurd};
  Setup(theme);
  ASSERT_EQ(wordmark_.size(), 3u);
  EXPECT_EQ(wordmark_[0], (SizedFont{fonts_.body15.font, 40}));
  EXPECT_EQ(wordmark_[1], (SizedFont{fonts_.display25.font, 33}));
  EXPECT_EQ(Name(wordmark_[0]), "default.ttf");
  EXPECT_EQ(Name(wordmark_[1]), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(wordmark_[2], SizedFont{});

  // A second call (a new window) starts from an empty list and keeps the glyph ranges.
  const ImWchar* ranges = ranges_.Data;
  ImFontAtlas second;
  SetupFonts(&second, theme, dir_, 1.0f, ranges_, fonts_, wordmark_, logger_.get());
  EXPECT_EQ(wordmark_.size(), 3u);
  EXPECT_EQ(ranges_.Data, ranges);
}

// A wordmark font carries its layer's letters and a fallback glyph, even when the font has
// none of the letters (an atlas font without any glyph crashes Dear ImGui).
TEST_F(SetupFontsTest, WordmarkFontsCarryTheirTextAndAFallback) {
  InstallDefaultFont();
  Theme theme;
  WordmarkLayer title;
  title.text = "KESTREL Ж";
  WordmarkLayer unknown_letters;
  unknown_letters.text = "\xe4\xb8\x80";  // U+4E00, not in the font
  theme.wordmark = {title, unknown_letters};
  Setup(theme);
  ASSERT_EQ(wordmark_.size(), 2u);
  ASSERT_TRUE(wordmark_[0]);
  for (ImWchar c : {u'K', u'E', u'S', u'T', u'R', u'L', u'Ж', u'?'}) {
    EXPECT_NE(Glyph(wordmark_[0], c), nullptr) << std::hex << c;
  }
  ASSERT_TRUE(wordmark_[1]);
  EXPECT_EQ(Glyph(wordmark_[1], 0x4E00), nullptr);
  const ImFontGlyph* fallback = wordmark_[1].font->GetFontBaked(28)->FindGlyph(0x4E00);
  EXPECT_NE(fallback, nullptr);
  EXPECT_NE(Glyph(fonts_.body15, u'я'), nullptr);
}

// Sixteen layers in one file cost no font beyond that file's, whatever their sizes, also when
// a layer names the file as its own.
TEST_F(SetupFontsTest, LayersOfOneFileShareOneFont) {
  InstallDefaultFont();
  Theme theme;
  theme.display_font = kDejaVuBold;
  for (char letter = 'A'; letter < 'A' + 14; ++letter) {
    WordmarkLayer layer;
    layer.text = std::string(1, letter);
    theme.wordmark.push_back(layer);
  }
  WordmarkLayer other_size;
  other_size.text = "Z";
  other_size.size = 40;
  WordmarkLayer own_file;  // the same file named as the layer's own
  own_file.text = "Y";
  own_file.font_path = kDejaVuBold;
  theme.wordmark.push_back(other_size);
  theme.wordmark.push_back(own_file);
  Setup(theme);
  ASSERT_EQ(wordmark_.size(), 16u);
  EXPECT_EQ(atlas_.Fonts.Size, 2);  // default.ttf and the bold display file
  for (size_t i = 0; i < 16; ++i) {
    ASSERT_TRUE(wordmark_[i]) << i;
    EXPECT_EQ(wordmark_[i].font, fonts_.display25.font) << i;
    EXPECT_EQ(wordmark_[i].size, i == 14 ? 40 : 28) << i;
    const ImWchar letter = static_cast<unsigned char>(theme.wordmark[i].text[0]);
    EXPECT_NE(Glyph(wordmark_[i], letter), nullptr) << i;
  }
}

// Large titles in many sizes: the first sizes get their font until their glyphs would fill the
// wordmark's 1024 x 1024 share of the atlas, later large ones don't, a small one still does; all
// the letters bake into one texture no larger than Dear ImGui's largest.
TEST_F(SetupFontsTest, WordmarkFontsTogetherFitOneLargeTexture) {
  InstallDefaultFont();
  std::string letters;
  for (char32_t c = U'А'; c <= U'я'; ++c) {  // 64 Cyrillic letters, two bytes each
    letters += static_cast<char>(0xC0 | (c >> 6));
    letters += static_cast<char>(0x80 | (c & 0x3F));
  }
  Theme theme;
  for (int i = 0; i < 15; ++i) {
    WordmarkLayer layer;
    layer.text = letters;
    layer.size = 50 + static_cast<float>(i);
    theme.wordmark.push_back(layer);
  }
  WordmarkLayer small;
  small.text = letters;
  small.size = 20;
  theme.wordmark.push_back(small);
  Setup(theme);  // 66 glyphs at 50 px and more, oversampled: about 0.1 M pixels each
  ASSERT_EQ(wordmark_.size(), 16u);
  EXPECT_NE(wordmark_[2], fonts_.body15);
  EXPECT_EQ(wordmark_[2].size, 52);
  // Past the share a layer draws in the body font, which costs the atlas nothing more.
  EXPECT_NE(wordmark_[7], fonts_.body15);
  EXPECT_EQ(wordmark_[8], fonts_.body15);
  EXPECT_EQ(wordmark_[14], fonts_.body15);
  EXPECT_EQ(wordmark_[15].size, 20);

  // Every layer's letters baked at its size: each one packed into the atlas.
  for (size_t i = 0; i < wordmark_.size(); ++i) {
    ImFontBaked* baked = wordmark_[i].font->GetFontBaked(wordmark_[i].size);
    for (WordmarkChars c(theme.wordmark[i].text); c.Next();) {
      const ImFontGlyph* glyph = baked->FindGlyphNoFallback(static_cast<ImWchar>(c.code));
      ASSERT_NE(glyph, nullptr) << i;
      EXPECT_TRUE(glyph->Visible && glyph->PackId >= 0) << i;
    }
  }
  EXPECT_LE(atlas_.TexData->Width, 4096);
  EXPECT_LE(atlas_.TexData->Height, 8192);
}

// Glyph boxes far larger than an em, as the check lets them be: sixteen layers of such a font
// keep the wordmark's letters within its share of the atlas, counted from the real boxes;
// the layers past it draw in the body font and the log says so.
TEST_F(SetupFontsTest, WordmarkShareCountsTheGlyphsRealBoxes) {
  InstallDefaultFont();
  std::ifstream in(kDejaVu, std::ios::binary);
  std::vector<uint8_t> dejavu{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<uint8_t> large = testing::MakeStarFont(std::move(dejavu), 64, 4.8, 4.8);
  const fs::path large_file = dir_ / "fonts" / "large.ttf";
  std::ofstream(large_file, std::ios::binary)
      .write(reinterpret_cast<const char*>(large.data()),
             static_cast<std::streamsize>(large.size()));
  Theme theme;
  for (int i = 0; i < 16; ++i) {
    WordmarkLayer layer;
    layer.text = "KESTREL WINGS";
    layer.font_path = large_file;
    layer.size = 30 + static_cast<float>(i);
    theme.wordmark.push_back(layer);
  }
  Setup(theme);
  ASSERT_EQ(wordmark_.size(), 16u);
  EXPECT_NE(wordmark_[0], fonts_.body15);
  EXPECT_EQ(wordmark_[15], fonts_.body15);
  EXPECT_NE(log_.str().find("Launcher: wordmark layer 16 (45 px) goes past the wordmark fonts' "
                            "share of the atlas; it is drawn in the body font"),
            std::string::npos);

  double packed = 0;
  for (size_t i = 0; i < wordmark_.size(); ++i) {
    if (wordmark_[i] == fonts_.body15) continue;
    ImFontBaked* baked = wordmark_[i].font->GetFontBaked(wordmark_[i].size);
    for (const ImWchar c : std::u16string(u"KESTRL WING?")) {
      const ImFontGlyph* glyph = baked->FindGlyphNoFallback(c);
      ASSERT_NE(glyph, nullptr) << i;
      const ImTextureRect* r = ImFontAtlasPackGetRect(&atlas_, glyph->PackId);
      packed += static_cast<double>(r->w + 1) * (r->h + 1);
    }
  }
  EXPECT_LE(packed, 1024.0 * 1024.0);
}

// A layer whose font can't be had draws its letters in the body font, and the log says
// why: 200 different letters at 400 px alone go past the wordmark share; Dear ImGui's fonts
// stop at 512 px. A layer without text stays without a font.
TEST_F(SetupFontsTest, ALayerWithoutItsOwnFontDrawsInTheBodyFont) {
  InstallDefaultFont();
  std::string letters;
  for (char32_t c = U'Ѐ'; c < U'Ѐ' + 200; ++c) {  // Cyrillic, two bytes each
    letters += static_cast<char>(0xC0 | (c >> 6));
    letters += static_cast<char>(0x80 | (c & 0x3F));
  }
  WordmarkLayer past_share;
  past_share.text = letters;
  past_share.size = 400;
  WordmarkLayer too_large;
  too_large.text = "KESTREL";
  too_large.size = 600;
  WordmarkLayer no_text;
  no_text.size = 600;
  Theme theme;
  theme.wordmark = {past_share, too_large, no_text};
  testing::ImGuiContextForTest imgui(ImVec2(1100, 700), [&](ImFontAtlas* atlas) {
    SetupFonts(atlas, theme, dir_, 1.0f, ranges_, fonts_, wordmark_, logger_.get());
  });
  ASSERT_TRUE(fonts_.body15);
  ASSERT_EQ(wordmark_.size(), 3u);
  EXPECT_EQ(wordmark_[0], fonts_.body15);
  EXPECT_EQ(wordmark_[1], fonts_.body15);
  EXPECT_EQ(wordmark_[2], SizedFont{});
  const std::string eol = spdlog::details::os::default_eol;
  const std::string past_share_line =
      "Launcher: wordmark layer 1 (400 px) goes past the wordmark fonts' share of the atlas; it "
      "is drawn in the body font";
  const std::string too_large_line =
      "Launcher: wordmark layer 2 can't have a font at 600 px (at most 512); it is drawn in the "
      "body font";
  EXPECT_EQ(log_.str(), past_share_line + eol + too_large_line + eol);

  // It draws: a quad per letter of both layers, but for the first layer's letters past the
  // window's right edge.
  imgui.BeginFrame();
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  const int before = draw_list->VtxBuffer.Size;
  const float height =
      DrawWordmark(draw_list, ImVec2(22, 26), theme.wordmark, wordmark_, {}, IM_COL32_WHITE);
  EXPECT_GE(draw_list->VtxBuffer.Size, before + 4 * (60 + 7));
  EXPECT_GT(height, 2 * 15.0f);
  imgui.EndFrame();
}

// A layer draws at most its first kMaxWordmarkChars characters; its size of the font bakes
// no more.
TEST_F(SetupFontsTest, WordmarkFontsHoldOnlyTheDrawnLetters) {
  InstallDefaultFont();
  Theme theme;
  WordmarkLayer layer;
  layer.text = std::string(kMaxWordmarkChars, 'A') + "B";
  layer.size = 44;
  theme.wordmark = {layer};
  testing::ImGuiContextForTest imgui(ImVec2(1100, 700), [&](ImFontAtlas* atlas) {
    SetupFonts(atlas, theme, dir_, 1.0f, ranges_, fonts_, wordmark_, logger_.get());
  });
  ASSERT_TRUE(wordmark_[0]);
  imgui.BeginFrame();
  DrawWordmark(ImGui::GetWindowDrawList(), ImVec2(0, 0), theme.wordmark, wordmark_, {},
               IM_COL32_WHITE);
  ImFontBaked* baked = wordmark_[0].font->GetFontBaked(44);
  EXPECT_TRUE(baked->IsGlyphLoaded(u'A'));
  EXPECT_FALSE(baked->IsGlyphLoaded(u'B'));
  imgui.EndFrame();
}

}  // namespace
}  // namespace vyr::launcher
