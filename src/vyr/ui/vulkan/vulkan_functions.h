#pragma once
// The Vulkan functions the runtime calls. Where the Vulkan loader is linked (Linux) they are
// its exported functions. Where it is loaded at run time (Windows: vulkan-1.dll, built with
// VK_NO_PROTOTYPES) they are function pointers of the same names, filled by the two loaders
// below, so the drawing code reads the same in both forms.
#include <vulkan/vulkan.h>

// Looked up before an instance exists.
#define VYR_VULKAN_GLOBAL_FUNCTIONS(X) X(vkCreateInstance)

// Looked up through the instance (device functions included).
#define VYR_VULKAN_INSTANCE_FUNCTIONS(X)       \
  X(vkAcquireNextImageKHR)                     \
  X(vkAllocateCommandBuffers)                  \
  X(vkAllocateDescriptorSets)                  \
  X(vkAllocateMemory)                          \
  X(vkBeginCommandBuffer)                      \
  X(vkBindBufferMemory)                        \
  X(vkBindImageMemory)                         \
  X(vkCmdBeginRenderPass)                      \
  X(vkCmdBindDescriptorSets)                   \
  X(vkCmdBindPipeline)                         \
  X(vkCmdCopyBufferToImage)                    \
  X(vkCmdEndRenderPass)                        \
  X(vkCmdPipelineBarrier)                      \
  X(vkCmdPushConstants)                        \
  X(vkCreateBuffer)                            \
  X(vkCreateCommandPool)                       \
  X(vkCreateDescriptorPool)                    \
  X(vkCreateDescriptorSetLayout)               \
  X(vkCreateDevice)                            \
  X(vkCreateFence)                             \
  X(vkCreateFramebuffer)                       \
  X(vkCreateGraphicsPipelines)                 \
  X(vkCreateImage)                             \
  X(vkCreateImageView)                         \
  X(vkCreatePipelineLayout)                    \
  X(vkCreateRenderPass)                        \
  X(vkCreateSampler)                           \
  X(vkCreateSemaphore)                         \
  X(vkCreateShaderModule)                      \
  X(vkCreateSwapchainKHR)                      \
  X(vkDestroyBuffer)                           \
  X(vkDestroyCommandPool)                      \
  X(vkDestroyDescriptorPool)                   \
  X(vkDestroyDescriptorSetLayout)              \
  X(vkDestroyDevice)                           \
  X(vkDestroyFence)                            \
  X(vkDestroyFramebuffer)                      \
  X(vkDestroyImage)                            \
  X(vkDestroyImageView)                        \
  X(vkDestroyInstance)                         \
  X(vkDestroyPipeline)                         \
  X(vkDestroyPipelineLayout)                   \
  X(vkDestroyRenderPass)                       \
  X(vkDestroySampler)                          \
  X(vkDestroySemaphore)                        \
  X(vkDestroyShaderModule)                     \
  X(vkDestroySurfaceKHR)                       \
  X(vkDestroySwapchainKHR)                     \
  X(vkDeviceWaitIdle)                          \
  X(vkEndCommandBuffer)                        \
  X(vkEnumeratePhysicalDevices)                \
  X(vkFreeCommandBuffers)                      \
  X(vkFreeMemory)                              \
  X(vkGetBufferMemoryRequirements)             \
  X(vkGetDeviceQueue)                          \
  X(vkGetImageMemoryRequirements)              \
  X(vkGetPhysicalDeviceMemoryProperties)       \
  X(vkGetPhysicalDeviceProperties)             \
  X(vkGetPhysicalDeviceQueueFamilyProperties)  \
  X(vkGetPhysicalDeviceSurfaceCapabilitiesKHR) \
  X(vkGetPhysicalDeviceSurfaceFormatsKHR)      \
  X(vkGetPhysicalDeviceSurfaceSupportKHR)      \
  X(vkGetSwapchainImagesKHR)                   \
  X(vkMapMemory)                               \
  X(vkQueuePresentKHR)                         \
  X(vkQueueSubmit)                             \
  X(vkResetCommandBuffer)                      \
  X(vkResetDescriptorPool)                     \
  X(vkResetFences)                             \
  X(vkUnmapMemory)                             \
  X(vkUpdateDescriptorSets)                    \
  X(vkWaitForFences)

#ifdef VK_NO_PROTOTYPES
#define VYR_VULKAN_DECLARE_FUNCTION(name) extern PFN_##name name;
extern PFN_vkGetInstanceProcAddr vkGetInstanceProcAddr;
VYR_VULKAN_GLOBAL_FUNCTIONS(VYR_VULKAN_DECLARE_FUNCTION)
VYR_VULKAN_INSTANCE_FUNCTIONS(VYR_VULKAN_DECLARE_FUNCTION)
#undef VYR_VULKAN_DECLARE_FUNCTION
#endif

namespace vyr::ui::vulkan {

// Takes the global functions from the loader's `get_instance_proc_addr` (SDL hands it out
// once it has loaded the Vulkan library). False when one is missing. Nothing to do where
// the loader is linked.
bool LoadVulkanGlobalFunctions(PFN_vkGetInstanceProcAddr get_instance_proc_addr);

// Takes the remaining functions for `instance`. False when one is missing.
bool LoadVulkanInstanceFunctions(VkInstance instance);

}  // namespace vyr::ui::vulkan
