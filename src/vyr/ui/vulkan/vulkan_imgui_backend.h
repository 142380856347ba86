#pragma once
// Dear ImGui's Vulkan renderer backend on a Vulkan presenter's frames. It keeps the font
// atlas textures itself and binds any ImTextureID as a descriptor set, which is what the
// immediate drawer's textures are.
#include "vyr/ui/vulkan/vulkan_functions.h"

#include "vyr/ui/imgui_backend.h"

namespace vyr::ui::vulkan {

class VulkanProvider;

class VulkanImGuiBackend final : public ImGuiBackend {
 public:
  explicit VulkanImGuiBackend(VulkanProvider& provider);
  ~VulkanImGuiBackend() override;

  bool Prepare(UIDrawContext& context) override;
  void NewFrame() override;
  void Render(ImDrawData* draw_data, UIDrawContext& context) override;

 private:
  bool Init(VkRenderPass render_pass, uint32_t image_count);
  // Shuts the backend down (after a device wait); its textures are made again after Init.
  void Shutdown();

  VulkanProvider& provider_;
  VkRenderPass render_pass_ = VK_NULL_HANDLE;  // the backend's pipeline matches it
  bool ready_ = false;
};

}  // namespace vyr::ui::vulkan
