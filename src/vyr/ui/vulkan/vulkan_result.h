#pragma once
// Checks of the results of Vulkan calls: a failed call is logged and its handle never used.
#include <source_location>
#include <string_view>

#include "vyr/ui/vulkan/vulkan_functions.h"

namespace vyr::ui::vulkan {

// False when `result` is not VK_SUCCESS, with "Vulkan: can't <what> (VkResult N)" logged at
// error level, at the caller's source location.
bool VulkanSucceeded(VkResult result, std::string_view what,
                     std::source_location location = std::source_location::current());

// The same for a call that makes `handle`: after a failure the handle is null, since the call
// leaves it undefined, and whatever releases the handles made so far skips it.
template <typename Handle>
bool VulkanMade(VkResult result, Handle& handle, std::string_view what,
                std::source_location location = std::source_location::current()) {
  if (VulkanSucceeded(result, what, location)) return true;
  handle = VK_NULL_HANDLE;
  return false;
}

}  // namespace vyr::ui::vulkan
