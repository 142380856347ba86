#pragma once
// A Dear ImGui context whose atlas holds a real font loaded the way the application loads
// its fonts: added once, rasterised at the UI scale, drawn at any size in logical pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "imgui_context.h"
#include "launcher/draw/fonts.h"
#include "launcher/model/theme.h"

namespace vyr::testing {

inline const std::filesystem::path kBoldFont =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class WordmarkFontsTest : public ::testing::Test {
 protected:
  // Replaces the atlas's fonts by the bold font rasterised at `scale`; returns it at each of
  // `sizes`, in order.
  std::vector<launcher::SizedFont> LoadFonts(std::vector<float> sizes, float scale = 1) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    atlas->Clear();
    launcher::BuildGlyphRanges(ranges_);
    ImFont* font =
        launcher::LoadFont(atlas, kBoldFont, sizes.empty() ? 13 : sizes[0], scale, ranges_);
    EXPECT_NE(font, nullptr);
    std::vector<launcher::SizedFont> fonts;
    for (float size : sizes) fonts.push_back(launcher::SizedFont{font, size});
    return fonts;
  }
  launcher::SizedFont LoadFont1(float size, float scale = 1) { return LoadFonts({size}, scale)[0]; }

  static launcher::WordmarkLayer Layer(std::string text) {
    launcher::WordmarkLayer layer;
    layer.text = std::move(text);
    return layer;
  }

  ImGuiContextForTest imgui_;
  launcher::GlyphRangeList ranges_;
};

}  // namespace vyr::testing
