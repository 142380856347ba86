#pragma once
// A Dear ImGui context without a window, with the launcher's fonts (DejaVu, at the
// launcher's sizes) and style: runs one launcher frame at a time, drawn into a full-size
// "##launcher" window as the application's frame is.
#include <filesystem>

#include <imgui.h>

#include "launcher/draw/fonts.h"
#include "launcher/draw/launcher_view.h"
#include "launcher/draw/style.h"
#include "launcher/draw/widgets.h"

namespace vyr::launcher {

// The application's operations, doing nothing: a frame here measures the drawing alone.
class NoActions : public LauncherActions {
 public:
  void RunButtonAction(const std::string&) override {}
  void Play(bool) override {}
  bool SaveSettings() override { return true; }
  void SetStatus(std::string, bool) override {}
};

class LauncherFrame {
 public:
  LauncherFrame(const ThemeColors& colors, ImVec2 display_size) : colors_(colors) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = display_size;
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(-1, -1);
    const std::filesystem::path fonts = "/usr/share/fonts/truetype/dejavu";
    BuildGlyphRanges(ranges_);
    fonts_.body15 = LoadFont(io.Fonts, fonts / "DejaVuSans.ttf", 15, 1, ranges_);
    fonts_.body13 = LoadFont(io.Fonts, fonts / "DejaVuSans.ttf", 13, 1, ranges_);
    fonts_.display25 = LoadFont(io.Fonts, fonts / "DejaVuSans-Bold.ttf", 25, 1, ranges_);
    fonts_.display18 = LoadFont(io.Fonts, fonts / "DejaVuSans-Bold.ttf", 18, 1, ranges_);
    fonts_.display21 = LoadFont(io.Fonts, fonts / "DejaVuSans-Bold.ttf", 21, 1, ranges_);
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ApplyStyle(ImGui::GetStyle(), colors_);
  }
  ~LauncherFrame() { ImGui::DestroyContext(context_); }
  LauncherFrame(const LauncherFrame&) = delete;
  LauncherFrame& operator=(const LauncherFrame&) = delete;

  const LauncherFonts& fonts() const { return fonts_; }

  template <typename Draw>
  void Run(Draw draw) {
    ImGui::SetCurrentContext(context_);
    ActiveTheme = &colors_;
    ActiveFonts = &fonts_;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("##launcher", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    if (fonts_.body15) ImGui::PushFont(fonts_.body15);
    draw();
    if (fonts_.body15) ImGui::PopFont();
    ImGui::End();
    ImGui::Render();
  }

 private:
  ImGuiContext* context_ = nullptr;
  GlyphRangeList ranges_;
  LauncherFonts fonts_;
  ThemeColors colors_;
};

}  // namespace vyr::launcher
