// One settings frame of 200 rows, the row kinds taking turns: the launcher's settings page
// (its widgets and the per-row work it does) beside the same rows drawn with Dear ImGui's
// stock widgets. The launcher's frame should cost at most 1.5x the stock one. The page is
// tall enough that no row is clipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <imgui.h>

#include "launcher/draw/launcher_view.h"
#include "launcher/draw/settings_page.h"
#include "launcher/draw/window_layout.h"
#include "launcher_frame.h"

namespace vyr::launcher {
namespace {

constexpr int kRowCount = 200;
constexpr RowKind kKinds[] = {RowKind::kToggle, RowKind::kChoice, RowKind::kSelect,
                              RowKind::kSlider, RowKind::kButton, RowKind::kKeybind};
const ImVec2 kPageOrigin(kSidebarWidth, 0);
constexpr float kPageWidth = 620;

ConfigRow MakeRow(int i) {
  ConfigRow row;
  row.page = "Video";
  row.key = "setting_" + std::to_string(i);
  row.label = "Setting number " + std::to_string(i);
  row.kind = kKinds[i % std::size(kKinds)];
  switch (row.kind) {
    case RowKind::kChoice:
      row.choices = {{"0", "Low", ""}, {"1", "Medium", ""}, {"2", "High", ""}, {"3", "Ultra", ""}};
      break;
    case RowKind::kSelect:
      row.choices = {{"\"windowed\"", "Windowed", ""},
                     {"\"fullscreen\"", "Fullscreen", ""},
                     {"\"borderless\"", "Borderless window", ""}};
      break;
    case RowKind::kSlider:
      row.min = 0;
      row.max = 100;
      row.step = 5;
      row.suffix = " %";
      break;
    case RowKind::kButton:
      row.button = "Open the folder";
      row.action = "open_logs";
      break;
    default: break;
  }
  return row;
}

std::string MakeValue(RowKind kind, int i) {
  switch (kind) {
    case RowKind::kToggle: return i % 2 ? "true" : "false";
    case RowKind::kChoice: return std::to_string(i % 4);
    case RowKind::kSelect: return "\"fullscreen\"";
    case RowKind::kSlider: return std::to_string(i % 100);
    case RowKind::kButton: return "";
    case RowKind::kKeybind: return "\"F5,Ctrl+S\"";
  }
  return "";
}

// The application's state that the page reads and edits.
struct PageState {
  LauncherState state;
  NoActions actions;

  PageState() {
    state.ExeFolder = state.GameRoot = std::filesystem::temp_directory_path();
    state.Config.pages = {"Video"};
    state.CurrentPage = "Video";
    for (int i = 0; i < kRowCount; ++i) {
      state.Config.rows.push_back(MakeRow(i));
      const std::string value = MakeValue(state.Config.rows.back().kind, i);
      state.Values.push_back({value, i % 3 ? value : ""});
    }
  }

  LauncherView View(const LauncherFonts& fonts) { return {state, actions, fonts, {}, 0}; }
};

// One frame of the launcher window holding the page child, tall enough for every row.
class Frame {
 public:
  explicit Frame(const ThemeColors& colors)
      : frame_(colors, ImVec2(1100, kRowPitch * kRowCount + 100)) {}

  const LauncherFonts& fonts() const { return frame_.fonts(); }

  template <typename DrawPage>
  void Run(DrawPage draw_page) {
    frame_.Run([&] {
      ImGui::SetCursorScreenPos(kPageOrigin);
      ImGui::BeginChild("##page", ImVec2(kPageWidth, ImGui::GetIO().DisplaySize.y),
                        ImGuiChildFlags_None, ImGuiWindowFlags_NoBackground);
      draw_page();
      ImGui::EndChild();
    });
  }

 private:
  LauncherFrame frame_;
};

void LauncherPage(PageState& page, const LauncherFonts& fonts) {
  LauncherView view = page.View(fonts);
  DrawSettingsPage(view, kPageOrigin, kPageWidth);
}

// The same rows, each a label and a stock control where the page puts its control.
void StockPage(PageState& page) {
  const std::vector<std::string> select_labels = {"Windowed", "Fullscreen", "Borderless window"};
  for (int i = 0; i < kRowCount; ++i) {
    const ConfigRow& row = page.state.Config.rows[i];
    const ImVec2 r(kPageOrigin.x + kRowsX,
                   kPageOrigin.y + kPageTop + kRowPitch * static_cast<float>(i));
    ImGui::PushID(i);
    ImGui::SetCursorScreenPos(ImVec2(r.x + 16, r.y + 15));
    ImGui::TextUnformatted(row.label.c_str());
    ImGui::SetCursorScreenPos(ImVec2(r.x + kControlX, r.y + 7));
    switch (row.kind) {
      case RowKind::kToggle: {
        bool on = page.state.Values[i].current() == "true";
        ImGui::Checkbox("##value", &on);
        break;
      }
      case RowKind::kChoice: {
        int selected = i % 4;
        for (int c = 0; c < static_cast<int>(row.choices.size()); ++c) {
          if (c > 0) ImGui::SameLine();
          ImGui::RadioButton(row.choices[c].label.c_str(), &selected, c);
        }
        break;
      }
      case RowKind::kSelect:
        if (ImGui::BeginCombo("##value", select_labels[1].c_str())) ImGui::EndCombo();
        break;
      case RowKind::kSlider: {
        float value = static_cast<float>(i % 100);
        ImGui::SetNextItemWidth(222);
        ImGui::SliderFloat("##value", &value, 0, 100, "%.0f %%");
        break;
      }
      case RowKind::kButton: ImGui::Button(row.button.c_str()); break;
      case RowKind::kKeybind: ImGui::Button("F5, Ctrl+S"); break;
    }
    ImGui::PopID();
  }
}

ThemeColors BenchColors() { return DefaultTheme().colors; }

void BM_SettingsFrameLauncherPage(benchmark::State& state) {
  Frame frame(BenchColors());
  PageState page;
  for (auto _ : state) {
    frame.Run([&] { LauncherPage(page, frame.fonts()); });
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
  state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
}
BENCHMARK(BM_SettingsFrameLauncherPage)->Unit(benchmark::kMicrosecond);

void BM_SettingsFrameStockWidgets(benchmark::State& state) {
  Frame frame(BenchColors());
  PageState page;
  for (auto _ : state) {
    frame.Run([&] { StockPage(page); });
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
  state.counters["vertices"] = ImGui::GetDrawData()->TotalVtxCount;
}
BENCHMARK(BM_SettingsFrameStockWidgets)->Unit(benchmark::kMicrosecond);

// Both frames in turn (CompareFrames): the time per frame of each and their ratio.
void BM_SettingsFrameRatio(benchmark::State& state) {
  Frame launcher_frame(BenchColors());
  Frame stock_frame(BenchColors());
  PageState launcher_page;
  PageState stock_page;
  CompareFrames(
      state, "stock", [&] { stock_frame.Run([&] { StockPage(stock_page); }); }, "launcher",
      [&] { launcher_frame.Run([&] { LauncherPage(launcher_page, launcher_frame.fonts()); }); });
}
BENCHMARK(BM_SettingsFrameRatio)->Unit(benchmark::kMicrosecond);

// Whole launcher frames of the demo game beside the same frames with what the launcher's
// limits still let the files hold: each case's frame should cost at most 2x the demo's.

const std::filesystem::path kDemo = DEMO_DIR;

// Words and spaces, `bytes` long.
std::string LongText(size_t bytes) {
  std::string text;
  text.reserve(bytes + 16);
  while (text.size() < bytes) text += "lorem ipsum dolor sit amet ";
  text.resize(bytes);
  return text;
}

LauncherState Demo(const std::string& page, const std::string& hovered_key) {
  LauncherState state = LoadDemoState(kDemo, page, std::filesystem::temp_directory_path());
  state.HoveredRow = static_cast<int64_t>(RowWithKey(state, hovered_key));
  return state;
}

// The Controls page, hovering a key-binding row that holds 800 000 names (saved so).
void BM_LauncherFrameLongBinding(benchmark::State& bench) {
  LauncherState demo = Demo("Controls", "move_forward");
  LauncherState other = Demo("Controls", "move_forward");
  SettingValue& value = other.Values[RowWithKey(other, "move_forward")];
  const std::string names = ManyNames(800'000);
  value = SettingValue(names, names);
  CompareLauncherFrames(bench, demo, other);
}
BENCHMARK(BM_LauncherFrameLongBinding)->Unit(benchmark::kMicrosecond);

// The Controls page, hovering a row whose help text is 1 MB.
void BM_LauncherFrameLongHelp(benchmark::State& bench) {
  LauncherState demo = Demo("Controls", "move_forward");
  LauncherState other = Demo("Controls", "move_forward");
  other.Config.rows[RowWithKey(other, "move_forward")].help = LongText(1 << 20);
  CompareLauncherFrames(bench, demo, other);
}
BENCHMARK(BM_LauncherFrameLongHelp)->Unit(benchmark::kMicrosecond);

// The Display page, hovering the resolution row whose value is a 2 MB string (saved so).
void BM_LauncherFrameLongValue(benchmark::State& bench) {
  LauncherState demo = Demo("Display", "resolution");
  LauncherState other = Demo("Display", "resolution");
  SettingValue& value = other.Values[RowWithKey(other, "resolution")];
  const std::string text = '"' + LongText(2 << 20) + '"';
  value = SettingValue(text, text);
  CompareLauncherFrames(bench, demo, other);
}
BENCHMARK(BM_LauncherFrameLongValue)->Unit(benchmark::kMicrosecond);

// A page of 650 select rows of 256 choices each, every choice tagged "file:" with a name of
// its own (half of them present in the program folder), beside the demo's Display page.
void BM_LauncherFrameFileTags(benchmark::State& bench) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "launcher_file_tags_bench";
  std::filesystem::create_directories(folder);
  LauncherState demo = Demo("Display", "resolution");
  LauncherState other = LoadDemoState(kDemo, "Plugins", folder);
  other.Config.pages.push_back("Plugins");
  for (int i = 0; i < 650; ++i) {
    ConfigRow row;
    row.page = "Plugins";
    row.key = "plugin_" + std::to_string(i);
    row.label = "Plugin " + std::to_string(i);
    row.kind = RowKind::kSelect;
    for (int c = 0; c < 256; ++c) {
      const std::string name = "lib_" + std::to_string(i) + "_" + std::to_string(c);
      if (i == 0 && c % 2 == 0) std::ofstream(folder / (name + ".dll")) << "x";
      row.choices.push_back({std::to_string(c), "Library " + std::to_string(c), "file:" + name});
    }
    other.Config.rows.push_back(row);
    other.Values.push_back({"0", "0"});
  }
  CompareLauncherFrames(bench, demo, other);
}
BENCHMARK(BM_LauncherFrameFileTags)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vyr::launcher
