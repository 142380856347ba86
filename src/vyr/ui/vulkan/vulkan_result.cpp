/*
 * Logs any Vulkan result other than VK_SUCCESS at error level, at the caller's location, and
 * reports success.
 */
#include "vyr/ui/vulkan/vulkan_result.h"

#include "vyr/ui/ui_log.h"

namespace vyr::ui::vulkan {

bool VulkanSucceeded(VkResult result, std::string_view what, std::source_location location) {
  // Only VK_SUCCESS passes, so positive status codes such as VK_INCOMPLETE are treated as failures
  // too.
  if (result == VK_SUCCESS) return true;
  LogAt(GpuLog(), spdlog::level::err, location, "Vulkan: can't {} (VkResult {})", what,
        int(result));
  return false;
}

}  // namespace vyr::ui::vulkan
