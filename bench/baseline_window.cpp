// The bare program the launcher is measured against (bench/compare-launcher.sh): the same
// runtime the launcher runs on (SDL3 window, Vulkan presenter, the ImGui drawer and its main
// loop), the same two font files with the same glyph ranges, and nothing of the launcher. It
// draws one empty full-window Dear ImGui window, or with a widget count N that many rows of
// a label and a stock widget (checkbox, radio buttons, combo, slider, button in turn).
// Frames are drawn only on input and window events, as the runtime does for any dialog.
//
//   baseline_window FONTS_DIR [WIDGETS]
// FONTS_DIR holds default.ttf (drawn at 15 and 13 px) and display.ttf (25, 18 and 21 px);
// as in the launcher, each file is added once and Dear ImGui bakes each size on first use.
// Flags as for any program on the runtime, e.g. VYR_TRACE_PRESENTS=1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "stock_rows.h"
#include "vyr/core/cvar/flags.h"
#include "vyr/core/logging.h"
#include "vyr/ui/imgui_dialog.h"
#include "vyr/ui/imgui_drawer.h"
#include "vyr/ui/presenter.h"
#include "vyr/ui/sdl/sdl_windowed_app_context.h"
#include "vyr/ui/vulkan/vulkan_provider.h"
#include "vyr/ui/window.h"
#include "vyr/ui/windowed_app.h"

namespace {

using namespace vyr::ui;

// What the launcher window uses: logical size and Dear ImGui input order.
constexpr uint32_t kWidth = 1100;
constexpr uint32_t kHeight = 700;
constexpr int32_t kImGuiInputOrder = 64;

// The launcher's glyph set: Cyrillic with Basic Latin and Latin-1, plus a few symbols.
void BuildRanges(ImVector<ImWchar>& ranges, ImFontAtlas* atlas) {
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas->GetGlyphRangesCyrillic());
  builder.AddText("×°·…—–");
  builder.BuildRanges(&ranges);
}

// Added at its logical size, rasterised at the window's scale.
void AddFont(ImFontAtlas* atlas, const std::filesystem::path& file, float size, float scale,
             const ImVector<ImWchar>& ranges) {
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  config.RasterizerDensity = scale;
  if (!atlas->AddFontFromFileTTF(file.c_str(), size, &config, ranges.Data)) {
    std::fprintf(stderr, "baseline_window: can't load %s\n", file.c_str());
  }
}

class BaselineDialog final : public ImGuiDialog {
 public:
  BaselineDialog(ImGuiDrawer* drawer, int widgets) : ImGuiDialog(drawer), widgets_(widgets) {}

  void Draw() override {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin(
        "##baseline", nullptr,
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    bench::DrawStockRows(widgets_);
    ImGui::End();
  }

 private:
  int widgets_;
};

class BaselineApp final : public WindowedApp, public WindowListener {
 public:
  BaselineApp(WindowedAppContext& context, std::filesystem::path fonts, int widgets)
      : WindowedApp(context, "baseline_window"), fonts_(std::move(fonts)), widgets_(widgets) {}

  bool OnInitialize() override {
    window_ = Window::Create(app_context(), "Baseline Window");
    if (!window_) return false;
    window_->SetDesiredLogicalSize(kWidth, kHeight);
    window_->AddListener(this);
    if (!window_->Open()) return false;
    provider_ = vulkan::VulkanProvider::Create(false, true);
    if (!provider_) return false;
    presenter_ = provider_->MakePresenter(Presenter::FatalErrorHostGpuLossCallback);
    if (!presenter_) return false;
    imgui_drawer_ = std::make_unique<ImGuiDrawer>(
        window_.get(), kImGuiInputOrder,
        [this](ImFontAtlas* atlas) {
          const float scale = window_->UIScale();
          BuildRanges(ranges_, atlas);
          AddFont(atlas, fonts_ / "default.ttf", 15, scale, ranges_);
          AddFont(atlas, fonts_ / "display.ttf", 25, scale, ranges_);
        },
        nullptr);
    imgui_drawer_->SetPresenter(presenter_.get());
    window_->SetPresenter(presenter_.get());
    dialog_ = std::make_unique<BaselineDialog>(imgui_drawer_.get(), widgets_);
    return true;
  }

  void OnDestroy() override {
    dialog_.reset();
    if (imgui_drawer_) imgui_drawer_->SetPresenter(nullptr);
    imgui_drawer_.reset();
    if (window_) window_->SetPresenter(nullptr);
    presenter_.reset();
    provider_.reset();
    if (window_) window_->RemoveListener(this);
    window_.reset();
  }

  void OnClosed(UIEvent&) override { app_context().QuitFromUIThread(0); }

 private:
  std::filesystem::path fonts_;
  int widgets_;
  ImVector<ImWchar> ranges_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<GraphicsProvider> provider_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<ImGuiDrawer> imgui_drawer_;
  std::unique_ptr<BaselineDialog> dialog_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> positional = vyr::cvar::Init(argc, argv);
  vyr::cvar::ApplyEnvironment();
  vyr::InitLoggingEarly();
  if (positional.empty()) {
    std::fprintf(stderr, "usage: baseline_window FONTS_DIR [WIDGETS]\n");
    return 2;
  }
  const int widgets = positional.size() > 1 ? std::max(0, std::atoi(positional[1].c_str())) : 0;
  SDLWindowedAppContext context;
  if (!context.Initialize()) return 1;
  auto app = std::make_unique<BaselineApp>(context, positional[0], widgets);
  const int result = app->OnInitialize() ? context.RunMainMessageLoop() : 1;
  context.ExecutePendingFunctionsFromUIThread(false);
  app->OnDestroy();
  return result;
}
