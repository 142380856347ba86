#include "launcher/draw/draw_text.h"

#include <string_view>

#include <gtest/gtest.h>

#include "imgui_context.h"

namespace vyr::launcher {
namespace {

// An empty view without a pointer is an empty text, not "up to the terminating zero".
TEST(DrawText, EmptyViewIsAnEmptyText) {
  testing::ImGuiContextForTest imgui;
  imgui.BeginFrame();
  const SizedFont f = FontOrCurrent(nullptr);
  EXPECT_EQ(MeasureText(f, std::string_view()).x, 0);
  EXPECT_EQ(MeasureText(f, std::string_view()).y, f.size);
  EXPECT_GT(MeasureText(f.font, "Wide").x, MeasureText(f.font, "W").x);
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  const int vertices = draw_list->VtxBuffer.Size;
  DrawText(draw_list, f, ImVec2(10, 10), IM_COL32_WHITE, std::string_view());
  DrawText(draw_list, f.font, ImVec2(10, 10), IM_COL32_WHITE, std::string_view());
  EXPECT_EQ(draw_list->VtxBuffer.Size, vertices);
  imgui.EndFrame();
}

}  // namespace
}  // namespace vyr::launcher
