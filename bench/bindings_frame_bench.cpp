// One frame of the key-bindings page on the demo game's rows and settings, beside the same
// frame with one gamepad binding holding a 16 KB value (8000 input names, all shown in the
// A button's callout and fitted to its box). The long value should cost about what the
// demo's page costs. The page shows the PC actions' panel, as when a key-binding row
// opens it; the long value's own panel, with a chip per name, is measured apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <imgui.h>

#include "launcher/draw/bindings_page.h"
#include "launcher/model/binding_value.h"
#include "launcher/model/gamepad_buttons.h"
#include "launcher/model/key_binding_rows.h"
#include "launcher/model/launcher_config.h"
#include "launcher/model/launcher_state.h"
#include "launcher_frame.h"

namespace vyr::launcher {
namespace {

const std::filesystem::path kDemo = DEMO_DIR;
const ImVec2 kPageOrigin(224, 0);
const ImVec2 kPageSize(876, 632);  // a 1100 x 700 window's bindings page

// The demo's description and settings as the application loads them.
struct BindingsState {
  LauncherState state;
  NoActions actions;

  explicit BindingsState(std::string shown_section)
      : state(LoadDemoState(kDemo, "Controls", std::filesystem::temp_directory_path())) {
    state.BindingsOpen = true;
    state.BindingsSection = std::move(shown_section);
  }

  // Binds `count` one-letter names to the gamepad's A button.
  void BindManyToA(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.emplace_back(1, static_cast<char>('A' + i % 26));
    for (size_t i = 0; i < state.Config.rows.size(); ++i) {
      if (state.Config.rows[i].key == "keybind_a")
        state.Values[i].SetCurrent(JoinBindingValue(names));
    }
  }

  void Draw(const LauncherFonts& fonts) {
    LauncherView view{state, actions, fonts, {}, 0};
    DrawBindingsPage(view, kPageOrigin, kPageSize);
  }
};

constexpr int kLongValueNames = 8000;  // 16 KB with their commas

void RunFrames(benchmark::State& state, BindingsState& page) {
  LauncherFrame frame(page.state.Config.theme.colors, ImVec2(1100, 700));
  for (auto _ : state) {
    frame.Run([&] { page.Draw(frame.fonts()); });
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
  state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
}

void BM_BindingsFrameDemo(benchmark::State& state) {
  BindingsState page("pc");
  RunFrames(state, page);
}
BENCHMARK(BM_BindingsFrameDemo)->Unit(benchmark::kMicrosecond);

void BM_BindingsFrameLongValue(benchmark::State& state) {
  BindingsState page("pc");
  page.BindManyToA(kLongValueNames);
  RunFrames(state, page);
}
BENCHMARK(BM_BindingsFrameLongValue)->Unit(benchmark::kMicrosecond);

// The A button's panel: one chip per name of the long value.
void BM_BindingsFrameLongValueOwnPanel(benchmark::State& state) {
  BindingsState page("a");
  page.BindManyToA(kLongValueNames);
  RunFrames(state, page);
}
BENCHMARK(BM_BindingsFrameLongValueOwnPanel)->Unit(benchmark::kMicrosecond);

// Both frames in turn (CompareFrames): the time per frame of each and their ratio.
void BM_BindingsFrameRatio(benchmark::State& state) {
  BindingsState demo_page("pc");
  BindingsState long_page("pc");
  long_page.BindManyToA(kLongValueNames);
  LauncherFrame demo_frame(demo_page.state.Config.theme.colors, ImVec2(1100, 700));
  LauncherFrame long_frame(long_page.state.Config.theme.colors, ImVec2(1100, 700));
  CompareFrames(
      state, "demo", [&] { demo_frame.Run([&] { demo_page.Draw(demo_frame.fonts()); }); },
      "long_value", [&] { long_frame.Run([&] { long_page.Draw(long_frame.fonts()); }); });
}
BENCHMARK(BM_BindingsFrameRatio)->Unit(benchmark::kMicrosecond);

// Whole launcher frames of the key-bindings page on the A button's panel: the demo's, and
// the same with the A button bound to 800 000 two-letter names (saved so), the 2.6 MB value
// of a mapping.toml that size. The long value's frame should cost at most 2x the demo's.
void BM_BindingsFrameBigMapping(benchmark::State& bench) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  LauncherState demo = LoadDemoState(kDemo, "Controls", folder);
  LauncherState other = LoadDemoState(kDemo, "Controls", folder);
  for (LauncherState* state : {&demo, &other}) {
    state->BindingsOpen = true;
    state->BindingsSection.assign(1, 'a');  // not = "a": GCC 12 warns falsely of an overlap
  }
  SettingValue& value = other.Values[RowWithKey(other, "keybind_a")];
  const std::string names = ManyNames(800'000);
  value = SettingValue(names, names);
  CompareLauncherFrames(bench, demo, other);
}
BENCHMARK(BM_BindingsFrameBigMapping)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vyr::launcher
