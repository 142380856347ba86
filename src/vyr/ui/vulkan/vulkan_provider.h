#pragma once
// Vulkan: one instance and device shared by the provider's presenters and drawers, which
// must be destroyed before it.
#include <cstdint>
#include <functional>
#include <memory>

#include "vyr/ui/vulkan/vulkan_functions.h"

#include "vyr/ui/graphics_provider.h"

namespace vyr::ui::vulkan {

class VulkanProvider final : public GraphicsProvider {
 public:
  // `with_gpu_emulation`: ask for the device features a guest GPU emulation needs (none are
  // needed by the UI). `with_presentation`: enable window surfaces and swapchains; needs the
  // SDL video subsystem. Null (logged) when no usable device exists; never needs a display
  // without `with_presentation`.
  static std::unique_ptr<VulkanProvider> Create(bool with_gpu_emulation, bool with_presentation);
  ~VulkanProvider() override;

  std::unique_ptr<Presenter> MakePresenter(
      Presenter::HostGpuLossCallback host_gpu_loss_callback) override;
  std::unique_ptr<ImmediateDrawer> MakeImmediateDrawer() override;

  VkInstance instance() const { return instance_; }
  VkPhysicalDevice physical_device() const { return physical_device_; }
  VkDevice device() const { return device_; }
  uint32_t queue_family() const { return queue_family_; }
  VkQueue queue() const { return queue_; }
  bool with_presentation() const { return with_presentation_; }

  // Records commands with `record`, submits them and waits until they have run.
  bool SubmitAndWait(const std::function<void(VkCommandBuffer)>& record);
  // A memory type index with `properties` among `type_bits`, or UINT32_MAX.
  uint32_t FindMemoryType(uint32_t type_bits, VkMemoryPropertyFlags properties) const;

 private:
  VulkanProvider() = default;
  bool Initialize(bool with_presentation);

  bool with_presentation_ = false;
  bool sdl_vulkan_loaded_ = false;
  VkInstance instance_ = VK_NULL_HANDLE;
  VkPhysicalDevice physical_device_ = VK_NULL_HANDLE;
  VkDevice device_ = VK_NULL_HANDLE;
  uint32_t queue_family_ = 0;
  VkQueue queue_ = VK_NULL_HANDLE;
  VkCommandPool upload_command_pool_ = VK_NULL_HANDLE;
  VkPhysicalDeviceMemoryProperties memory_properties_{};
};

}  // namespace vyr::ui::vulkan
