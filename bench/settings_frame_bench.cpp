// One settings frame of 200 rows, the kinds taking turns, drawn with the launcher's widgets and, for
// scale, with Dear ImGui's stock widgets. The launcher's frame should cost at most 1.5x the
// stock one. The display is tall enough that no row is clipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include <imgui.h>

#include "launcher/fonts.h"
#include "launcher/style.h"
#include "launcher/widgets.h"

namespace vyr::launcher {
namespace {

constexpr int kRowCount = 200;
constexpr int kKinds = 6;
constexpr float kRowHeight = 48;

struct Rows {
  std::vector<std::string> labels;
  std::vector<bool> toggles;
  std::vector<int> choices;
  std::vector<double> sliders;
  std::vector<std::string> slider_texts;
  std::vector<std::string> choice_labels = {"Low", "Medium", "High", "Ultra"};
  std::vector<std::string> select_labels = {"Windowed", "Fullscreen", "Borderless window"};

  Rows() {
    for (int i = 0; i < kRowCount; ++i) {
      labels.push_back("Setting number " + std::to_string(i));
      toggles.push_back(i % 2 == 0);
      choices.push_back(i % 4);
      sliders.push_back((i % 10) / 10.0);
      slider_texts.push_back(std::to_string(i % 10) + "0 %");
    }
  }
};

// A Dear ImGui context with the launcher's body and display fonts and style.
class Frame {
 public:
  Frame() {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1100, kRowHeight * kRowCount + 100);
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = ImVec2(-1, -1);
    const std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    BuildGlyphRanges(ranges_);
    fonts_.body15 = LoadFont(io.Fonts, font, 15, 1, ranges_);
    fonts_.body13 = LoadFont(io.Fonts, font, 13, 1, ranges_);
    fonts_.display21 = LoadFont(io.Fonts, font, 21, 1, ranges_);
    if (io.Fonts->Fonts.empty()) io.Fonts->AddFontDefault();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    colors_.panel = 0xFF2A2420;
    colors_.panel_hot = 0xFF3A322C;
    colors_.border = 0xFF4A4038;
    colors_.dim = 0xFF9A948E;
    colors_.accent_hi = 0xFFFFA870;
    colors_.accent_text = 0xFF101010;
    colors_.accent2 = 0xFFE0C070;
    ApplyStyle(ImGui::GetStyle(), colors_);
  }
  ~Frame() { ImGui::DestroyContext(context_); }

  template <typename DrawRows>
  void Run(DrawRows draw_rows) {
    ImGui::SetCurrentContext(context_);
    ActiveTheme = &colors_;
    ActiveFonts = &fonts_;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("##launcher", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    draw_rows();
    ImGui::End();
    ImGui::Render();
  }

 private:
  ImGuiContext* context_ = nullptr;
  GlyphRangeList ranges_;
  LauncherFonts fonts_;
  ThemeColors colors_;
};

// Each row's label, then its control (by kind) 300 to the right.
template <typename DrawControl>
void DrawRows(const Rows& rows, DrawControl draw_control) {
  for (int i = 0; i < static_cast<int>(rows.labels.size()); ++i) {
    ImGui::PushID(i);
    ImGui::SetCursorScreenPos(ImVec2(20, 20 + kRowHeight * static_cast<float>(i)));
    ImGui::TextUnformatted(rows.labels[i].c_str());
    ImGui::SameLine(320);
    draw_control(i, i % kKinds);
    ImGui::PopID();
  }
}

void LauncherRows(Rows& rows) {
  DrawRows(rows, [&rows](int i, int kind) {
    switch (kind) {
      case 0: {
        bool on = rows.toggles[i];
        ToggleSwitch("##value", on, false);
        break;
      }
      case 1:
        SegmentedChoice("##value", rows.choice_labels, {}, rows.choices[i], false);
        break;
      case 2:
        SelectBox("##value", rows.select_labels, rows.choices[i], false);
        break;
      case 3:
        Slider("##value", rows.sliders[i], 0, 1, 0.1, rows.slider_texts[i], false);
        break;
      case 4:
        StyledButton("Open the folder", ButtonStyle::Plain, false);
        break;
      case 5:
        KeyChip("##key", "Ctrl+F5", false);
        ImGui::SameLine();
        AddBindingButton("##add", false);
        break;
    }
  });
}

void StockRows(Rows& rows) {
  DrawRows(rows, [&rows](int i, int kind) {
    switch (kind) {
      case 0: {
        bool on = rows.toggles[i];
        ImGui::Checkbox("##value", &on);
        break;
      }
      case 1:
        for (int c = 0; c < static_cast<int>(rows.choice_labels.size()); ++c) {
          if (c > 0) ImGui::SameLine();
          ImGui::RadioButton(rows.choice_labels[c].c_str(), &rows.choices[i], c);
        }
        break;
      case 2:
        if (ImGui::BeginCombo("##value", rows.select_labels[rows.choices[i] % 3].c_str())) {
          ImGui::EndCombo();
        }
        break;
      case 3: {
        float value = static_cast<float>(rows.sliders[i]);
        ImGui::SetNextItemWidth(222);
        ImGui::SliderFloat("##value", &value, 0, 1, "%.2f");
        ImGui::SameLine();
        ImGui::TextUnformatted(rows.slider_texts[i].c_str());
        break;
      }
      case 4:
        ImGui::Button("Open the folder");
        break;
      case 5:
        ImGui::Button("Ctrl+F5  x");
        ImGui::SameLine();
        ImGui::Button("+ Add");
        break;
    }
  });
}

void BM_SettingsFrame(benchmark::State& state, void (*draw_rows)(Rows&)) {
  Frame frame;
  Rows rows;
  for (auto _ : state) {
    frame.Run([&] { draw_rows(rows); });
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
  state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
}
BENCHMARK_CAPTURE(BM_SettingsFrame, launcher_widgets, &LauncherRows)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SettingsFrame, stock_widgets, &StockRows)->Unit(benchmark::kMicrosecond);

// Both frames in turn within each iteration, so a busy machine slows both alike; the
// counters give the time per frame of each and their ratio.
void BM_SettingsFrameRatio(benchmark::State& state) {
  Frame launcher_frame;
  Frame stock_frame;
  Rows rows;
  using Clock = std::chrono::steady_clock;
  Clock::duration launcher{};
  Clock::duration stock{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    launcher_frame.Run([&] { LauncherRows(rows); });
    const Clock::time_point middle = Clock::now();
    stock_frame.Run([&] { StockRows(rows); });
    stock += Clock::now() - middle;
    launcher += middle - start;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["launcher_us"] =
      std::chrono::duration<double, std::micro>(launcher).count() / frames;
  state.counters["stock_us"] = std::chrono::duration<double, std::micro>(stock).count() / frames;
  state.counters["launcher_over_stock"] =
      std::chrono::duration<double>(launcher) / std::chrono::duration<double>(stock);
}
BENCHMARK(BM_SettingsFrameRatio)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vyr::launcher
