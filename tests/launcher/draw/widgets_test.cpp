/*
 * Drives the launcher's custom widgets through real Dear ImGui frames and checks three things: the
 * rectangle each one reserves, how clicks, drags and arrow keys change its value, and which theme
 * colours its vertices carry. WidgetTest points ActiveTheme at distinct opaque colours, leaves
 * ActiveFonts null and applies the launcher style. Each Frame places one widget at kOrigin,
 * records its item rectangle and the next cursor position, and ends the frame, so the draw data
 * can be scanned for vertex colours. Click and Drag spread an interaction over several frames,
 * because ImGui sees hover, press and release in separate frames. The define enables ImVec2
 * arithmetic such as kOrigin + ImVec2(10, 10).
 */
#define IMGUI_DEFINE_MATH_OPERATORS
#include "launcher/draw/widgets.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include "imgui_context.h"
#include "launcher/draw/style.h"

namespace vyr::launcher {
namespace {

using testing::ImGuiContextForTest;

// Every colour distinct and opaque, so a vertex tells which one it was drawn with.
ThemeColors TestColors() {
  ThemeColors c;
  c.panel = 0xFF101010;
  c.panel_hot = 0xFF202020;
  c.border = 0xFF303030;
  c.text = 0xFF404040;
  c.dim = 0xFF505050;
  c.accent = 0xFF0000C0;
  c.accent_hi = 0xFF0000E0;
  c.accent_text = 0xFFF0F0F0;
  c.warn = 0xFF00C0C0;
  c.accent2 = 0xFFC000C0;
  return c;
}

// Every widget starts here; the expected rectangle corners and the click points are offsets from
// it.
const ImVec2 kOrigin(40, 40);

// Draws one widget per frame at kOrigin and drives the mouse.
class WidgetTest : public ::testing::Test {
 protected:
  // The widgets read ActiveTheme and ActiveFonts, so both must point at fixture state before the
  // first Frame.
  void SetUp() override {
    ActiveTheme = &colors_;
    ActiveFonts = nullptr;
    // The cursor checks below rely on the ItemSpacing.y this sets.
    ApplyStyle(ImGui::GetStyle(), colors_);
  }

  // One frame; returns the widget's result and records the rectangle it reserved.
  bool Frame(const std::function<bool()>& widget) {
    imgui_.BeginFrame();
    ImGui::SetCursorScreenPos(kOrigin);
    const bool result = widget();
    // Read before EndFrame, while the widget is still the last item submitted.
    reserved_ = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    cursor_after_ = ImGui::GetCursorScreenPos();
    imgui_.EndFrame();
    return result;
  }

  // Move, press, release at `at`; true when any of the three frames reported true.
  bool Click(ImVec2 at, const std::function<bool()>& widget) {
    // The first frame with the mouse in place registers the hover before the button goes down.
    imgui_.MoveMouse(at);
    bool result = Frame(widget);
    imgui_.SetMouseButton(0, true);
    result |= Frame(widget);
    imgui_.SetMouseButton(0, false);
    result |= Frame(widget);
    return result;
  }

  // Presses at `at`, drags to `to` and releases; true when any frame reported true.
  bool Drag(ImVec2 at, ImVec2 to, const std::function<bool()>& widget) {
    imgui_.MoveMouse(at);
    bool result = Frame(widget);
    imgui_.SetMouseButton(0, true);
    result |= Frame(widget);
    imgui_.MoveMouse(to);
    result |= Frame(widget);
    imgui_.SetMouseButton(0, false);
    result |= Frame(widget);
    return result;
  }

  // Whether the last frame drew a vertex of exactly this colour.
  static bool Drew(ImU32 color) {
    // Draw data from the frame that ended last; all command lists are scanned, since popups draw
    // into their own.
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
      for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
        if (v.col == color) return true;
      }
    }
    return false;
  }

  static float TextWidth(const std::string& text) {
    // Measures with the atlas's first font at its LegacySize, which is what the widgets use while
    // ActiveFonts is null, so the expected widths match exactly.
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    return font->CalcTextSizeA(font->LegacySize, FLT_MAX, 0, text.c_str()).x;
  }

  ImVec2 ReservedSize() const { return reserved_.GetSize(); }

  ImGuiContextForTest imgui_;
  ThemeColors colors_ = TestColors();
  ImRect reserved_;
  ImVec2 cursor_after_;
};

TEST_F(WidgetTest, EachWidgetReservesItsSize) {
  // The expected sizes encode each widget's padding. For example, a plain or accent button is text
  // + 34 by 38, and a primary one text + 76 by 46. A SegmentedChoice is 6 plus text + 26 per
  // segment plus 2 per gap, so an empty one is 6 wide, and a SelectBox is at least 220 wide, or
  // text + 52 if that is wider.
  const std::vector<std::string> none;
  const std::vector<std::string> two = {"Low", "High"};
  const std::vector<std::string> wide = {std::string(40, 'W')};
  int index = 0;
  bool flag = false;
  double value = 1;
  const struct {
    const char* name;
    std::function<bool()> widget;
    ImVec2 size;
  } cases[] = {
      {"NavItem", [] { return NavItem("Video", false, 200); }, ImVec2(200, 38)},
      {"ToggleSwitch", [&] { return ToggleSwitch("##value", flag, false); }, ImVec2(42, 24)},
      {"Slider", [&] { return Slider("##value", value, 0, 2, 0.5, "1.0", false); },
       ImVec2(310, 26)},
      {"SelectBox narrow", [&] { return SelectBox("##value", two, index, false); },
       ImVec2(220, 32)},
      {"SelectBox wide", [&] { return SelectBox("##value", wide, index, false); },
       ImVec2(TextWidth(wide[0]) + 52, 32)},
      {"SegmentedChoice empty", [&] { return SegmentedChoice("##value", none, {}, index, false); },
       ImVec2(6, 32)},
      {"SegmentedChoice two", [&] { return SegmentedChoice("##value", two, {}, index, false); },
       ImVec2(6 + TextWidth("Low") + 26 + TextWidth("High") + 26 + 2, 32)},
      {"StyledButton plain", [] { return StyledButton("Save", ButtonStyle::Plain, false); },
       ImVec2(TextWidth("Save") + 34, 38)},
      {"StyledButton accent", [] { return StyledButton("Save", ButtonStyle::Accent, true); },
       ImVec2(TextWidth("Save") + 34, 38)},
      {"StyledButton primary", [] { return StyledButton("PLAY", ButtonStyle::Primary, false); },
       ImVec2(TextWidth("PLAY") + 76, 46)},
      {"KeyChip", [] { return KeyChip("##key", "Ctrl+F5", false); },
       ImVec2(TextWidth("Ctrl+F5") + 36, 28)},
      {"AddBindingButton", [] { return AddBindingButton("##add", false); },
       ImVec2(TextWidth("+ Add") + 22, 28)},
      {"AddBindingButton capturing", [] { return AddBindingButton("##add", true); },
       ImVec2(TextWidth("Press a key or mouse button…") + 22, 28)},
  };
  for (const auto& c : cases) {
    // With no input in the frame, no widget reports a change.
    EXPECT_FALSE(Frame(c.widget)) << c.name;
    EXPECT_EQ(reserved_.Min.x, kOrigin.x) << c.name;
    EXPECT_EQ(reserved_.Min.y, kOrigin.y) << c.name;
    EXPECT_FLOAT_EQ(ReservedSize().x, c.size.x) << c.name;
    EXPECT_FLOAT_EQ(ReservedSize().y, c.size.y) << c.name;
    // The next item goes below, one item spacing further down.
    EXPECT_EQ(cursor_after_.y, kOrigin.y + c.size.y + ImGui::GetStyle().ItemSpacing.y) << c.name;
  }
}

// PadCallout uses the position and size it is given, not the cursor at kOrigin; the click at (350,
// 220) lies inside 300..420 by 200..244.
TEST_F(WidgetTest, PadCalloutSitsWhereItIsTold) {
  const auto callout = [] {
    return PadCallout("##lt", ImVec2(300, 200), ImVec2(120, 44), "LT", "Aim", false);
  };
  Frame(callout);
  EXPECT_EQ(reserved_.Min.x, 300);
  EXPECT_EQ(reserved_.Min.y, 200);
  EXPECT_EQ(ReservedSize().x, 120);
  EXPECT_EQ(ReservedSize().y, 44);
  EXPECT_TRUE(Click(ImVec2(350, 220), callout));
}

TEST_F(WidgetTest, ClickableWidgetsReportAPressOnRelease) {
  const struct {
    const char* name;
    std::function<bool()> widget;
  } cases[] = {
      {"NavItem", [] { return NavItem("Video", true, 200); }},
      {"StyledButton", [] { return StyledButton("Save", ButtonStyle::Accent, false); }},
      {"Primary", [] { return StyledButton("PLAY", ButtonStyle::Primary, false); }},
      {"AddBindingButton", [] { return AddBindingButton("##add", false); }},
  };
  for (const auto& c : cases) {
    // The point 10 in from kOrigin is inside each of these widgets, and the press counts across
    // the three frames of Click.
    EXPECT_TRUE(Click(kOrigin + ImVec2(10, 10), c.widget)) << c.name;
  }
  // The same click on a button whose last argument is true reports nothing.
  EXPECT_FALSE(Click(kOrigin + ImVec2(10, 10),
                     [] { return StyledButton("Save", ButtonStyle::Plain, true); }));
}

TEST_F(WidgetTest, ToggleSwitchFlipsAndDrawsTheNewStateAtOnce) {
  bool on = false;
  const auto toggle = [&] { return ToggleSwitch("##value", on, false); };
  // (20, 12) lies inside the 42 by 24 switch.
  imgui_.MoveMouse(kOrigin + ImVec2(20, 12));
  Frame(toggle);
  EXPECT_TRUE(Drew(colors_.border));  // off: outlined
  imgui_.SetMouseButton(0, true);
  Frame(toggle);
  imgui_.SetMouseButton(0, false);
  // The release frame flips the value, returns true and already draws the on colours in that same
  // frame.
  EXPECT_TRUE(Frame(toggle));
  EXPECT_TRUE(on);
  EXPECT_TRUE(Drew(colors_.accent));       // on track in the same frame
  EXPECT_TRUE(Drew(colors_.accent_text));  // on knob
  EXPECT_FALSE(Drew(colors_.border));      // no outline when on
  // The frame after the change, with no new input, reports nothing.
  EXPECT_FALSE(Frame(toggle));

  bool locked = true;
  // A switch with its last argument true ignores the click. Its on track uses DisabledAccent and
  // its knob accent_text at 60% alpha.
  EXPECT_FALSE(
      Click(kOrigin + ImVec2(20, 12), [&] { return ToggleSwitch("##value", locked, true); }));
  EXPECT_TRUE(locked);
  EXPECT_TRUE(Drew(DisabledAccent(colors_)));
  EXPECT_TRUE(Drew(ScaleAlpha(colors_.accent_text, 0.6f)));
}

TEST_F(WidgetTest, SegmentedChoiceSelectsEnabledSegments) {
  const std::vector<std::string> labels = {"Off", "Low", "High"};
  // Segments start 3 in, each is text + 26 wide with 2 between, and the extra 5 puts the point
  // just inside the second segment.
  const float low_x = kOrigin.x + 3 + TextWidth("Off") + 26 + 2 + 5;
  const float high_x = low_x + TextWidth("Low") + 26 + 2;
  int selected = 0;
  std::vector<bool> enabled = {true, true, false};
  const auto choice = [&] { return SegmentedChoice("##value", labels, enabled, selected, false); };

  EXPECT_TRUE(Click(ImVec2(low_x, kOrigin.y + 16), choice));
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(Click(ImVec2(low_x, kOrigin.y + 16), choice));   // already selected
  EXPECT_FALSE(Click(ImVec2(high_x, kOrigin.y + 16), choice));  // segment disabled
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(Drew(ScaleAlpha(colors_.dim, 0.45f)));  // the disabled segment's label

  enabled.clear();  // an empty list enables every segment
  EXPECT_TRUE(Click(ImVec2(high_x, kOrigin.y + 16), choice));
  EXPECT_EQ(selected, 2);
  // Three segments: 6, plus 26 for each of the three segments (78), plus 2 for each of the two
  // gaps (4).
  EXPECT_EQ(ReservedSize().x, 6 + TextWidth("Off") + TextWidth("Low") + TextWidth("High") + 78 + 4);
}

TEST_F(WidgetTest, DisabledSegmentedChoiceKeepsItsSelectionVisible) {
  const std::vector<std::string> labels = {"Off", "On"};
  int selected = 1;
  // The selected segment stays visible in DisabledAccent with accent_text on it, while the plain
  // accent colour is never drawn.
  EXPECT_FALSE(Click(kOrigin + ImVec2(8, 16),
                     [&] { return SegmentedChoice("##value", labels, {}, selected, true); }));
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(Drew(DisabledAccent(colors_)));
  EXPECT_TRUE(Drew(colors_.accent_text));
  EXPECT_TRUE(Drew(ScaleAlpha(colors_.dim, 0.45f)));
  EXPECT_FALSE(Drew(colors_.accent));
}

// The track runs from x + 8 to x + 222.
float TrackX(float fraction) { return kOrigin.x + 8 + 214 * fraction; }

// Each drag starts at the track middle, value 1 of 0..2. TrackX(0.3) is 64.2 past the track start,
// which the floor makes 64, so step 0 gives 2 × 64 / 214 ≈ 0.598, and step 0.5 snaps that to 0.5.
// Going 300 past either end clamps to 0 or 2.
TEST_F(WidgetTest, SliderDragSnapsToTheStepAndStopsAtTheEnds) {
  const struct {
    double step;
    float to;
    double expected;
  } cases[] = {
      {0.5, TrackX(0.3f), 0.5},
      {0, TrackX(0.3f), 2.0 * 64 / 214},  // ImGui floors the mouse position
      {0.5, TrackX(0.3f) - 300, 0},
      {0.5, TrackX(1) + 300, 2},
  };
  for (const auto& c : cases) {
    double value = 1;
    EXPECT_TRUE(Drag(ImVec2(TrackX(0.5f), kOrigin.y + 13), ImVec2(c.to, kOrigin.y + 13), [&] {
      return Slider("##value", value, 0, 2, c.step, "", false);
    })) << c.to;
    EXPECT_NEAR(value, c.expected, 1e-5) << c.step << " " << c.to;
  }
}

// When min equals max, a drag neither moves the value nor reports a change.
TEST_F(WidgetTest, SliderWithoutRangeNeverMoves) {
  double value = 5;
  EXPECT_FALSE(Drag(ImVec2(TrackX(0.5f), kOrigin.y + 13), ImVec2(TrackX(0.9f), kOrigin.y + 13),
                    [&] { return Slider("##value", value, 5, 5, 1, "5", false); }));
  EXPECT_EQ(value, 5);
}

// A value outside min..max is not clamped just by drawing the slider.
TEST_F(WidgetTest, SliderOutOfRangeKeepsItsValueUntilEdited) {
  double value = 50;
  EXPECT_FALSE(Frame([&] { return Slider("##value", value, 0, 10, 1, "50", false); }));
  EXPECT_EQ(value, 50);
}

// One arrow press adds or subtracts one step without snapping, for example 0.3 + 1 = 1.3. Left
// from 0.3 clamps to 0, step 0 leaves the value unchanged, and a disabled slider ignores the key.
TEST_F(WidgetTest, SliderTakesArrowPressesWhileFocused) {
  ImGuiIO& io = ImGui::GetIO();
  const struct {
    ImGuiKey key;
    double step;
    bool disabled;
    double expected;
  } cases[] = {
      {ImGuiKey_RightArrow, 1, false, 1.3},  // not snapped to the step grid
      {ImGuiKey_LeftArrow, 1, false, 0},     // clamped
      {ImGuiKey_RightArrow, 0, false, 0.3},
      {ImGuiKey_RightArrow, 1, true, 0.3},
  };
  for (const auto& c : cases) {
    double value = 0.3;
    bool changed = false;
    const auto slider = [&] {
      // Focus is set every frame, so the slider owns the arrow keys for the whole press.
      ImGui::SetFocusID(ImGui::GetID("##value"), ImGui::GetCurrentWindow());
      return Slider("##value", value, 0, 10, c.step, "", c.disabled);
    };
    Frame(slider);
    io.AddKeyEvent(c.key, true);
    changed |= Frame(slider);
    io.AddKeyEvent(c.key, false);
    changed |= Frame(slider);
    EXPECT_NEAR(value, c.expected, 1e-9) << c.key << " " << c.step << " " << c.disabled;
    // The slider reports a change exactly when the value moved.
    EXPECT_EQ(changed, c.expected != 0.3);
  }

  // Not focused: the keys belong to someone else.
  double value = 5;
  Frame([&] { return Slider("##value", value, 0, 10, 1, "", false); });
  // Clearing NavId takes focus away from the slider before the key goes down.
  ImGui::GetCurrentContext()->NavId = 0;
  io.AddKeyEvent(ImGuiKey_RightArrow, true);
  Frame([&] { return Slider("##value", value, 0, 10, 1, "", false); });
  io.AddKeyEvent(ImGuiKey_RightArrow, false);
  Frame([&] { return Slider("##value", value, 0, 10, 1, "", false); });
  EXPECT_EQ(value, 5);
}

TEST_F(WidgetTest, SelectBoxOpensAListAndPicks) {
  const std::vector<std::string> labels = {"Windowed", "Fullscreen", "Borderless"};
  int selected = -1;
  const auto select = [&] { return SelectBox("##value", labels, selected, false); };
  // Opening the list is not a change, so the click returns false.
  EXPECT_FALSE(Click(kOrigin + ImVec2(50, 16), select));
  EXPECT_TRUE(ImGui::IsPopupOpen("##list", ImGuiPopupFlags_AnyPopupId));
  // The list starts 4 below the box, without padding; options are 30 high, 8 apart.
  const float option_y = kOrigin.y + 32 + 4 + 38 * 2 + 15;
  EXPECT_TRUE(Click(ImVec2(kOrigin.x + 50, option_y), select));
  EXPECT_EQ(selected, 2);
  EXPECT_FALSE(ImGui::IsPopupOpen("##list", ImGuiPopupFlags_AnyPopupId));

  // Choosing the option already selected closes the list without a change.
  Click(kOrigin + ImVec2(50, 16), select);
  EXPECT_FALSE(Click(ImVec2(kOrigin.x + 50, option_y), select));
  EXPECT_EQ(selected, 2);
  EXPECT_FALSE(ImGui::IsPopupOpen("##list", ImGuiPopupFlags_AnyPopupId));
}

TEST_F(WidgetTest, DisabledSelectBoxStaysClosed) {
  const std::vector<std::string> labels = {"A", "B"};
  int selected = 0;
  // With its last argument true, clicking the box does not open the popup.
  Click(kOrigin + ImVec2(50, 16), [&] { return SelectBox("##value", labels, selected, true); });
  EXPECT_FALSE(ImGui::IsPopupOpen("##list", ImGuiPopupFlags_AnyPopupId));
}

TEST_F(WidgetTest, PrimaryButtonIsAGradientFromAccentHiToAccent) {
  const auto play = [] { return StyledButton("PLAY", ButtonStyle::Primary, false); };
  // The anti-aliased fill: opaque vertices 0.5 inside the edge, transparent ones 0.5 outside.
  const auto colours_at = [](float y) {
    std::vector<ImU32> colours;
    for (const ImDrawVert& v : ImGui::GetDrawData()->CmdLists[0]->VtxBuffer) {
      if (std::fabs(v.pos.y - y) < 0.01f) colours.push_back(v.col);
    }
    return colours;
  };
  const auto all = [](const std::vector<ImU32>& colours, ImU32 colour) {
    return !colours.empty() &&
           std::all_of(colours.begin(), colours.end(), [&](ImU32 c) { return c == colour; });
  };
  // The mouse is parked far away, so the button is drawn unhovered.
  imgui_.MoveMouse(ImVec2(0, 600));
  Frame(play);
  const ImU32 hi = colors_.accent_hi;
  // Across the 46-high button, an inner vertex at y + 0.5 sits at t = 0.5/46 from accent_hi toward
  // accent, and one at y + 45.5 at t = 45.5/46.
  EXPECT_TRUE(all(colours_at(kOrigin.y + 0.5f), MixColor(hi, colors_.accent, 0.5f / 46)));
  EXPECT_TRUE(all(colours_at(kOrigin.y + 45.5f), MixColor(hi, colors_.accent, 45.5f / 46)));
  // The outer anti-aliasing fringe keeps the edge colour with its alpha cleared.
  EXPECT_TRUE(all(colours_at(kOrigin.y - 0.5f), hi & ~IM_COL32_A_MASK));
  EXPECT_TRUE(all(colours_at(kOrigin.y + 46.5f), colors_.accent & ~IM_COL32_A_MASK));

  imgui_.MoveMouse(kOrigin + ImVec2(20, 20));
  Frame(play);
  // Hovering moves the top colour 10% toward white, while the bottom stays accent.
  const ImU32 hovered_top = MixColor(hi, IM_COL32_WHITE, 0.1f);
  EXPECT_TRUE(all(colours_at(kOrigin.y + 0.5f), MixColor(hovered_top, colors_.accent, 0.5f / 46)));
}

TEST_F(WidgetTest, KeyChipCrossIsItsOnlyItem) {
  const std::string key = "Ctrl+F5";
  // The cross sits text + 14 + 9 from the chip's left edge, right of the key text.
  const float cross_x = kOrigin.x + TextWidth(key) + 14 + 9;
  bool conflict = true;
  const auto chip = [&] { return KeyChip("##key", key, conflict); };
  EXPECT_FALSE(Click(kOrigin + ImVec2(5, 14), chip));  // the chip body is no button
  EXPECT_TRUE(Drew(colors_.warn));
  // A conflict draws the outline in warn instead of border.
  EXPECT_FALSE(Drew(colors_.border));
  EXPECT_TRUE(Click(ImVec2(cross_x, kOrigin.y + 14), chip));
  conflict = false;
  Frame(chip);
  EXPECT_FALSE(Drew(colors_.warn));
}

TEST_F(WidgetTest, KeyChipOutOfSightTakesItsPlaceUndrawn) {
  const std::string key = "F5";
  const auto chip = [&] {
    ImGui::SetCursorScreenPos(ImVec2(5000, kOrigin.y));  // far right of the 1100-wide window
    return KeyChip("##key", key, true);
  };
  Frame(chip);
  EXPECT_FALSE(Drew(colors_.panel_hot));
  EXPECT_FALSE(Drew(colors_.warn));
  // Off screen, the chip draws neither fill nor outline but still reserves its full size, so the
  // layout after it does not shift.
  EXPECT_FLOAT_EQ(ReservedSize().x, TextWidth(key) + 36);
  EXPECT_FLOAT_EQ(ReservedSize().y, 28);
}

TEST_F(WidgetTest, AddBindingButtonWhileCapturingHasNoHoverFill) {
  imgui_.MoveMouse(kOrigin + ImVec2(5, 5));
  Frame([] { return AddBindingButton("##add", true); });
  // The second frame checks hover as it stands once the mouse has rested. While capturing, the
  // button draws accent without the panel hover fill; after capture ends, the same hover shows the
  // panel fill and the text colour.
  Frame([] { return AddBindingButton("##add", true); });
  EXPECT_TRUE(Drew(colors_.accent));
  EXPECT_FALSE(Drew(colors_.panel));
  Frame([] { return AddBindingButton("##add", false); });
  EXPECT_TRUE(Drew(colors_.panel));
  EXPECT_TRUE(Drew(colors_.text));
}

TEST_F(WidgetTest, NavItemMarksTheSelectedPage) {
  imgui_.MoveMouse(ImVec2(0, 600));
  Frame([] { return NavItem("Video", true, 200); });
  // The selected item draws a panel_hot background, an accent marker and text-coloured label; the
  // unselected one drops the accent and uses dim.
  EXPECT_TRUE(Drew(colors_.panel_hot));
  EXPECT_TRUE(Drew(colors_.accent));
  EXPECT_TRUE(Drew(colors_.text));
  Frame([] { return NavItem("Video", false, 200); });
  EXPECT_FALSE(Drew(colors_.accent));
  EXPECT_TRUE(Drew(colors_.dim));
}

TEST_F(WidgetTest, LauncherFontsAreUsedAtTheirOwnSize) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  ImFontConfig config;
  config.SizePixels = 26;
  LauncherFonts fonts;
  // display21 is added at 26 px, so the primary button's width must come from that font at that
  // size, not from the default font.
  fonts.display21 = {atlas->AddFontDefault(&config), 26};
  ActiveFonts = &fonts;
  Frame([] { return StyledButton("PLAY", ButtonStyle::Primary, false); });
  EXPECT_FLOAT_EQ(ReservedSize().x,
                  fonts.display21.font->CalcTextSizeA(26, FLT_MAX, 0, "PLAY").x + 76);
  EXPECT_EQ(ReservedSize().y, 46);
  EXPECT_EQ(CaptionFont().font, ImGui::GetFont());  // no body13 nor body15
  // Reset so later tests never see a pointer to this test's local fonts.
  ActiveFonts = nullptr;
}

}  // namespace
}  // namespace vyr::launcher
