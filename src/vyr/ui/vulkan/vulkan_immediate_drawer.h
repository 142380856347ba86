#pragma once
// Vulkan textures for Dear ImGui. Each texture's ImGui texture id is its descriptor set,
// which Dear ImGui's Vulkan backend binds for the draw commands that use it: the set's
// layout (one combined image sampler at binding 0, for the fragment stage) is defined as the
// backend's own, so the set fits the backend's pipeline. Textures live independently of the
// backend, which comes and goes with the presenter.
#include <array>
#include <unordered_set>

#include "vyr/ui/vulkan/vulkan_functions.h"

#include "vyr/ui/immediate_drawer.h"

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
  // Null (logged) when the textures' descriptor set layout can't be made.
  static std::unique_ptr<VulkanImmediateDrawer> Create(VulkanProvider& provider);
  ~VulkanImmediateDrawer() override;

  std::unique_ptr<ImmediateTexture> MakeTexture(uint32_t width, uint32_t height, int32_t filter,
                                                bool is_repeated, const uint8_t* data) override;
  bool IsOwnTexture(ImTextureID id) const override;

 private:
  friend class VulkanImmediateTexture;
  explicit VulkanImmediateDrawer(VulkanProvider& provider);
  VkSampler GetSampler(int32_t filter, bool is_repeated);
  void ForgetTexture(VulkanImmediateTexture* texture);

  VulkanProvider& provider_;
  VkDescriptorSetLayout set_layout_ = VK_NULL_HANDLE;
  std::array<VkSampler, 4> samplers_{};  // [filter linear][repeat]
  std::unordered_set<ImTextureID> textures_;
};

}  // namespace vyr::ui::vulkan
