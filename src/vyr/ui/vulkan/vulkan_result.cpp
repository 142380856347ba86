#include "vyr/ui/vulkan/vulkan_result.h"

#include "vyr/ui/ui_log.h"

namespace vyr::ui::vulkan {

bool VulkanSucceeded(VkResult result, std::string_view what, std::source_location location) {
  if (result == VK_SUCCESS) return true;
  if (spdlog::logger* logger = GetLoggerRaw(GpuLog());
      logger && logger->should_log(spdlog::level::err)) {
    logger->log(spdlog::source_loc{location.file_name(), int(location.line()),
                                   location.function_name()},
                spdlog::level::err, "Vulkan: can't {} (VkResult {})", what, int(result));
  }
  return false;
}

}  // namespace vyr::ui::vulkan
