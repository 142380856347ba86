#pragma once
// Dear ImGui's Vulkan renderer backend on a Vulkan presenter's frames, with the immediate
// drawer's textures routed around the backend's font-only binding.
#include "vyr/ui/vulkan/vulkan_functions.h"

#include "vyr/ui/imgui_backend.h"

namespace vyr::ui::vulkan {

class VulkanProvider;

class VulkanImGuiBackend final : public ImGuiBackend {
 public:
  explicit VulkanImGuiBackend(VulkanProvider& provider);
  ~VulkanImGuiBackend() override;

  bool Prepare(UIDrawContext& context) override;
  void Reset() override;
  void NewFrame() override;
  void Render(ImDrawData* draw_data, UIDrawContext& context, ImmediateDrawer* immediate) override;

 private:
  bool Init(VkRenderPass render_pass, uint32_t image_count);

  VulkanProvider& provider_;
  VkDescriptorPool descriptor_pool_ = VK_NULL_HANDLE;  // the backend's font descriptor only
  VkRenderPass render_pass_ = VK_NULL_HANDLE;          // the backend's pipeline matches it
  bool ready_ = false;
};

}  // namespace vyr::ui::vulkan
