#include "imgui_context.h"

#include <gtest/gtest.h>

namespace vyr::testing {
namespace {

// A click takes three frames: move, press, release; the button reports it on release.
TEST(ImGuiContextForTest, ClicksAStockButton) {
  ImGuiContextForTest imgui;
  bool clicked = false;
  auto frame = [&] {
    imgui.BeginFrame();
    ImGui::SetCursorScreenPos(ImVec2(10, 10));
    clicked |= ImGui::Button("Press", ImVec2(100, 30));
    imgui.EndFrame();
  };
  imgui.MoveMouse(ImVec2(50, 25));
  frame();
  imgui.SetMouseButton(0, true);
  frame();
  EXPECT_FALSE(clicked);
  imgui.SetMouseButton(0, false);
  frame();
  EXPECT_TRUE(clicked);
}

}  // namespace
}  // namespace vyr::testing
