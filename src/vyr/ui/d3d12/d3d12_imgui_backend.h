#pragma once
// Dear ImGui's Direct3D 12 renderer backend on a Direct3D 12 presenter's frames. Its atlas
// textures take slots of the provider's shader-resource heap through the backend's
// descriptor callbacks, beside the immediate drawer's textures, whose ImGui texture ids are
// their descriptors in that heap: the backend binds them as they are.
#include "vyr/ui/imgui_backend.h"

namespace vyr::ui::d3d12 {

class D3D12Provider;

class D3D12ImGuiBackend final : public ImGuiBackend {
 public:
  explicit D3D12ImGuiBackend(D3D12Provider& provider);
  ~D3D12ImGuiBackend() override;

  bool Prepare(UIDrawContext& context) override;
  void NewFrame() override;
  void Render(ImDrawData* draw_data, UIDrawContext& context) override;

 private:
  void Shutdown();

  D3D12Provider& provider_;
  bool ready_ = false;
};

}  // namespace vyr::ui::d3d12
