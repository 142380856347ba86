/*
 * Checks the colour helpers on ImGui's packed ImU32, whose top byte is alpha. ScaleAlpha and
 * DisabledAccent are tested directly. ApplyVerticalGradient is tested on a bare ImDrawList that
 * Recolour fills with vertices and then reads the colours back from.
 */
#include "launcher/widget_colors.h"

#include <vector>

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

TEST(ScaleAlpha, MultipliesAndTruncatesAlphaOnly) {
  struct Case {
    ImU32 color;
    float factor;
    ImU32 expected;
  };
  const Case cases[] = {
      {0xFF123456, 0.45f, 0x72123456},  // 255 x 0.45 = 114.75
      {0x80ABCDEF, 0.6f, 0x4CABCDEF},   // 128 x 0.6 = 76.8
      {0xFF123456, 1.0f, 0xFF123456},
      {0xFF123456, 0.0f, 0x00123456},
      {0x00FFFFFF, 0.5f, 0x00FFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleAlpha(c.color, c.factor), c.expected) << std::hex << c.color << " x " << c.factor;
  }
}

TEST(DisabledAccent, MovesPanelHot35PercentTowardAccent) {
  ThemeColors colors;
  colors.panel_hot = 0xFF000000;
  colors.accent = 0xFFFFFFFF;
  // Each channel moves 35% of the way, truncated: 89.25 becomes 89, which is 0x59.
  EXPECT_EQ(DisabledAccent(colors), 0xFF595959u);  // 0.35 x 255 = 89.25
  colors.panel_hot = 0x00000000;
  colors.accent = 0xFF0000FF;
  EXPECT_EQ(DisabledAccent(colors), 0x59000059u);  // alpha moves too
}

ImDrawVert Vertex(float y, ImU32 color) { return ImDrawVert{ImVec2(0, y), ImVec2(0, 0), color}; }

std::vector<ImU32> Recolour(const std::vector<ImDrawVert>& vertices, int first, int end,
                            float top, float bottom, const std::vector<ImU32>& stops) {
  // Holding vertices needs no shared draw data, so the list is built with nullptr.
  ImDrawList list(nullptr);
  for (const ImDrawVert& v : vertices) list.VtxBuffer.push_back(v);
  // Only vertices in [first, end) are recoloured, by their y position between top and bottom.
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
  // Heights outside 0..100 clamp to the end stops, and 50 lands halfway between them.
  EXPECT_EQ(Recolour(vertices, 0, 5, 0, 100, {black, white}),
            (std::vector<ImU32>{black, black, 0xFF808080, white, white}));
  // Three stops: 50 is the middle stop, 75 halfway between the last two.
  const std::vector<ImDrawVert> three = {Vertex(50, white), Vertex(75, white)};
  EXPECT_EQ(Recolour(three, 0, 2, 0, 100, {black, 0xFF0000FF, 0xFFFF0000}),
            (std::vector<ImU32>{0xFF0000FF, 0xFF800080}));
}

TEST(ApplyVerticalGradient, FirstStopWhenFlatOrSingle) {
  const std::vector<ImDrawVert> vertices = {Vertex(0, 0xFF000000), Vertex(100, 0xFF000000)};
  const std::vector<ImU32> first = {0xFF00FF00, 0xFF00FF00};
  EXPECT_EQ(Recolour(vertices, 0, 2, 100, 100, {0xFF00FF00, 0xFFFFFFFF}), first);
  // A reversed range, with top below bottom, also falls back to the first stop.
  EXPECT_EQ(Recolour(vertices, 0, 2, 100, 0, {0xFF00FF00, 0xFFFFFFFF}), first);
  EXPECT_EQ(Recolour(vertices, 0, 2, 0, 100, {0xFF00FF00}), first);
}

TEST(ApplyVerticalGradient, KeepsTheSmallerAlpha) {
  const std::vector<ImDrawVert> vertices = {Vertex(0, 0x00FFFFFF), Vertex(0, 0x80FFFFFF),
                                            Vertex(0, 0xFFFFFFFF)};
  // Each vertex keeps the smaller of its own alpha and the stop's alpha, so a 0x80 vertex stays
  // 0x80 under an opaque stop.
  EXPECT_EQ(Recolour(vertices, 0, 3, 0, 10, {0xFF0000FF, 0xFF0000FF}),
            (std::vector<ImU32>{0x000000FF, 0x800000FF, 0xFF0000FF}));
  EXPECT_EQ(Recolour(vertices, 0, 3, 0, 10, {0x400000FF}),
            (std::vector<ImU32>{0x000000FF, 0x400000FF, 0x400000FF}));
}

TEST(ApplyVerticalGradient, TouchesOnlyTheGivenRange) {
  const ImU32 grey = 0xFF808080;
  const std::vector<ImDrawVert> vertices = {Vertex(0, grey), Vertex(0, grey), Vertex(0, grey)};
  EXPECT_EQ(Recolour(vertices, 1, 2, 0, 10, {0xFF0000FF}),
            (std::vector<ImU32>{grey, 0xFF0000FF, grey}));
  // When end equals first, nothing is touched, and an empty stop list leaves every colour as it
  // was.
  EXPECT_EQ(Recolour(vertices, 2, 2, 0, 10, {0xFF0000FF}), (std::vector<ImU32>{grey, grey, grey}));
  EXPECT_EQ(Recolour(vertices, 0, 3, 0, 10, {}), (std::vector<ImU32>{grey, grey, grey}));
}

}  // namespace
}  // namespace vyr::launcher
