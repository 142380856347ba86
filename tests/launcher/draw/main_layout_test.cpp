#include "launcher/draw/main_layout.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "imgui_context.h"
#include "launcher/draw/widget_colors.h"
#include "launcher_view_fixture.h"
#include "support/temp_folder.h"

namespace vyr::launcher {
namespace {

using testing::ImGuiContextForTest;
using testing::TestLauncher;

// Row geometry without fonts: no title, so the first row's top-left corner is (238, 22).
const ImVec2 kFirstRow(238, 22);

// The settings page's child window of the last frame.
ImGuiWindow* PageWindow() {
  for (ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
    if (std::string_view(window->Name).find("##page") != std::string_view::npos) return window;
  }
  return nullptr;
}

class LauncherWindow : public ::testing::Test {
 protected:
  explicit LauncherWindow(ImVec2 size = ImVec2(1100, 700)) : imgui_(size) {
    launcher_.state.Config.name = "Kestrel";
    launcher_.state.Config.pages = {"Empty", "Graphics", "Audio"};
    launcher_.state.ExeFolder = launcher_.state.GameRoot = folder_;
    launcher_.state.GameExePath = folder_ / "kestrel.exe";
    std::ofstream(launcher_.state.GameExePath) << "x";
    launcher_.state.CurrentPage = "Graphics";
  }

  size_t AddToggle(std::string page, std::string key, std::string value) {
    ConfigRow row;
    row.page = std::move(page);
    row.key = key;
    row.label = key;
    row.help = "What " + key + " does.";
    return launcher_.AddRow(row, std::move(value));
  }

  void Frame() {
    ImGui::NewFrame();
    LauncherView view = launcher_.View();
    DrawLauncher(view);
    ImGui::Render();
  }
  void Click(ImVec2 pos) {
    imgui_.MoveMouse(pos);
    Frame();
    imgui_.SetMouseButton(0, true);
    Frame();
    imgui_.SetMouseButton(0, false);
    Frame();
  }

  // Whether the last frame drew a vertex of `color` within `radius` of `pos`.
  static bool DrewAt(ImVec2 pos, ImU32 color, float radius = 0.01f) {
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
      for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
        if (v.col == color && std::hypot(v.pos.x - pos.x, v.pos.y - pos.y) <= radius) return true;
      }
    }
    return false;
  }
  // Whether the last frame drew a vertex at `pos` within one step per channel of `color`.
  static bool DrewNear(ImVec2 pos, ImU32 color) {
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
      for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
        if (std::hypot(v.pos.x - pos.x, v.pos.y - pos.y) > 0.01f) continue;
        bool near = true;
        for (int shift = 0; shift < 32; shift += 8) {
          near = near && std::abs(int(v.col >> shift & 0xFF) - int(color >> shift & 0xFF)) <= 1;
        }
        if (near) return true;
      }
    }
    return false;
  }
  // `over` at `alpha` over the opaque `under`, channel by channel, as blending shows it.
  static ImU32 Blend(ImU32 over, int alpha, ImU32 under) {
    ImU32 out = IM_COL32_A_MASK;
    for (int shift = 0; shift < 24; shift += 8) {
      const int o = over >> shift & 0xFF, u = under >> shift & 0xFF;
      out |= ImU32((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
  }
  // The background gradient's colour at height y of the 700-high window.
  ImU32 BackgroundAt(float y) {
    ImU32 out = IM_COL32_A_MASK;
    for (int shift = 0; shift < 24; shift += 8) {
      const float top = colors().bg >> shift & 0xFF, low = colors().bg2 >> shift & 0xFF;
      out |= ImU32(top + (low - top) * y / 700 + 0.5f) << shift;
    }
    return out;
  }
  // Whether the last frame drew any vertex of `color` inside the rectangle.
  static bool DrewIn(ImVec2 min, ImVec2 max, ImU32 color) {
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
      for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
        if (v.col == color && v.pos.x >= min.x && v.pos.x <= max.x && v.pos.y >= min.y &&
            v.pos.y <= max.y) {
          return true;
        }
      }
    }
    return false;
  }
  // Left edges of the bottom-bar buttons, as the bar lays them out in the default font.
  static float TextWidth(const char* text) {
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    return font->CalcTextSizeA(font->LegacySize, FLT_MAX, 0, text).x;
  }
  static float PlayX() { return 1100 - 20 - (TextWidth("PLAY") + 76); }
  static float SaveX(const std::string& label) {
    return PlayX() - 12 - (TextWidth(label.c_str()) + 34);
  }
  static float SafeModeX(const std::string& save_label) {
    return SaveX(save_label) - 10 - (TextWidth("Safe mode") + 34);
  }
  const ThemeColors& colors() const { return launcher_.state.Config.theme.colors; }

  ImGuiContextForTest imgui_;
  TestLauncher launcher_;
  testing::TempFolder folder_{"launcher_window"};
};

TEST_F(LauncherWindow, FillsTheFourRegionsInTheirColours) {
  AddToggle("Graphics", "vsync", "true");
  Frame();
  EXPECT_TRUE(DrewAt(ImVec2(224, 632), colors().side));  // sidebar
  // The panel: the sidebar colour at 0.85 over the background, painted blended already.
  const int panel_alpha = ScaleAlpha(colors().side, 0.85f) >> 24;
  EXPECT_TRUE(DrewNear(ImVec2(844, 0), Blend(colors().side, panel_alpha, BackgroundAt(0))));
  EXPECT_TRUE(DrewNear(ImVec2(1100, 632), Blend(colors().side, panel_alpha, BackgroundAt(632))));
  EXPECT_TRUE(DrewAt(ImVec2(0, 632), colors().side));  // bottom bar
  EXPECT_TRUE(DrewAt(ImVec2(1100, 700), colors().side));
  EXPECT_TRUE(DrewAt(ImVec2(0, 0), colors().bg));  // background
  EXPECT_TRUE(DrewAt(ImVec2(1100, 700), colors().bg2));
  const ImGuiWindow* page = PageWindow();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Pos.x, 224);
  EXPECT_EQ(page->Size.x, 620);
  EXPECT_EQ(page->Size.y, 632);
  // Nothing pointed at yet: the panel shows its hint in the dim colour.
  EXPECT_TRUE(DrewIn(ImVec2(864, 20), ImVec2(1100, 60), colors().dim));
}

class NarrowLauncherWindow : public LauncherWindow {
 protected:
  NarrowLauncherWindow() : LauncherWindow(ImVec2(600, 500)) {}
};

TEST_F(NarrowLauncherWindow, KeepsThePage200Wide) {
  Frame();
  ASSERT_NE(PageWindow(), nullptr);
  EXPECT_EQ(PageWindow()->Size.x, 200);
  EXPECT_EQ(PageWindow()->Size.y, 432);
}

TEST_F(NarrowLauncherWindow, ScrollsSidewaysToControlsPastThePage) {
  const size_t row = AddToggle("Graphics", "vsync", "false");
  Frame();
  // The toggle (x 428 to 470) lies past the page's right edge (424) until the page scrolls
  // sideways, as far as its content goes.
  ImGui::SetScrollX(PageWindow(), 1000);
  Frame();
  EXPECT_FLOAT_EQ(PageWindow()->Scroll.x, 470 - 424);
  Click(ImVec2(424 - 21, kFirstRow.y + 11 + 12));
  EXPECT_EQ(launcher_.state.Values[row].current(), "true");
}

TEST_F(LauncherWindow, ClickOnAToggleFlipsItAndEnablesSave) {
  const size_t row = AddToggle("Graphics", "vsync", "false");
  const ImVec2 dot(kFirstRow.x + 8, kFirstRow.y + 23);
  Frame();
  EXPECT_FALSE(DrewAt(dot, colors().accent, 3.5f));
  // Save is disabled while nothing changed.
  Click(ImVec2(SaveX("Save") + 5, 632 + 30));
  EXPECT_EQ(launcher_.saves, 0);

  Click(ImVec2(kFirstRow.x + 190 + 21, kFirstRow.y + 11 + 12));
  EXPECT_EQ(launcher_.state.Values[row].current(), "true");
  EXPECT_EQ(launcher_.state.Values[row].saved(), "false");
  Frame();  // the dot is drawn before the control, so it shows from the next frame
  EXPECT_TRUE(DrewAt(dot, colors().accent, 3.5f));
  Click(ImVec2(SaveX("Save (1)") + 5, 632 + 30));
  EXPECT_EQ(launcher_.saves, 1);
}

TEST_F(LauncherWindow, InvertedAndDisabledToggles) {
  const size_t inverted = AddToggle("Graphics", "motion_blur_off", "false");
  launcher_.state.Config.rows[inverted].invert = true;
  const size_t disabled = AddToggle("Graphics", "hdr", "false");
  launcher_.state.Config.rows[disabled].enable_if = {"motion_blur_off", "true"};
  Click(ImVec2(kFirstRow.x + 190 + 21, kFirstRow.y + 11 + 12));
  EXPECT_EQ(launcher_.state.Values[inverted].current(), "true");  // shown on, switched off
  Click(ImVec2(kFirstRow.x + 190 + 21, kFirstRow.y + 48 + 11 + 12));
  // Now enabled (motion_blur_off is true): the click goes through.
  EXPECT_EQ(launcher_.state.Values[disabled].current(), "true");
  launcher_.state.Values[inverted].SetCurrent("false");
  Click(ImVec2(kFirstRow.x + 190 + 21, kFirstRow.y + 48 + 11 + 12));
  EXPECT_EQ(launcher_.state.Values[disabled].current(), "true");  // disabled: unchanged
}

TEST_F(LauncherWindow, PointingAtARowFillsTheInformationPanel) {
  AddToggle("Audio", "subtitles", "true");
  const size_t row = AddToggle("Graphics", "vsync", "true");
  launcher_.state.Config.rows[row].restart = true;
  imgui_.MoveMouse(ImVec2(300, kFirstRow.y + 20));
  Frame();
  Frame();
  EXPECT_EQ(launcher_.state.HoveredRow, static_cast<int64_t>(row));
  // The value line in accent2, the restart badge in warn.
  EXPECT_TRUE(DrewIn(ImVec2(864, 20), ImVec2(1100, 632), colors().accent2));
  EXPECT_TRUE(DrewIn(ImVec2(864, 20), ImVec2(1100, 632), colors().warn));
  EXPECT_TRUE(DrewAt(kFirstRow, ScaleAlpha(colors().panel, 0.7f), 8));

  // Leaving the rows keeps the row; a row of another page shows the hint.
  imgui_.MoveMouse(ImVec2(600, 500));
  Frame();
  EXPECT_EQ(launcher_.state.HoveredRow, static_cast<int64_t>(row));
  launcher_.state.HoveredRow = 0;
  Frame();
  EXPECT_FALSE(DrewIn(ImVec2(864, 20), ImVec2(1100, 632), colors().accent2));
}

// A help text of 1 MB and a value of 2 MB: the panel shows their first lines and nothing past
// its bottom, and no draw command addresses more vertices than 16-bit indices reach (past
// them a text is drawn smeared over the window).
TEST_F(LauncherWindow, LongHelpAndValueStayInsideTheInformationPanel) {
  std::string words;
  while (words.size() < (1u << 20)) words += "lorem ipsum dolor ";
  for (const bool long_help : {true, false}) {
    const size_t row = AddToggle("Graphics", long_help ? "long_help" : "long_value", "true");
    if (long_help) {
      launcher_.state.Config.rows[row].help = words;
    } else {
      launcher_.state.Values[row].SetCurrent('"' + words + words + '"');
    }
    launcher_.state.HoveredRow = static_cast<int64_t>(row);
    Frame();
    const ImU32 color = long_help ? colors().dim : colors().accent2;
    EXPECT_TRUE(DrewIn(ImVec2(864, 20), ImVec2(1100, 100), color));
    // No line starts below the panel's bottom (632; the lines are 13 high): nothing between
    // the last line's bottom and the bar's button labels.
    EXPECT_FALSE(DrewIn(ImVec2(844, 646), ImVec2(1100, 656), color));
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
      const ImDrawList* list = data->CmdLists[l];
      EXPECT_LT(list->VtxBuffer.Size, 65536);
      for (const ImDrawCmd& cmd : list->CmdBuffer) {
        for (unsigned int i = 0; i < cmd.ElemCount; ++i) {
          ASSERT_LT(cmd.VtxOffset + list->IdxBuffer[cmd.IdxOffset + i],
                    static_cast<unsigned int>(list->VtxBuffer.Size));
        }
      }
    }
  }
}

// Choices tagged "file:" ask the file system once per library name, not per choice and
// frame, and again after a page is chosen; rows out of sight ask nothing.
TEST_F(LauncherWindow, FileTagsAreProbedOncePerNameUntilAPageIsChosen) {
  std::ofstream(folder_ / "present.dll") << "x";
  for (int i = 0; i < 200; ++i) {
    ConfigRow row;
    row.page = "Graphics";
    row.key = "plugin_" + std::to_string(i);
    row.label = row.key;
    row.kind = RowKind::kSelect;
    for (int c = 0; c < 64; ++c) {
      row.choices.push_back({std::to_string(c), "Choice " + std::to_string(c),
                             c % 2 ? "file:present" : "file:missing"});
    }
    // Rows far down the page name a library of their own.
    if (i >= 100) row.choices.push_back({"99", "Own", "file:own_" + std::to_string(i)});
    launcher_.AddRow(row, "0");
  }
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(launcher_.state.Libraries.queries(), 2u);
  // "Graphics", the only page listed (its item starts at y 52 without fonts): choosing it
  // forgets what the folder held.
  std::filesystem::remove(folder_ / "present.dll");
  Click(ImVec2(100, 52 + 19));
  EXPECT_EQ(launcher_.state.CurrentPage, "Graphics");
  EXPECT_EQ(launcher_.state.Libraries.queries(), 4u);
}

TEST_F(LauncherWindow, FocusedControlSetsTheHoveredRow) {
  AddToggle("Graphics", "vsync", "true");
  const size_t second = AddToggle("Graphics", "hdr", "true");
  // A click leaves Dear ImGui's focus on the switch.
  Click(ImVec2(kFirstRow.x + 190 + 21, kFirstRow.y + 48 + 11 + 12));
  imgui_.MoveMouse(ImVec2(600, 500));
  launcher_.state.HoveredRow = -1;
  Frame();
  EXPECT_EQ(launcher_.state.HoveredRow, static_cast<int64_t>(second));
}

TEST_F(LauncherWindow, NavigationListsPagesWithRowsAndResetsState) {
  AddToggle("Graphics", "vsync", "true");
  AddToggle("Audio", "subtitles", "true");
  AddToggle("Hidden", "secret", "true");  // not a described page
  launcher_.state.HoveredRow = 0;
  launcher_.state.BindingsOpen = true;
  launcher_.state.Capture.CaptureRow = 3;
  launcher_.state.Capture.PendingModifier = 16;
  // No title or tagline without fonts: the items start at y 52, one per listed page.
  const float second_item = 52 + 38 + ImGui::GetStyle().ItemSpacing.y;
  Click(ImVec2(100, second_item + 19));
  EXPECT_EQ(launcher_.state.CurrentPage, "Audio");
  EXPECT_EQ(launcher_.state.HoveredRow, -1);
  EXPECT_FALSE(launcher_.state.BindingsOpen);
  EXPECT_EQ(launcher_.state.Capture.CaptureRow, -1);
  EXPECT_EQ(launcher_.state.Capture.PendingModifier, 0);
}

TEST_F(LauncherWindow, TitleWordmarkAndTaglineMoveTheNavigationDown) {
  AddToggle("Graphics", "vsync", "true");
  AddToggle("Audio", "subtitles", "true");
  // Every font "loaded": Dear ImGui's own at 13 px.
  const SizedFont font{ImGui::GetIO().Fonts->Fonts[0], 13};
  launcher_.fonts = {font, font, font, font, font};
  const float spacing = 38 + ImGui::GetStyle().ItemSpacing.y;
  // Title (13 + 4), tagline (13 + 6), then 26: the first item starts at y 88.
  Click(ImVec2(100, 88 + spacing + 19));
  EXPECT_EQ(launcher_.state.CurrentPage, "Audio");

  // A wordmark drawn at (22, 26) takes the title's place: its plate's corner stands there,
  // and the first item moves to y 26 + its height + 19 + 26.
  WordmarkLayer layer;
  layer.text = "K";
  layer.plate_color = 0xFF00FE00;
  layer.plate_pad_y = 12;
  launcher_.state.Config.theme.wordmark = {layer};
  launcher_.wordmark_fonts = {font};
  const float height = 1.04f * font.size + 2 * layer.plate_pad_y;  // one line, its plate
  Click(ImVec2(100, 26 + height + 19 + 26 + 19));
  EXPECT_TRUE(DrewAt(ImVec2(22, 26), layer.plate_color));
  EXPECT_EQ(launcher_.state.CurrentPage, "Graphics");
}

TEST_F(LauncherWindow, ChoiceRowsWriteThePickedValue) {
  ConfigRow row;
  row.page = "Graphics";
  row.key = "quality";
  row.kind = RowKind::kChoice;
  row.choices = {{"0", "Low", ""}, {"1", "High", ""}, {"2", "Ultra", "linux"}};
  const size_t index = launcher_.AddRow(row, "1");
  Click(ImVec2(kFirstRow.x + 190 + 3 + 4, kFirstRow.y + 7 + 16));
  EXPECT_EQ(launcher_.state.Values[index].current(), "0");
}

TEST_F(LauncherWindow, SliderClickStoresTheRowsText) {
  ConfigRow row;
  row.page = "Graphics";
  row.kind = RowKind::kSlider;
  row.min = 0;
  row.max = 10;
  row.key = "whole";
  row.integer = true;
  const size_t whole = launcher_.AddRow(row, "5");
  row.key = "float";
  row.integer = false;
  const size_t fraction = launcher_.AddRow(row, "7");
  row.key = "quoted";
  const size_t quoted = launcher_.AddRow(row, "\"five\"");  // unreadable: shown at min
  // The far left of each track is the minimum.
  for (int i = 0; i < 3; ++i) Click(ImVec2(kFirstRow.x + 190 + 1, kFirstRow.y + 48 * i + 23));
  EXPECT_EQ(launcher_.state.Values[whole].current(), "0");
  EXPECT_EQ(launcher_.state.Values[fraction].current(), "0.0");
  EXPECT_EQ(launcher_.state.Values[quoted].current(), "\"five\"");  // already at min: not moved
}

TEST_F(LauncherWindow, KeyBindingRowOpensThePcList) {
  ConfigRow row;
  row.page = "Graphics";
  row.key = "keybind_screenshot";
  row.file = "mapping";
  row.kind = RowKind::kKeybind;
  launcher_.AddRow(row, "\"F12\"");
  Click(ImVec2(kFirstRow.x + 190 + 6, kFirstRow.y + 4 + 19));
  EXPECT_EQ(launcher_.actions, (std::vector<std::string>{"bindings"}));
  EXPECT_EQ(launcher_.state.BindingsSection, "pc");
}

TEST_F(LauncherWindow, DismissRemovesTheNotice) {
  AddToggle("Graphics", "vsync", "true");
  launcher_.state.Notice = "The game stopped with exit code 3.";
  Frame();
  EXPECT_TRUE(DrewAt(ImVec2(248, 22), ScaleAlpha(colors().warn, 0.14f), 9));
  // The first row sits below the box.
  EXPECT_FALSE(DrewAt(ImVec2(kFirstRow.x + 8, kFirstRow.y + 23), colors().accent, 30));
  Click(ImVec2(224 + 620 - 24 - 92 + 10, 22 + 14 + 19));
  EXPECT_TRUE(launcher_.state.Notice.empty());
  Frame();
  EXPECT_FALSE(DrewAt(ImVec2(248, 22), ScaleAlpha(colors().warn, 0.14f), 9));
}

// However narrow the page, the notice and the hint under it wrap inside the box, left of
// "Dismiss", and the box grows to hold them.
TEST(ExitNotice, WrapsInsideItsBoxBesideDismiss) {
  for (const float window_width : {600.0f, 695.0f, 900.0f, 1100.0f}) {
    SCOPED_TRACE(window_width);
    ImGuiContextForTest imgui(ImVec2(window_width, 700));
    TestLauncher launcher;
    launcher.fonts.body13 = {ImGui::GetIO().Fonts->Fonts[0], 13};
    launcher.state.CurrentPage = "Graphics";
    launcher.state.Notice =
        "The game stopped with code 0xC0000409 (stack buffer overrun / fail fast).";
    ImGui::NewFrame();
    LauncherView view = launcher.View();
    DrawLauncher(view);
    ImGui::Render();

    const ThemeColors& colors = launcher.state.Config.theme.colors;
    const float page_width = std::max(200.0f, window_width - 480);
    const float box_left = 224 + 24, box_right = 224 + page_width - 24, box_top = 22;
    const float dismiss_left = box_right - 92, dismiss_bottom = box_top + 14 + 38;
    float box_bottom = 0, text_bottom = 0;
    int text_vertices = 0;
    const ImGuiWindow* page = PageWindow();
    ASSERT_NE(page, nullptr);
    for (const ImDrawVert& v : page->DrawList->VtxBuffer) {
      if (v.col == colors.warn) box_bottom = std::max(box_bottom, v.pos.y);
      const bool on_dismiss = v.pos.x >= dismiss_left && v.pos.y <= dismiss_bottom;
      if (on_dismiss || (v.col != colors.text && v.col != colors.dim)) continue;
      ++text_vertices;
      EXPECT_GE(v.pos.x, box_left + 14);
      EXPECT_LE(v.pos.x, dismiss_left - 12) << "at y " << v.pos.y;
      text_bottom = std::max(text_bottom, v.pos.y);
    }
    EXPECT_GT(text_vertices, 0);
    EXPECT_GE(box_bottom, box_top + 64);
    EXPECT_LT(text_bottom, box_bottom);
  }
}

TEST_F(LauncherWindow, MissingGameFileBlocksPlay) {
  AddToggle("Graphics", "vsync", "true");
  launcher_.state.Config.required_files = {"data/core.pak"};
  const ImVec2 dot(22, 632 + 34);
  Click(ImVec2(PlayX() + 10, 632 + 30));
  Click(ImVec2(SafeModeX("Save") + 10, 632 + 30));
  EXPECT_TRUE(DrewAt(dot, colors().warn, 4.5f));
  EXPECT_TRUE(launcher_.plays.empty());

  std::filesystem::create_directories(folder_ / "data");
  std::ofstream(folder_ / "data" / "core.pak") << "x";
  Click(ImVec2(PlayX() + 10, 632 + 30));
  Click(ImVec2(SafeModeX("Save") + 10, 632 + 30));
  EXPECT_TRUE(DrewAt(dot, colors().ok, 4.5f));
  EXPECT_EQ(launcher_.plays, (std::vector<bool>{false, true}));
}

TEST_F(LauncherWindow, DescriptionErrorShowsOnlyTheErrorAndBlocksPlaying) {
  AddToggle("Graphics", "vsync", "false");
  launcher_.state.ConfigError = "launcher.toml is missing";
  Click(ImVec2(kFirstRow.x + 190 + 21, kFirstRow.y + 11 + 12));
  EXPECT_EQ(launcher_.state.Values[0].current(), "false");  // no row drawn
  EXPECT_TRUE(DrewIn(ImVec2(248, 22), ImVec2(844, 60), colors().warn));
  Click(ImVec2(PlayX() + 10, 632 + 30));
  Click(ImVec2(SafeModeX("Save") + 10, 632 + 30));
  EXPECT_TRUE(launcher_.plays.empty());
}

// Keyboard focus, as the player moves it with the arrow keys or Tab (keyboard navigation is
// on).
class KeyboardLauncherWindow : public LauncherWindow {
 protected:
  KeyboardLauncherWindow() { ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard; }
  void Press(ImGuiKey key) {
    ImGui::GetIO().AddKeyEvent(key, true);
    Frame();
    ImGui::GetIO().AddKeyEvent(key, false);
    Frame();
  }
  // Clicks the page at `at`, then parks the pointer on the bottom bar: the page window has
  // the keyboard focus, and the pointer points at no row.
  void FocusThePage(ImVec2 at) {
    Click(at);
    imgui_.MoveMouse(ImVec2(600, 660));
    Frame();
  }
};

TEST_F(KeyboardLauncherWindow, FocusOnEveryKindOfControlFillsTheInformationPanel) {
  const RowKind kinds[] = {RowKind::kToggle, RowKind::kChoice, RowKind::kSelect,
                           RowKind::kSlider, RowKind::kButton, RowKind::kKeybind};
  // Down goes to the row below. Tab goes to the next control, the next row's, except the first
  // Tab after a click: it shows the keyboard cursor on the clicked control.
  const struct {
    ImGuiKey key;
    int presses;
  } moves[] = {{ImGuiKey_DownArrow, 1}, {ImGuiKey_Tab, 2}};
  for (const auto& [key, presses] : moves) {
    for (const RowKind kind : kinds) {
      // Each kind on a page of its own, below a toggle that takes the focus first.
      const std::string page =
          "page " + std::to_string(static_cast<int>(kind)) + " " + ImGui::GetKeyName(key);
      AddToggle(page, "before", "false");
      ConfigRow row;
      row.page = page;
      row.key = "focused";
      row.label = "Focused";
      row.kind = kind;
      row.choices = {{"0", "Low", ""}, {"1", "High", ""}};
      row.max = 10;
      row.step = 1;
      row.button = "Open";
      const size_t index = launcher_.AddRow(row, "0");
      launcher_.state.CurrentPage = page;
      launcher_.state.HoveredRow = -1;
      FocusThePage(ImVec2(kFirstRow.x + 190 + 21, kFirstRow.y + 11 + 12));  // the toggle
      ASSERT_EQ(launcher_.state.HoveredRow, static_cast<int64_t>(index - 1));
      for (int n = 1; n < presses; ++n) {
        Press(key);
        EXPECT_EQ(launcher_.state.HoveredRow, static_cast<int64_t>(index - 1));
      }
      Press(key);
      Frame();
      EXPECT_EQ(launcher_.state.HoveredRow, static_cast<int64_t>(index))
          << static_cast<int>(kind) << " " << ImGui::GetKeyName(key);
      // The panel shows the focused row: its value line is drawn.
      EXPECT_TRUE(DrewIn(ImVec2(864, 20), ImVec2(1100, 632), colors().accent2));
    }
  }
}

// A page of 20 rows at 1100 x 700: rows 12 to 20 lie below the page's 632 pixels.
class LongPageWindow : public KeyboardLauncherWindow {
 protected:
  static constexpr int kRows = 20;
  LongPageWindow() {
    for (int i = 0; i < kRows; ++i) AddToggle("Graphics", "row_" + std::to_string(i), "false");
  }
  // Top of row i on screen in the last frame, the page's scroll taken into account.
  static float RowTop(int i) { return kFirstRow.y + 48.0f * i - PageWindow()->Scroll.y; }
  static bool RowShownWhole(int i) { return RowTop(i) >= 0 && RowTop(i) + 46 <= 632; }
  void ClickToggle(int i) { Click(ImVec2(kFirstRow.x + 190 + 21, RowTop(i) + 11 + 12)); }
};

TEST_F(LongPageWindow, WheelAndScrollBarBringTheLastRowIntoReach) {
  const int last = kRows - 1;
  const std::function<void()> scrolls[] = {
      [this] {
        imgui_.MoveMouse(ImVec2(500, 300));
        Frame();
        ImGui::GetIO().AddMouseWheelEvent(0, -20);
        Frame();
      },
      [this] {  // the scroll bar runs down the page's right edge, 10 wide
        imgui_.MoveMouse(ImVec2(839, 10));
        Frame();
        imgui_.SetMouseButton(0, true);
        Frame();
        imgui_.MoveMouse(ImVec2(839, 700));
        Frame();
        imgui_.SetMouseButton(0, false);
        Frame();
      },
  };
  Frame();
  for (size_t i = 0; i < std::size(scrolls); ++i) {
    ImGui::SetScrollY(PageWindow(), 0);
    Frame();
    EXPECT_FALSE(RowShownWhole(last));
    scrolls[i]();
    Frame();
    EXPECT_TRUE(RowShownWhole(last)) << i;
    ClickToggle(last);
    EXPECT_EQ(launcher_.state.Values[last].current(), "true") << i;
    launcher_.state.Values[last].SetCurrent("false");
  }
}

TEST_F(LongPageWindow, ArrowKeysReachTheLastRowAndShowItWhole) {
  const int last = kRows - 1;
  FocusThePage(ImVec2(300, kFirstRow.y + 20));  // the first row's label
  for (int n = 0; n < 2 * kRows && launcher_.state.HoveredRow != last; ++n) {
    Press(ImGuiKey_DownArrow);
    Frame();
    // Every row on the way is shown whole once it has the focus.
    if (launcher_.state.HoveredRow >= 0) {
      EXPECT_TRUE(RowShownWhole(static_cast<int>(launcher_.state.HoveredRow)))
          << launcher_.state.HoveredRow;
    }
  }
  EXPECT_EQ(launcher_.state.HoveredRow, last);
  Press(ImGuiKey_Space);
  EXPECT_EQ(launcher_.state.Values[last].current(), "true");
}

TEST(TaglineText, UpperCasesOnlyAsciiLetters) {
  EXPECT_EQ(TaglineText("razé tag 2"), "RAZé TAG 2");
  EXPECT_EQ(TaglineText(""), "");
}

}  // namespace
}  // namespace vyr::launcher
