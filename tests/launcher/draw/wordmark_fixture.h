#pragma once
// A Dear ImGui context whose atlas holds real fonts loaded the way the application and the
// runtime's ImGui drawer load them: rasterised at size x UI scale, laid out at the size.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "imgui_context.h"
#include "launcher/draw/fonts.h"
#include "launcher/model/theme.h"
#include "vyr/ui/imgui_drawer.h"

namespace vyr::testing {

inline const std::filesystem::path kBoldFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class WordmarkFontsTest : public ::testing::Test {
 protected:
  // Replaces the atlas's fonts by `sizes` of the bold font at `scale`; returns them in order.
  std::vector<ImFont*> LoadFonts(std::vector<float> sizes, float scale = 1) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    launcher::BuildGlyphRanges(ranges_);
    std::vector<ImFont*> fonts;
    for (float size : sizes)
      fonts.push_back(launcher::LoadFont(atlas, kBoldFont, size, scale, ranges_));
    EXPECT_TRUE(atlas->Build());
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (scale != 1) ui::ScaleFontMetrics(atlas, scale);
    return fonts;
  }
  ImFont* LoadFont1(float size, float scale = 1) { return LoadFonts({size}, scale)[0]; }

  static launcher::WordmarkLayer Layer(std::string text) {
    launcher::WordmarkLayer layer;
    layer.text = std::move(text);
    return layer;
  }

  ImGuiContextForTest imgui_;
  launcher::GlyphRangeList ranges_;
};

}  // namespace vyr::testing
