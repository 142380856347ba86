/*
 * Tests the launcher's own colour arithmetic: packing to and from float channels, the disabled
 * accent blend, and ApplyVerticalGradient, which recolours a draw list's vertex range by height.
 * Recolour builds a bare ImDrawList holding only the given vertices and runs the gradient over
 * [first, end). It then returns the colour of every vertex, so tests check the vertices outside
 * the range as well as those inside it.
 */
#include "launcher/draw/widget_colors.h"

#include <vector>

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

// The model's colour arithmetic has no Dear ImGui; its channels must still be the very floats
// Dear ImGui's conversions give, or mixed colours would differ by a step from drawn ones.
TEST(ColorChannels, MatchDearImGuisConversions) {
  // 256 packed colours in which each channel is a different function of v, so a swapped or shifted
  // channel cannot match.
  for (uint32_t v = 0; v < 256; ++v) {
    // For example, v = 1 packs r 0x01, g 0xFE, b 0x5B and a 0x01, with red in the low byte as in
    // IM_COL32.
    const uint32_t color = v | (255 - v) << 8 | (v ^ 0x5A) << 16 | v << 24;
    const ImVec4 imgui = ImGui::ColorConvertU32ToFloat4(color);
    const ColorChannels ours = ToChannels(color);
    EXPECT_EQ(ours.r, imgui.x) << v;
    EXPECT_EQ(ours.g, imgui.y) << v;
    EXPECT_EQ(ours.b, imgui.z) << v;
    EXPECT_EQ(ours.a, imgui.w) << v;
  }
  // Steps of 1/1020, a quarter of one byte step, from about -0.0196 to 1.0196; values outside 0..1
  // test clamping and the in-between ones test rounding.
  for (int i = -20; i <= 1040; ++i) {
    const float f = static_cast<float>(i) / 1020.0f;
    const ColorChannels c{f, 1 - f, f * 0.5f, f};
    EXPECT_EQ(FromChannels(c), ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a))) << f;
  }
}

TEST(DisabledAccent, MovesPanelHot35PercentTowardAccent) {
  ThemeColors colors;
  // Each channel moves 35% of the way from panel_hot toward accent, and 89.25 rounds to 89 = 0x59.
  colors.panel_hot = 0xFF000000;
  colors.accent = 0xFFFFFFFF;
  EXPECT_EQ(DisabledAccent(colors), 0xFF595959u);  // 0.35 x 255 = 89.25
  // Starting from all zero toward 0xFF0000FF, the low byte and the alpha each reach 0x59 while the
  // two middle channels stay 0.
  colors.panel_hot = 0x00000000;
  colors.accent = 0xFF0000FF;
  EXPECT_EQ(DisabledAccent(colors), 0x59000059u);  // alpha moves too
}

// Only the y position and the colour matter to the gradient; uv stays zero.
ImDrawVert Vertex(float y, ImU32 color) { return ImDrawVert{ImVec2(0, y), ImVec2(0, 0), color}; }

std::vector<ImU32> Recolour(const std::vector<ImDrawVert>& vertices, int first, int end, float top,
                            float bottom, const std::vector<ImU32>& stops) {
  // Built with null shared data: only VtxBuffer is filled and read, and nothing is drawn through
  // the list.
  ImDrawList list(nullptr);
  for (const ImDrawVert& v : vertices) list.VtxBuffer.push_back(v);
  ApplyVerticalGradient(&list, first, end, top, bottom, stops);
  std::vector<ImU32> colors;
  for (const ImDrawVert& v : list.VtxBuffer) colors.push_back(v.col);
  return colors;
}

TEST(ApplyVerticalGradient, BlendsStopsByHeight) {
  const ImU32 black = 0xFF000000;
  const ImU32 white = 0xFFFFFFFF;
  const std::vector<ImDrawVert> vertices = {Vertex(-10, 0xFF123456), Vertex(0, 0xFF123456),
                                            Vertex(50, 0xFF123456), Vertex(100, 0xFF123456),
                                            Vertex(300, 0xFF123456)};
  // Heights -10 and 300 fall outside [0, 100] and clamp to the end stops; height 50 is t = 0.5,
  // and 0.5 × 255 = 127.5 gives 0x80.
  EXPECT_EQ(Recolour(vertices, 0, 5, 0, 100, {black, white}),
            (std::vector<ImU32>{black, black, 0xFF808080, white, white}));
  // Three stops: 50 is the middle stop, 75 halfway between the last two.
  const std::vector<ImDrawVert> three = {Vertex(50, white), Vertex(75, white)};
  // With three stops at t 0, 0.5 and 1, height 50 lands exactly on the middle stop. Height 75 is
  // halfway between the last two stops, so the two channels they swap both become 0x80.
  EXPECT_EQ(Recolour(three, 0, 2, 0, 100, {black, 0xFF0000FF, 0xFFFF0000}),
            (std::vector<ImU32>{0xFF0000FF, 0xFF800080}));
}

// Zero height, inverted top and bottom, and a one-stop list each give every vertex the first stop.
TEST(ApplyVerticalGradient, FirstStopWhenFlatOrSingle) {
  const std::vector<ImDrawVert> vertices = {Vertex(0, 0xFF000000), Vertex(100, 0xFF000000)};
  const std::vector<ImU32> first = {0xFF00FF00, 0xFF00FF00};
  EXPECT_EQ(Recolour(vertices, 0, 2, 100, 100, {0xFF00FF00, 0xFFFFFFFF}), first);
  EXPECT_EQ(Recolour(vertices, 0, 2, 100, 0, {0xFF00FF00, 0xFFFFFFFF}), first);
  EXPECT_EQ(Recolour(vertices, 0, 2, 0, 100, {0xFF00FF00}), first);
}

// The result alpha is the smaller of the vertex's and the stop's. Transparent vertices stay
// transparent, and the 0x40 stop caps the 0x80 and 0xFF vertices at 0x40.
TEST(ApplyVerticalGradient, KeepsTheSmallerAlpha) {
  const std::vector<ImDrawVert> vertices = {Vertex(0, 0x00FFFFFF), Vertex(0, 0x80FFFFFF),
                                            Vertex(0, 0xFFFFFFFF)};
  EXPECT_EQ(Recolour(vertices, 0, 3, 0, 10, {0xFF0000FF, 0xFF0000FF}),
            (std::vector<ImU32>{0x000000FF, 0x800000FF, 0xFF0000FF}));
  EXPECT_EQ(Recolour(vertices, 0, 3, 0, 10, {0x400000FF}),
            (std::vector<ImU32>{0x000000FF, 0x400000FF, 0x400000FF}));
}

// Only indices in [first, end) change; first == end changes nothing, and an empty stop list leaves
// every vertex as it was.
TEST(ApplyVerticalGradient, TouchesOnlyTheGivenRange) {
  const ImU32 grey = 0xFF808080;
  const std::vector<ImDrawVert> vertices = {Vertex(0, grey), Vertex(0, grey), Vertex(0, grey)};
  EXPECT_EQ(Recolour(vertices, 1, 2, 0, 10, {0xFF0000FF}),
            (std::vector<ImU32>{grey, 0xFF0000FF, grey}));
  EXPECT_EQ(Recolour(vertices, 2, 2, 0, 10, {0xFF0000FF}), (std::vector<ImU32>{grey, grey, grey}));
  EXPECT_EQ(Recolour(vertices, 0, 3, 0, 10, {}), (std::vector<ImU32>{grey, grey, grey}));
}

}  // namespace
}  // namespace vyr::launcher
