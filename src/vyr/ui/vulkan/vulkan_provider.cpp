#include "vyr/ui/vulkan/vulkan_provider.h"

namespace vyr::ui::vulkan {

std::unique_ptr<VulkanProvider> VulkanProvider::Create(bool with_gpu_emulation,
                                                       bool with_presentation) {
  return nullptr;  // not yet
}

VulkanProvider::~VulkanProvider() = default;

std::unique_ptr<Presenter> VulkanProvider::MakePresenter(
    Presenter::HostGpuLossCallback host_gpu_loss_callback) {
  return nullptr;
}

std::unique_ptr<ImmediateDrawer> VulkanProvider::MakeImmediateDrawer() { return nullptr; }

bool VulkanProvider::SubmitAndWait(const std::function<void(VkCommandBuffer)>& record) {
  return false;
}

uint32_t VulkanProvider::FindMemoryType(uint32_t type_bits, VkMemoryPropertyFlags properties) const {
  return UINT32_MAX;
}

}  // namespace vyr::ui::vulkan
