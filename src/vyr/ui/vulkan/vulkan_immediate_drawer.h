#pragma once
// Vulkan textures for Dear ImGui. The 1.86 Vulkan backend always samples its font texture,
// so draw commands using one of these textures are bracketed by the ImGui drawer with a
// callback binding this drawer's own pipeline and the texture's descriptor set, and a
// render-state reset handing back to the backend.
#include <array>
#include <unordered_set>

#include "vyr/ui/vulkan/vulkan_functions.h"

#include "vyr/ui/immediate_drawer.h"

struct ImDrawList;
struct ImDrawCmd;
struct ImDrawData;

namespace vyr::ui::vulkan {

class VulkanProvider;
class VulkanImmediateDrawer;

class VulkanImmediateTexture final : public ImmediateTexture {
 public:
  VulkanImmediateTexture(VulkanImmediateDrawer& drawer, uint32_t width, uint32_t height);
  ~VulkanImmediateTexture() override;

 private:
  friend class VulkanImmediateDrawer;
  VulkanImmediateDrawer& drawer_;
  VkImage image_ = VK_NULL_HANDLE;
  VkDeviceMemory memory_ = VK_NULL_HANDLE;
  VkImageView view_ = VK_NULL_HANDLE;
  VkDescriptorPool descriptor_pool_ = VK_NULL_HANDLE;
  VkDescriptorSet descriptor_set_ = VK_NULL_HANDLE;
};

class VulkanImmediateDrawer final : public ImmediateDrawer {
 public:
  explicit VulkanImmediateDrawer(VulkanProvider& provider);
  ~VulkanImmediateDrawer() override;

  std::unique_ptr<ImmediateTexture> MakeTexture(uint32_t width, uint32_t height, int32_t filter,
                                                bool is_repeated, const uint8_t* data) override;
  bool IsOwnTexture(ImTextureID id) const override;

  // Around the backend's drawing of one frame: where the bind callback records, and the
  // render pass its pipeline must match.
  void BeginFrame(VkCommandBuffer command_buffer, VkRenderPass render_pass);
  void EndFrame();
  // Brackets every draw command of `draw_data` that uses one of this drawer's textures.
  void RouteTextureDraws(ImDrawData* draw_data);

 private:
  friend class VulkanImmediateTexture;
  static void BindTextureCallback(const ImDrawList* list, const ImDrawCmd* cmd);
  bool EnsurePipeline(VkRenderPass render_pass);
  VkSampler GetSampler(int32_t filter, bool is_repeated);
  void ForgetTexture(VulkanImmediateTexture* texture);

  VulkanProvider& provider_;
  VkDescriptorSetLayout set_layout_ = VK_NULL_HANDLE;
  VkPipelineLayout pipeline_layout_ = VK_NULL_HANDLE;
  VkPipeline pipeline_ = VK_NULL_HANDLE;
  VkRenderPass pipeline_render_pass_ = VK_NULL_HANDLE;
  std::array<VkSampler, 4> samplers_{};  // [filter linear][repeat]
  std::unordered_set<const void*> textures_;
  VkCommandBuffer frame_command_buffer_ = VK_NULL_HANDLE;
};

}  // namespace vyr::ui::vulkan
