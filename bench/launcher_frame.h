#pragma once
// A Dear ImGui context without a window, with the launcher's fonts (DejaVu, at the
// launcher's sizes) and style: runs one launcher frame at a time, drawn into a full-size
// "##launcher" window as the application's frame is.
#include <cfloat>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <imgui.h>

#include "launcher/draw/fonts.h"
#include "launcher/draw/launcher_view.h"
#include "launcher/draw/main_layout.h"
#include "launcher/draw/style.h"
#include "launcher/draw/widgets.h"
#include "launcher/model/gamepad_buttons.h"
#include "launcher/model/key_binding_rows.h"
#include "launcher/model/launcher_config.h"
#include "launcher/model/launcher_state.h"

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
    io.AddMousePosEvent(-FLT_MAX, -FLT_MAX);  // no pointer over the window
    // As the Vulkan and D3D12 renderers do: a draw list may pass 65 536 vertices, and the
    // atlas bakes every font at the sizes used (the texture is not uploaded here).
    io.BackendFlags |=
        ImGuiBackendFlags_RendererHasVtxOffset | ImGuiBackendFlags_RendererHasTextures;
    const std::filesystem::path fonts = "/usr/share/fonts/truetype/dejavu";
    BuildGlyphRanges(ranges_);
    // One font per file, drawn at the launcher's sizes, as the application loads them.
    ImFont* body = LoadFont(io.Fonts, fonts / "DejaVuSans.ttf", 15, 1, ranges_);
    ImFont* display = LoadFont(io.Fonts, fonts / "DejaVuSans-Bold.ttf", 25, 1, ranges_);
    if (body) {
      fonts_.body15 = {body, 15};
      fonts_.body13 = {body, 13};
    }
    if (display) {
      fonts_.display25 = {display, 25};
      fonts_.display18 = {display, 18};
      fonts_.display21 = {display, 21};
    }
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    ApplyStyle(ImGui::GetStyle(), colors_);
  }
  ~LauncherFrame() { ImGui::DestroyContext(context_); }
  LauncherFrame(const LauncherFrame&) = delete;
  LauncherFrame& operator=(const LauncherFrame&) = delete;

  const LauncherFonts& fonts() const { return fonts_; }

  // A frame of the whole launcher window, drawn as the application draws it.
  void RunLauncher(LauncherState& state) {
    ImGui::SetCurrentContext(context_);
    NoActions actions;
    LauncherView view{state, actions, fonts_, {}, 0};
    ImGui::NewFrame();
    DrawLauncher(view);
    ImGui::Render();
  }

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
    if (fonts_.body15) ImGui::PushFont(fonts_.body15.font, fonts_.body15.size);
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

// The demo game's description and settings as the application loads them, on the page
// `page`, its program folder `exe_folder`.
inline LauncherState LoadDemoState(const std::filesystem::path& demo, const std::string& page,
                                   const std::filesystem::path& exe_folder) {
  LauncherState state;
  std::string error;
  if (!LoadLauncherConfig(demo / "launcher", state.Config, error)) {
    throw std::runtime_error(error);
  }
  AddGamepadBindingRows(
      GetGamepadButtons(), [](const std::string&) { return std::nullopt; }, state.Config.rows);
  state.LoadValues(demo / "settings");
  state.ExeFolder = state.GameRoot = exe_folder;
  state.GameExePath = exe_folder / "kestrel.exe";
  state.CurrentPage = page;
  return state;
}

// `count` two-letter names joined by commas, quoted: 800 000 of them make the 2.6 MB value
// that a mapping.toml of that size holds.
inline std::string ManyNames(size_t count) {
  std::string names;
  names.reserve(count * 3 + 2);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) names += ',';
    names += static_cast<char>('A' + i % 26);
    names += static_cast<char>('A' + i / 26 % 26);
  }
  return '"' + names + '"';
}

// Index of the first row with `key`.
inline size_t RowWithKey(const LauncherState& state, const std::string& key) {
  for (size_t i = 0; i < state.Config.rows.size(); ++i) {
    if (state.Config.rows[i].key == key) return i;
  }
  throw std::runtime_error("no row " + key);
}

// Frames of the base and of the other kind in turn within each iteration, so a busy machine
// slows both alike; the counters give the time per frame of each, as "<name>_us", and their
// ratio, as "<other>_over_<base>".
template <typename DrawBase, typename DrawOther>
void CompareFrames(benchmark::State& bench, const std::string& base_name, DrawBase draw_base,
                   const std::string& other_name, DrawOther draw_other) {
  using Clock = std::chrono::steady_clock;
  Clock::duration base_time{};
  Clock::duration other_time{};
  for (auto _ : bench) {
    const Clock::time_point start = Clock::now();
    draw_base();
    const Clock::time_point middle = Clock::now();
    draw_other();
    other_time += Clock::now() - middle;
    base_time += middle - start;
  }
  const double frames = static_cast<double>(bench.iterations());
  const auto micros = [frames](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / frames;
  };
  bench.counters[base_name + "_us"] = micros(base_time);
  bench.counters[other_name + "_us"] = micros(other_time);
  bench.counters[other_name + "_over_" + base_name] =
      std::chrono::duration<double>(other_time) / std::chrono::duration<double>(base_time);
}

// Whole launcher frames of the demo (`base`) and of a case (`other`), compared.
inline void CompareLauncherFrames(benchmark::State& bench, LauncherState& base,
                                  LauncherState& other) {
  LauncherFrame base_frame(base.Config.theme.colors, ImVec2(1100, 700));
  LauncherFrame other_frame(other.Config.theme.colors, ImVec2(1100, 700));
  CompareFrames(
      bench, "demo", [&] { base_frame.RunLauncher(base); }, "case",
      [&] { other_frame.RunLauncher(other); });
  bench.counters["case_vertices"] = ImGui::GetDrawData()->TotalVtxCount;
}

}  // namespace vyr::launcher
