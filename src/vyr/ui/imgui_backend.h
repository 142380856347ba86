#pragma once
// The graphics-API side of Dear ImGui for one presenter: its renderer backend, set up for
// the presenter's frames and drawing ImGui's draw data into them. The presenter makes it
// (Presenter::MakeImGuiBackend); the ImGui drawer calls it with its own ImGui context
// current, so one drawer never needs to know which API draws.
//
// The renderer backend keeps Dear ImGui's textures itself (ImGuiBackendFlags_RendererHasTextures):
// the font atlas textures are made, grown and destroyed as Dear ImGui asks while draw data
// is rendered, and any other texture is bound through its ImTextureID (the immediate
// drawer's textures), so nothing is uploaded up front.
#include <imgui.h>

namespace vyr::ui {

struct UIDrawContext;

class ImGuiBackend {
 public:
  // Shuts the renderer backend down if it is up (the ImGui context current); its textures go
  // with it and are made again by the next backend.
  virtual ~ImGuiBackend() = default;
  ImGuiBackend(const ImGuiBackend&) = delete;
  ImGuiBackend& operator=(const ImGuiBackend&) = delete;

  // Sets the renderer backend up for frames like `context` (again when they changed, such
  // as a new render pass); false when it can't be.
  virtual bool Prepare(UIDrawContext& context) = 0;
  virtual void NewFrame() = 0;
  // Draws `draw_data` into the frame of `context`, first bringing Dear ImGui's textures up to
  // date.
  virtual void Render(ImDrawData* draw_data, UIDrawContext& context) = 0;

 protected:
  ImGuiBackend() = default;
};

}  // namespace vyr::ui
