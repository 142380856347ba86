#pragma once
// The graphics-API side of Dear ImGui for one presenter: its renderer backend, set up for
// the presenter's frames and drawing ImGui's draw data into them. The presenter makes it
// (Presenter::MakeImGuiBackend); the ImGui drawer calls it with its own ImGui context
// current, so one drawer never needs to know which API draws.
#include <imgui.h>

namespace vyr::ui {

class ImmediateDrawer;
struct UIDrawContext;

class ImGuiBackend {
 public:
  // Shuts the renderer backend down if it is up (the ImGui context current).
  virtual ~ImGuiBackend() = default;
  ImGuiBackend(const ImGuiBackend&) = delete;
  ImGuiBackend& operator=(const ImGuiBackend&) = delete;

  // Sets the renderer backend up for frames like `context` (again when they changed, such
  // as a new render pass), uploading the font atlas; false when it can't be.
  virtual bool Prepare(UIDrawContext& context) = 0;
  // The font atlas changed: the backend is shut down and set up anew by the next Prepare.
  virtual void Reset() = 0;
  virtual void NewFrame() = 0;
  // Draws `draw_data` into the frame of `context`; `immediate` (or null) is the drawer
  // whose textures the draw data may use.
  virtual void Render(ImDrawData* draw_data, UIDrawContext& context,
                      ImmediateDrawer* immediate) = 0;

 protected:
  ImGuiBackend() = default;
};

}  // namespace vyr::ui
