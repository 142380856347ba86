#pragma once
// A Dear ImGui context without a window, for testing what the launcher draws: the font
// atlas holds Dear ImGui's own font, or what `add_fonts` adds, and bakes every size on first
// use as the runtime's drawer lets it (the renderer is said to take texture updates; none is
// uploaded here); the display has a size, and frames run on demand. The caller feeds input
// through ImGui::GetIO() and reads back draw lists and widget results.
#include <functional>

#include <imgui.h>

namespace vyr::testing {

class ImGuiContextForTest {
 public:
  explicit ImGuiContextForTest(ImVec2 display_size = ImVec2(1100, 700),
                               const std::function<void(ImFontAtlas*)>& add_fonts = nullptr) {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = display_size;
    io.DeltaTime = 1.0f / 60.0f;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    if (add_fonts) {
      add_fonts(io.Fonts);
    } else {
      io.Fonts->AddFontDefault();
    }
  }
  ~ImGuiContextForTest() { ImGui::DestroyContext(context_); }
  ImGuiContextForTest(const ImGuiContextForTest&) = delete;
  ImGuiContextForTest& operator=(const ImGuiContextForTest&) = delete;

  // Starts a frame with one full-size window to draw into.
  void BeginFrame() {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("##test", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
  }
  void EndFrame() {
    ImGui::End();
    ImGui::Render();
  }

  // Input goes through Dear ImGui's event queue, as a backend hands it over.
  void MoveMouse(ImVec2 pos) { ImGui::GetIO().AddMousePosEvent(pos.x, pos.y); }
  void SetMouseButton(int button, bool down) { ImGui::GetIO().AddMouseButtonEvent(button, down); }

 private:
  ImGuiContext* context_ = nullptr;
};

}  // namespace vyr::testing
