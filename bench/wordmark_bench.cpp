// The title wordmark like the demo game's (a textured, outlined, shadowed, slanted title
// with a gradient; a turned badge on a plate; a tracked, stretched subtitle): making one
// layer's texture image (once per window, at scale 1 and 2) and drawing all layers (every
// frame the launcher repaints). Drawing should allocate nothing beyond the draw list's own
// buffers, which keep their capacity from frame to frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include <imgui.h>

#include "launcher/draw/fonts.h"
#include "launcher/draw/wordmark.h"
#include "launcher/draw/wordmark_raster.h"

namespace vyr::launcher {
namespace {

const std::filesystem::path kFonts = "/usr/share/fonts/truetype/dejavu";

std::vector<WordmarkLayer> DemoLayers() {
  WordmarkLayer title;
  title.text = "KESTREL";
  title.size = 32;
  title.tracking = 0.04f;
  title.shear = -8;
  title.color = IM_COL32(242, 237, 228, 255);
  title.gradient = {IM_COL32(255, 226, 184, 255), IM_COL32(232, 132, 63, 255)};
  title.outline_color = IM_COL32(26, 15, 8, 255);
  title.outline_width = 1.5f;
  title.shadow_color = IM_COL32(0, 0, 0, 153);
  title.shadow_x = 2;
  title.shadow_y = 3;
  title.texture_kind = "concrete";
  title.texture_color = IM_COL32(59, 42, 30, 255);
  title.texture_amount = 0.55f;
  title.texture_scale = 6;

  WordmarkLayer badge;
  badge.text = "II";
  badge.size = 26;
  badge.same_line = true;
  badge.indent = 6;
  badge.rotate = -6;
  badge.color = IM_COL32(20, 22, 27, 255);
  badge.plate_color = IM_COL32(232, 132, 63, 255);
  badge.plate_pad_x = 8;
  badge.plate_pad_y = 2;
  badge.texture_kind = "distress";
  badge.texture_color = IM_COL32(20, 22, 27, 255);
  badge.texture_amount = 0.8f;
  badge.texture_scale = 4;

  WordmarkLayer subtitle;
  subtitle.text = "RISING";
  subtitle.size = 15;
  subtitle.tracking = 0.45f;
  subtitle.scale_x = 1.1f;
  subtitle.color = IM_COL32(185, 178, 166, 255);
  return {title, badge, subtitle};
}

// An ImGui context whose atlas holds the layers' fonts rasterised at `scale`, each at its
// layer's size; as with the runtime's drawer, the atlas bakes new sizes on demand.
class WordmarkFonts {
 public:
  explicit WordmarkFonts(const std::vector<WordmarkLayer>& layers, float scale) {
    context_ = ImGui::CreateContext();
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    BuildGlyphRanges(ranges_);
    const char* files[] = {"DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSans.ttf"};
    for (size_t i = 0; i < layers.size(); ++i) {
      fonts.push_back(SizedFont{
          LoadFont(atlas, kFonts / files[i % 3], layers[i].size, scale, ranges_), layers[i].size});
    }
  }
  ~WordmarkFonts() { ImGui::DestroyContext(context_); }

  std::vector<SizedFont> fonts;

 private:
  ImGuiContext* context_;
  GlyphRangeList ranges_;
};

void BM_RasterizeTitleLayer(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0));
  const std::vector<WordmarkLayer> layers = DemoLayers();
  WordmarkFonts fonts(layers, scale);
  for (auto _ : state) {
    int width = 0;
    int height = 0;
    float pad = 0;
    benchmark::DoNotOptimize(
        RasterizeWordmarkLayer(fonts.fonts[0], layers[0], scale, width, height, pad));
  }
}
BENCHMARK(BM_RasterizeTitleLayer)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_DrawWordmark(benchmark::State& state) {
  const std::vector<WordmarkLayer> layers = DemoLayers();
  WordmarkFonts fonts(layers, 1);
  const std::vector<WordmarkImage> images(layers.size());
  ImDrawList draw_list(ImGui::GetDrawListSharedData());
  for (auto _ : state) {
    draw_list._ResetForNewFrame();
    draw_list.PushClipRect(ImVec2(0, 0), ImVec2(1100, 700));
    draw_list.PushTexture(ImGui::GetIO().Fonts->TexRef);
    benchmark::DoNotOptimize(
        DrawWordmark(&draw_list, ImVec2(22, 26), layers, fonts.fonts, images, IM_COL32_WHITE));
  }
  state.counters["vertices"] = draw_list.VtxBuffer.Size;
}
BENCHMARK(BM_DrawWordmark)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vyr::launcher
