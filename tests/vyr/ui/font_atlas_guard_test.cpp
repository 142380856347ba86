#include "vyr/ui/font_atlas_guard.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace vyr::ui {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Small enough for a few hundred large letters to fill it.
constexpr int kMaxSide = 512;
constexpr float kBigSize = 48;
constexpr float kTitleSize = 30;
constexpr const char* kTitle = "Kestrel";

// UTF-8 of every character from `first` on that the font has, `count` of them.
std::string CharactersOf(ImFont* font, ImWchar first, int count) {
  std::string text;
  for (unsigned c = first; count > 0 && c < 0xFFFF; ++c) {
    if (!font->IsGlyphInFont(static_cast<ImWchar>(c))) continue;
    char utf8[5] = {};
    ImTextCharToUtf8(utf8, c);
    text += utf8;
    --count;
  }
  return text;
}

// A Dear ImGui context whose atlas is at most kMaxSide pixels each way, behind a guard, and
// frames drawn into it with a renderer that takes every texture request as done.
class FontAtlasGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1600, 1200);
    io.DeltaTime = 1.0f / 60;
    io.Fonts->TexMaxWidth = kMaxSide;
    io.Fonts->TexMaxHeight = kMaxSide;
    font_ = io.Fonts->AddFontFromFileTTF(kDejaVu, 15);
    ASSERT_NE(font_, nullptr);
    guard_ = std::make_unique<FontAtlasGuard>(io.Fonts);
    guard_->Install();
    guard_->SetFullCallback([this](int w, int h) { full_calls_.emplace_back(w, h); });
  }
  void TearDown() override {
    ImGui::DestroyContext(context_);  // its font sources load through the guard to the end
    guard_.reset();
  }

  // One frame that draws each text at its size, in order; true when the guard wants another.
  bool Frame(const std::vector<std::pair<std::string, float>>& texts) {
    guard_->BeginFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("texts");
    for (const auto& [text, size] : texts) {
      ImGui::PushFont(font_, size);
      ImGui::TextUnformatted(text.c_str());
      ImGui::PopFont();
    }
    ImGui::End();
    ImGui::Render();
    for (ImTextureData* texture : ImGui::GetPlatformIO().Textures) {
      if (texture->Status == ImTextureStatus_WantCreate ||
          texture->Status == ImTextureStatus_WantUpdates) {
        texture->SetTexID(ImTextureID(texture->UniqueID + 1));
        texture->SetStatus(ImTextureStatus_OK);
      } else if (texture->Status == ImTextureStatus_WantDestroy) {
        texture->SetTexID(ImTextureID_Invalid);
        texture->SetStatus(ImTextureStatus_Destroyed);
      }
    }
    return guard_->EndFrame();
  }

  ImFontBaked* Baked(float size) { return font_->GetFontBaked(size); }

  // Whether every character of `text` is baked, as itself, in the size.
  bool AllBaked(const std::string& text, float size) {
    ImFontBaked* baked = Baked(size);
    for (const char* s = text.c_str(); *s;) {
      unsigned c = 0;
      s += ImTextCharFromUtf8(&c, s, nullptr);
      if (!baked->IsGlyphLoaded(static_cast<ImWchar>(c))) return false;
    }
    return true;
  }

  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
  std::unique_ptr<FontAtlasGuard> guard_;
  std::vector<std::pair<int, int>> full_calls_;
};

TEST_F(FontAtlasGuardTest, AFullAtlasDrawsTheFallbackGlyphAndSaysSoOnce) {
  // Far more large letters than the atlas holds: without the guard Dear ImGui stops on "Out
  // of texture memory", or drops letters and even the fallback glyph.
  const std::string many = CharactersOf(font_, 0x100, 1500);
  Frame({{many, kBigSize}});
  Frame({{many, kBigSize}});

  const ImTextureData* texture = ImGui::GetIO().Fonts->TexData;
  EXPECT_LE(texture->Width, kMaxSide);
  EXPECT_LE(texture->Height, kMaxSide);
  EXPECT_GT(guard_->refused_glyphs(), 0);
  ASSERT_EQ(full_calls_.size(), 1u);
  EXPECT_EQ(full_calls_[0], std::make_pair(kMaxSide, kMaxSide));
  // What had no room is drawn as the font's own fallback glyph, a visible one.
  ImFontBaked* baked = Baked(kBigSize);
  ASSERT_GE(baked->FallbackGlyphIndex, 0);
  const ImFontGlyph& fallback = baked->Glyphs[baked->FallbackGlyphIndex];
  EXPECT_EQ(fallback.Codepoint, font_->FallbackChar);
  EXPECT_NE(fallback.Codepoint, 0u);
  EXPECT_TRUE(fallback.Visible);
}

TEST_F(FontAtlasGuardTest, TextsDrawnAfterAFullFrameGetTheirLettersBack) {
  // Each frame draws a different block of letters, which fits beside the title; together
  // they overflow the atlas. The title, drawn after the block, keeps all its letters once
  // each frame's drawing has settled.
  for (int block = 0; block < 12; ++block) {
    const std::string letters = CharactersOf(font_, static_cast<ImWchar>(0x100 + 120 * block), 60);
    const std::vector<std::pair<std::string, float>> texts = {{letters, kBigSize},
                                                              {kTitle, kTitleSize}};
    for (int frame = 0; frame < 4 && Frame(texts); ++frame) {
    }
    EXPECT_TRUE(AllBaked(kTitle, kTitleSize)) << "block " << block;
    EXPECT_TRUE(AllBaked(letters, kBigSize)) << "block " << block;
  }
  EXPECT_GT(guard_->refused_glyphs(), 0);  // the blocks did fill the atlas
}

TEST_F(FontAtlasGuardTest, MeasuringATextBakesNoGlyph) {
  const std::string many = CharactersOf(font_, 0x100, 1500);
  guard_->BeginFrame();
  ImGui::NewFrame();
  const ImVec2 size = font_->CalcTextSizeA(kBigSize, FLT_MAX, 0, many.c_str());
  ImGui::EndFrame();
  EXPECT_GT(size.x, 1500 * kBigSize * 0.2f);
  EXPECT_FALSE(Baked(kBigSize)->IsGlyphLoaded(0x100));
  EXPECT_EQ(guard_->refused_glyphs(), 0);
}

// Far from its largest size the atlas needs no guarding: a size that draws a few words gets
// its index only as far as their letters, not up to the fallback U+FFFD (a few hundred kB of
// fresh memory for each size a window starts with).
TEST_F(FontAtlasGuardTest, AnAtlasFarFromFullBakesOnlyWhatIsDrawn) {
  ImGui::GetIO().Fonts->TexMaxWidth = 8192;
  ImGui::GetIO().Fonts->TexMaxHeight = 8192;
  for (const float size : {13.0f, 15.0f, 25.0f}) Frame({{"Graphics \u00d7 Sound", size}});
  for (const float size : {13.0f, 15.0f, 25.0f}) {
    ImFontBaked* baked = Baked(size);
    EXPECT_TRUE(AllBaked("Graphics \u00d7 Sound", size)) << size;
    EXPECT_EQ(baked->FallbackGlyphIndex, -1) << size;
    EXPECT_LE(baked->IndexLookup.Size, 0x100) << size;
  }
}

}  // namespace
}  // namespace vyr::ui
