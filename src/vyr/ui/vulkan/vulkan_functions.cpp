/*
 * Defines and fills the Vulkan function pointers when the build uses VK_NO_PROTOTYPES. Global
 * functions are looked up with a null instance once the loader's vkGetInstanceProcAddr is stored,
 * and the rest through a created instance, so LoadVulkanGlobalFunctions must run first. With
 * linked prototypes, both loaders just return true.
 */
#include "vyr/ui/vulkan/vulkan_functions.h"

#ifdef VK_NO_PROTOTYPES

// One null pointer per listed function, with the name and type the header declares extern.
#define VYR_VULKAN_DEFINE_FUNCTION(name) PFN_##name name = nullptr;
PFN_vkGetInstanceProcAddr vkGetInstanceProcAddr = nullptr;
VYR_VULKAN_GLOBAL_FUNCTIONS(VYR_VULKAN_DEFINE_FUNCTION)
VYR_VULKAN_INSTANCE_FUNCTIONS(VYR_VULKAN_DEFINE_FUNCTION)
#undef VYR_VULKAN_DEFINE_FUNCTION

namespace vyr::ui::vulkan {

namespace {

template <typename Function>
bool LookUp(VkInstance instance, const char* name, Function& function) {
  function = reinterpret_cast<Function>(vkGetInstanceProcAddr(instance, name));
  return function != nullptr;
}

}  // namespace

bool LoadVulkanGlobalFunctions(PFN_vkGetInstanceProcAddr get_instance_proc_addr) {
  vkGetInstanceProcAddr = get_instance_proc_addr;
  if (vkGetInstanceProcAddr == nullptr) return false;
  bool complete = true;
// The lookup sits left of &&, so every function is looked up even after a miss, and complete ends
// false if any one is missing.
#define VYR_VULKAN_LOOK_UP(name) complete = LookUp(VK_NULL_HANDLE, #name, name) && complete;
  VYR_VULKAN_GLOBAL_FUNCTIONS(VYR_VULKAN_LOOK_UP)
  return complete;
}

bool LoadVulkanInstanceFunctions(VkInstance instance) {
  // Needs the lookup function that LoadVulkanGlobalFunctions stored.
  if (vkGetInstanceProcAddr == nullptr) return false;
  bool complete = true;
#define VYR_VULKAN_LOOK_UP_FOR_INSTANCE(name) complete = LookUp(instance, #name, name) && complete;
  VYR_VULKAN_INSTANCE_FUNCTIONS(VYR_VULKAN_LOOK_UP_FOR_INSTANCE)
  return complete;
}

}  // namespace vyr::ui::vulkan

#else

namespace vyr::ui::vulkan {

bool LoadVulkanGlobalFunctions(PFN_vkGetInstanceProcAddr) { return true; }
bool LoadVulkanInstanceFunctions(VkInstance) { return true; }

}  // namespace vyr::ui::vulkan

#endif
