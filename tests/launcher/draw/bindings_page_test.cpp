/*
 * Draws the bindings page in a test ImGui context backed by a TestLauncher, whose state the
 * fixture aliases. It reads the page's child-window vertices to check geometry and highlights by
 * color, and clicks at computed points to check state changes. The clicks cover section choice,
 * capture start, move and end, chip removal, reset, closing, and scrolling in both directions.
 * Click runs whole frames, so each check sees the state after the page's own handling.
 */
#include "launcher/draw/bindings_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <imgui_internal.h>
#include "imgui_context.h"
#include "launcher/draw/bindings_layout.h"
#include "launcher/draw/widgets.h"
#include "launcher/model/gamepad_buttons.h"
#include "launcher_view_fixture.h"

namespace vyr::launcher {
namespace {

ConfigRow Row(std::string key, std::string label, std::optional<std::string> def = {}) {
  ConfigRow row;
  row.key = std::move(key);
  row.label = std::move(label);
  row.kind = RowKind::kKeybind;
  row.default_value = std::move(def);
  return row;
}

const GamepadButton& Button(std::string_view id) {
  for (const GamepadButton& b : GetGamepadButtons()) {
    if (id == b.id) return b;
  }
  throw std::runtime_error("no button");
}

class BindingsPageTest : public ::testing::Test {
 protected:
  const ImVec2 kPos{100, 40};
  const ImVec2 kSize{876, 632};

  // Side, warn and accent2 get distinct colors so Count can pick their vertices out. The active
  // theme and fonts point at the launcher's own.
  BindingsPageTest() {
    colors_ = DefaultTheme().colors;
    colors_.side = 0xFF123456;
    colors_.warn = 0xFF0000FE;
    colors_.accent2 = 0xFF00FE00;
    open_ = true;
    ActiveTheme = &colors_;
    ActiveFonts = &fonts_;
    rows_ = {Row("keybind_a", "A", "\"Space\""), Row("screenshot", "Screenshot", "\"F12\""),
             Row("quicksave", "Quick save"), Row("keybind_b", "B")};
    values_ = {
        {"\"Space\"", "\"Space\""}, {"\"F12\"", "\"F12\""}, {"\"F5\"", "\"F5\""}, {"\"\"", "\"\""}};
  }

  // Draws one frame; returns the page's vertices.
  std::vector<ImDrawVert> Frame() { return Frame(kSize); }
  // Takes the draw list of the last child window of "##test", the page's own. The result is empty
  // if the page made no child.
  std::vector<ImDrawVert> Frame(ImVec2 size) {
    context_.BeginFrame();
    LauncherView view = launcher_.View();
    DrawBindingsPage(view, kPos, size);
    ImDrawList* child = nullptr;
    ImGuiWindow* window = ImGui::FindWindowByName("##test");
    for (ImGuiWindow* w : window->DC.ChildWindows) child = w->DrawList;
    std::vector<ImDrawVert> vertices;
    if (child) vertices.assign(child->VtxBuffer.begin(), child->VtxBuffer.end());
    context_.EndFrame();
    return vertices;
  }

  void Click(ImVec2 at) { Click(at, kSize); }
  // Three frames are run: hover, press, then release, because ImGui buttons act on release over a
  // hovered item.
  void Click(ImVec2 at, ImVec2 size) {
    context_.MoveMouse(at);
    Frame(size);
    context_.SetMouseButton(0, true);
    Frame(size);
    context_.SetMouseButton(0, false);
    Frame(size);
  }

  // Width of `text` in the current font, the one every page font falls back to.
  static float TextWidth(const char* text) {
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    return font->CalcTextSizeA(font->LegacySize, FLT_MAX, 0, text).x;
  }

  static int Count(const std::vector<ImDrawVert>& v, ImU32 color) {
    int n = 0;
    for (const ImDrawVert& vert : v) n += vert.col == color;
    return n;
  }

  BindingsFigure Figure() const { return ComputeBindingsFigure(kPos, kSize); }
  // Inside the add button of panel row i (it follows the chips at x0 + 172).
  ImVec2 PanelRowPoint(size_t i, float x) const {
    // Panel rows are 36 pixels apart, and the point is 14 pixels into a row.
    return ImVec2(kPos.x + x, Figure().PanelTop() + 44 + 36 * i + 14);
  }

  testing::ImGuiContextForTest context_;
  testing::TestLauncher launcher_;
  // The parts of the launcher's state the page reads and changes.
  ThemeColors& colors_ = launcher_.state.Config.theme.colors;
  LauncherFonts& fonts_ = launcher_.fonts;
  std::vector<ConfigRow>& rows_ = launcher_.state.Config.rows;
  std::vector<SettingValue>& values_ = launcher_.state.Values;
  bool& open_ = launcher_.state.BindingsOpen;
  std::string& section_ = launcher_.state.BindingsSection;
  KeyCaptureState& capture_ = launcher_.state.Capture;
};

TEST_F(BindingsPageTest, PanelStartsBelowTheFigure) {
  const std::vector<ImDrawVert> v = Frame();
  float top = FLT_MAX, bottom = -FLT_MAX;
  for (const ImDrawVert& vert : v) {
    if (vert.col != ScaleAlpha(colors_.side, 0.9f)) continue;
    top = std::min(top, vert.pos.y);
    bottom = std::max(bottom, vert.pos.y);
  }
  EXPECT_NEAR(top, kPos.y + 408, 0.6);
  // The panel background starts 408 below the page top and is 74 plus 36 per row tall. Section "a"
  // shows one row.
  EXPECT_NEAR(bottom, kPos.y + 408 + 74 + 36, 0.6);  // one row for "a"
}

TEST_F(BindingsPageTest, CalloutClickSelectsItsButtonAndEndsCapture) {
  Frame();
  StartCapture(capture_, 0);
  const GamepadButton& ls = Button("ls");
  const ImVec2 p = Figure().CalloutPos(ls);
  // The point is 20 pixels right of and 19 below the callout's top-left, inside it.
  Click(ImVec2(p.x + 20, p.y + 19));
  EXPECT_EQ(section_, "ls");
  EXPECT_FALSE(capture_.Capturing());
}

TEST_F(BindingsPageTest, SameInputInTwoRowsMarksBothChips) {
  EXPECT_EQ(Count(Frame(), colors_.warn), 0);
  // Screenshot now shares "Space" with row A.
  values_[1].SetCurrent("\"Space\"");  // also bound to A
  const int one_row = Count(Frame(), colors_.warn);
  EXPECT_GT(one_row, 0);
  section_ = "pc";  // Screenshot shows its chip; Quick save's F5 stays unmarked
  const int pc = Count(Frame(), colors_.warn);
  // The pc panel marks Screenshot's chip, exactly as many warning vertices as A's chip gave.
  EXPECT_EQ(pc, one_row);
  values_[2].SetCurrent("\"F5,G\"");
  EXPECT_EQ(Count(Frame(), colors_.warn), pc);
  values_[2].SetCurrent("\"F5,F5\"");  // twice in one row: both chips
  // The same name twice in one row marks both of its chips.
  EXPECT_GT(Count(Frame(), colors_.warn), pc);
}

TEST_F(BindingsPageTest, AddButtonStartsMovesAndEndsCapture) {
  section_ = "pc";
  Frame();
  // Screenshot has one chip ("F12"), Quick save one ("F5"); the add buttons follow.
  Click(PanelRowPoint(0, 172 + TextWidth("F12") + 36 + 6 + 10));
  // CaptureRow is the index into rows_, and Screenshot is row 1.
  EXPECT_EQ(capture_.CaptureRow, 1);
  Click(PanelRowPoint(1, 172 + TextWidth("F5") + 36 + 6 + 10));
  EXPECT_EQ(capture_.CaptureRow, 2);
  // The capturing button has widened to its capture text, so a click 100 pixels in still hits it
  // and ends the capture.
  Click(PanelRowPoint(1, 172 + TextWidth("F5") + 36 + 6 + 100));  // grown to its capture text
  EXPECT_EQ(capture_.CaptureRow, -1);
}

TEST_F(BindingsPageTest, RemoveCrossDropsThatName) {
  values_[0].SetCurrent("\"Space,F\"");
  Frame();
  // The first chip's cross sits after its text: within the chip's last 22 pixels.
  Click(PanelRowPoint(0, 172 + TextWidth("Space") + 14 + 9));
  EXPECT_EQ(values_[0].current(), "\"F\"");
  // Only the current value changes; the saved one stays.
  EXPECT_EQ(values_[0].saved(), "\"Space\"");
}

TEST_F(BindingsPageTest, FourNamesHideTheAddButton) {
  values_[0].SetCurrent("\"A,B,C,D\"");
  Frame();
  // With four names there is no add button where it would follow the chips, so the click starts
  // nothing.
  Click(PanelRowPoint(0, 172 + 4 * 46 + 10));
  EXPECT_FALSE(capture_.Capturing());
}

TEST_F(BindingsPageTest, ResetBindingsRestoresDefaultsAndSaysSo) {
  values_[0].SetCurrent("\"X\"");
  values_[2].SetCurrent("\"Q\"");  // no default: kept
  StartCapture(capture_, 2);
  Frame();
  const float reset_w = TextWidth("Reset bindings") + 34;
  // The reset button is right-aligned 24 pixels in, its width is the text plus 34, and it is
  // clicked at its centre.
  Click(ImVec2(kPos.x + kSize.x - 24 - reset_w / 2, kPos.y + 18 + 19));
  EXPECT_EQ(values_[0].current(), "\"Space\"");
  // Quick save has no default, so its value is kept.
  EXPECT_EQ(values_[2].current(), "\"Q\"");
  EXPECT_EQ(launcher_.statuses, (std::vector<std::pair<std::string, bool>>{
                                    {"Key bindings back to the defaults, not saved yet", false}}));
  EXPECT_FALSE(capture_.Capturing());
}

TEST_F(BindingsPageTest, PcActionsButtonOnlyWithPcRows) {
  const float reset_x = kPos.x + kSize.x - 24 - (TextWidth("Reset bindings") + 34);
  // The point is 20 pixels left of the 10-pixel gap before the reset button.
  const ImVec2 pc(reset_x - 10 - 20, kPos.y + 18 + 19);
  Click(pc);
  EXPECT_EQ(section_, "pc");
  section_ = "a";
  rows_.erase(rows_.begin() + 1, rows_.begin() + 3);
  // Values are erased with their rows so indices stay aligned. Screenshot and Quick save were the
  // only PC rows, so the button goes away.
  values_.erase(values_.begin() + 1, values_.begin() + 3);
  Click(pc);
  EXPECT_EQ(section_, "a");
}

TEST_F(BindingsPageTest, BackToControlsClosesThePage) {
  StartCapture(capture_, 0);
  Click(ImVec2(kPos.x + 24 + 10, kPos.y + 18 + 19));
  EXPECT_FALSE(open_);
  EXPECT_FALSE(capture_.Capturing());
}

TEST_F(BindingsPageTest, KeyTextGivesWayOnANarrowPage) {
  EXPECT_GT(Count(Frame(), colors_.accent2), 0);
  EXPECT_EQ(Count(Frame(ImVec2(300, 632)), colors_.accent2), 0);
}

TEST_F(BindingsPageTest, ALongPanelScrollsToItsLastRow) {
  // Fourteen PC action rows: the panel runs far below the page's 632 pixels.
  for (int i = 0; i < 12; ++i) {
    rows_.push_back(Row("pc_" + std::to_string(i), "Action " + std::to_string(i)));
    values_.push_back({"\"\"", "\"\""});
  }
  section_ = "pc";
  const size_t last = 13;
  // Twelve added rows plus Screenshot and Quick save make fourteen; the last one sits below the
  // page.
  EXPECT_GT(PanelRowPoint(last, 0).y, kPos.y + kSize.y);
  Frame();  // the page window learns its content's height
  // The mouse must be over the page for the wheel to scroll its child window.
  context_.MoveMouse(ImVec2(kPos.x + 300, kPos.y + 300));
  Frame();
  ImGui::GetIO().AddMouseWheelEvent(0, -20);
  Frame();
  const float scroll = ImGui::FindWindowByName("##test")->DC.ChildWindows[0]->Scroll.y;
  ImVec2 add = PanelRowPoint(last, 172 + 10);  // nothing bound: the add button comes first
  add.y -= scroll;
  EXPECT_LT(add.y, kPos.y + kSize.y);
  Click(add);
  // The appended rows come last, so the last panel row is the last config row.
  EXPECT_EQ(capture_.CaptureRow, static_cast<int64_t>(rows_.size() - 1));
}

TEST_F(BindingsPageTest, ANarrowPageScrollsSidewaysToTheRightCallouts) {
  // 300 wide: the figure, at its smallest scale, runs past the page's right edge.
  const ImVec2 size(300, 632);
  Frame(size);
  Frame(size);
  ImGuiWindow* page = ImGui::FindWindowByName("##test")->DC.ChildWindows[0];
  // Asks for far more than the content allows; the frame that follows clamps it.
  ImGui::SetScrollX(page, 1000);
  Frame(size);
  ASSERT_GT(page->Scroll.x, 0);
  const ImVec2 b = ComputeBindingsFigure(kPos, size).CalloutPos(Button("b"));
  // The callout is shifted left by the scroll to where it is shown on screen.
  const ImVec2 shown(b.x - page->Scroll.x + 20, b.y + 19);
  ASSERT_LT(shown.x, kPos.x + size.x);
  Click(shown, size);
  EXPECT_EQ(section_, "b");
}

}  // namespace
}  // namespace vyr::launcher
