/*
 * Checks ApplyStyle, which writes the launcher's fixed sizes and theme colours into an ImGuiStyle.
 * The first test gives each ThemeColors field its own opaque value and compares every set size and
 * colour slot. The second test fills unrelated fields with non-default values and applies a
 * default ThemeColors. It then copies back only the fields and slots the first test names and
 * requires the whole struct to match byte for byte, so a change to any other field fails it.
 */
#include "launcher/draw/style.h"

#include <cstring>

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

// Exact float comparison with no tolerance: expected values come from ColorConvertU32ToFloat4, so
// any other rounding path inside ApplyStyle shows up as a failure.
bool Same(ImVec4 a, ImVec4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

TEST(ApplyStyle, SetsTheLauncherSizesAndColours) {
  // Each field gets a different grey, so a colour written to the wrong slot cannot pass by
  // matching another slot's value.
  ThemeColors colors;
  colors.text = 0xFF010101;
  colors.dim = 0xFF020202;
  colors.bg = 0xFF030303;
  colors.panel = 0xFF040404;
  colors.border = 0xFF050505;
  colors.accent = 0xFF060606;
  colors.accent2 = 0xFF070707;
  ImGuiStyle style;
  ApplyStyle(style, colors);

  EXPECT_EQ(style.WindowPadding.x, 0);
  EXPECT_EQ(style.WindowPadding.y, 0);
  EXPECT_EQ(style.WindowRounding, 0);
  EXPECT_EQ(style.WindowBorderSize, 0);
  EXPECT_EQ(style.ChildBorderSize, 0);
  EXPECT_EQ(style.PopupRounding, 8);
  EXPECT_EQ(style.PopupBorderSize, 1);
  EXPECT_EQ(style.FrameRounding, 6);
  EXPECT_EQ(style.ItemSpacing.x, 10);
  EXPECT_EQ(style.ItemSpacing.y, 8);
  EXPECT_EQ(style.ScrollbarSize, 10);
  EXPECT_EQ(style.ScrollbarRounding, 5);

  // Expected colour for each slot; 0 is fully transparent, so ChildBg and ScrollbarBg must come
  // out clear rather than themed.
  const struct {
    ImGuiCol slot;
    ImU32 color;
  } slots[] = {
      {ImGuiCol_Text, colors.text},
      {ImGuiCol_TextDisabled, colors.dim},
      {ImGuiCol_WindowBg, colors.bg},
      {ImGuiCol_ChildBg, 0},
      {ImGuiCol_PopupBg, colors.panel},
      {ImGuiCol_Border, colors.border},
      {ImGuiCol_ScrollbarBg, 0},
      {ImGuiCol_ScrollbarGrab, colors.border},
      {ImGuiCol_ScrollbarGrabHovered, colors.dim},
      {ImGuiCol_ScrollbarGrabActive, colors.accent},
      {ImGuiCol_NavCursor, colors.accent2},
  };
  for (const auto& s : slots) {
    // Streaming s.slot prints the enum index, which tells which slot failed.
    EXPECT_TRUE(Same(style.Colors[s.slot], ImGui::ColorConvertU32ToFloat4(s.color)))
        << "slot " << s.slot;
  }
}

TEST(ApplyStyle, LeavesEverythingElseAlone) {
  // Values ApplyStyle has no reason to touch, set away from their defaults so that resetting the
  // struct would also be caught.
  ImGuiStyle before;
  before.FramePadding = ImVec2(3, 7);
  before.Alpha = 0.75f;
  before.Colors[ImGuiCol_Button] = ImVec4(0.1f, 0.2f, 0.3f, 0.4f);
  ImGuiStyle after = before;
  // A default ThemeColors is enough, because only which fields change matters here, not the values
  // they get.
  ApplyStyle(after, ThemeColors{});

  // Put back what the launcher sets; the rest must be byte for byte what it was.
  ImGuiStyle expected = before;
  expected.WindowPadding = after.WindowPadding;
  expected.WindowRounding = after.WindowRounding;
  expected.WindowBorderSize = after.WindowBorderSize;
  expected.ChildBorderSize = after.ChildBorderSize;
  expected.PopupRounding = after.PopupRounding;
  expected.PopupBorderSize = after.PopupBorderSize;
  expected.FrameRounding = after.FrameRounding;
  expected.ItemSpacing = after.ItemSpacing;
  expected.ScrollbarSize = after.ScrollbarSize;
  expected.ScrollbarRounding = after.ScrollbarRounding;
  // Must list the same slots as the table in the first test; a slot left out here makes the memcmp
  // below fail.
  for (ImGuiCol slot :
       {ImGuiCol_Text, ImGuiCol_TextDisabled, ImGuiCol_WindowBg, ImGuiCol_ChildBg, ImGuiCol_PopupBg,
        ImGuiCol_Border, ImGuiCol_ScrollbarBg, ImGuiCol_ScrollbarGrab,
        ImGuiCol_ScrollbarGrabHovered, ImGuiCol_ScrollbarGrabActive, ImGuiCol_NavCursor}) {
    expected.Colors[slot] = after.Colors[slot];
  }
  // memcmp over the whole struct, rather than field by field, also covers fields this test never
  // names.
  EXPECT_EQ(std::memcmp(&expected, &after, sizeof(ImGuiStyle)), 0);
}

}  // namespace
}  // namespace vyr::launcher
