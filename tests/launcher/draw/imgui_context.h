#pragma once
// A Dear ImGui context without a window, for testing what the launcher draws: the fonts are
// Dear ImGui's own or what `add_fonts` adds, baked at any size on first use as with the
// runtime's drawer; the display has a size, and frames run on demand after a first one
// that shows the test window. After each frame the font textures count as uploaded, as a
// renderer would leave them. The caller feeds input through the helpers here or
// ImGui::GetIO() and reads back draw lists and widget results.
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
    // As the runtime's renderers do: the atlas grows and bakes new sizes between frames.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
    if (add_fonts) {
      add_fonts(io.Fonts);
    } else {
      io.Fonts->AddFontDefault();
    }
    // The test window's first frame, empty: Dear ImGui hovers a new window only from its
    // next frame and moves the navigation onto its first item there, taking a click in that
    // frame for a keyboard activation.
    BeginFrame();
    EndFrame();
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
    UploadTextures();
  }

  void MoveMouse(ImVec2 pos) { ImGui::GetIO().AddMousePosEvent(pos.x, pos.y); }
  void SetMouseButton(int button, bool down) { ImGui::GetIO().AddMouseButtonEvent(button, down); }
  void SetKey(ImGuiKey key, bool down) { ImGui::GetIO().AddKeyEvent(key, down); }

 private:
  // Answers the frame's texture requests as a renderer does, with the texture's address
  // standing in for a graphics texture.
  static void UploadTextures() {
    for (ImTextureData* texture : ImGui::GetPlatformIO().Textures) {
      switch (texture->Status) {
        case ImTextureStatus_WantCreate:
        case ImTextureStatus_WantUpdates:
          texture->SetTexID(reinterpret_cast<ImTextureID>(texture));
          texture->SetStatus(ImTextureStatus_OK);
          break;
        case ImTextureStatus_WantDestroy:
          texture->SetTexID(ImTextureID_Invalid);
          texture->SetStatus(ImTextureStatus_Destroyed);
          break;
        default: break;
      }
    }
  }

  ImGuiContext* context_ = nullptr;
};

}  // namespace vyr::testing
