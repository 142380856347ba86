// A Vulkan layer for the host's Vulkan loader that loses the device on request: once the
// file named by DEVICE_LOSS_TRIGGER exists, every vkQueuePresentKHR and vkQueueSubmit
// answers VK_ERROR_DEVICE_LOST without doing anything. Under Wine it sits below winevulkan,
// so the Windows program sees the loss as its driver would report it, through vkd3d and
// DXGI for Direct3D 12 or straight for Vulkan.
#include <unistd.h>
#include <vulkan/vk_layer.h>
#include <vulkan/vulkan.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// The record kept per instance under its dispatch key: the next layer's vkGetInstanceProcAddr, to
// which vkGetInstanceProcAddr forwards every name this layer does not answer itself.
struct InstanceData {
  PFN_vkGetInstanceProcAddr get_proc_addr;
};
// The next layer's entries for one device, fetched once in CreateDevice so that QueuePresent and
// QueueSubmit can forward a call without looking anything up again.
struct DeviceData {
  PFN_vkGetDeviceProcAddr get_proc_addr;
  PFN_vkQueuePresentKHR queue_present;
  PFN_vkQueueSubmit queue_submit;
};

// Guards both maps; each lookup copies its record out under the lock and calls the next layer only
// after the lock is released.
std::mutex g_mutex;
std::unordered_map<void*, InstanceData> g_instances;
std::unordered_map<void*, DeviceData> g_devices;

// Dispatchable handles of one instance or device share the loader's dispatch pointer.
void* DispatchKey(const void* handle) { return *static_cast<void* const*>(handle); }

// Reads the variable and checks for the file on every call, so creating the file mid-run makes
// every later present and submit fail; with the variable unset the device is never lost.
bool Lost() {
  const char* trigger = std::getenv("DEVICE_LOSS_TRIGGER");
  return trigger && access(trigger, F_OK) == 0;
}

// map::at throws std::out_of_range for a handle whose device was not created through CreateDevice
// here.
DeviceData DeviceOf(const void* handle) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_devices.at(DispatchKey(handle));
}

// Walks a pNext chain to the loader's link structure, the one of the given type whose function is
// VK_LAYER_LINK_INFO, or null when the chain has none; the const is cast away because the caller
// advances pLayerInfo in place.
template <typename Info, typename Type>
Info* FindLinkInfo(const void* next, Type type) {
  auto* info = static_cast<Info*>(const_cast<void*>(next));
  while (info && !(info->sType == type && info->function == VK_LAYER_LINK_INFO)) {
    info = static_cast<Info*>(const_cast<void*>(info->pNext));
  }
  return info;
}

VKAPI_ATTR VkResult VKAPI_CALL CreateInstance(const VkInstanceCreateInfo* create_info,
                                              const VkAllocationCallbacks* allocator,
                                              VkInstance* instance) {
  auto* link = FindLinkInfo<VkLayerInstanceCreateInfo>(
      create_info->pNext, VK_STRUCTURE_TYPE_LOADER_INSTANCE_CREATE_INFO);
  if (!link) return VK_ERROR_INITIALIZATION_FAILED;
  PFN_vkGetInstanceProcAddr next = link->u.pLayerInfo->pfnNextGetInstanceProcAddr;
  // Advancing the link before calling down hands the next layer the rest of the chain; without it
  // the next layer would find its own entry again.
  link->u.pLayerInfo = link->u.pLayerInfo->pNext;
  // vkCreateInstance is a global command, so it is fetched with a null instance.
  auto create = reinterpret_cast<PFN_vkCreateInstance>(next(VK_NULL_HANDLE, "vkCreateInstance"));
  VkResult result = create(create_info, allocator, instance);
  if (result == VK_SUCCESS) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Recorded only when creation succeeded, under the key of the new instance.
    g_instances[DispatchKey(*instance)] = {next};
  }
  return result;
}

VKAPI_ATTR VkResult VKAPI_CALL CreateDevice(VkPhysicalDevice physical_device,
                                            const VkDeviceCreateInfo* create_info,
                                            const VkAllocationCallbacks* allocator,
                                            VkDevice* device) {
  auto* link = FindLinkInfo<VkLayerDeviceCreateInfo>(create_info->pNext,
                                                     VK_STRUCTURE_TYPE_LOADER_DEVICE_CREATE_INFO);
  if (!link) return VK_ERROR_INITIALIZATION_FAILED;
  // Both entries are read before the link is advanced past this layer.
  PFN_vkGetInstanceProcAddr next_instance = link->u.pLayerInfo->pfnNextGetInstanceProcAddr;
  PFN_vkGetDeviceProcAddr next_device = link->u.pLayerInfo->pfnNextGetDeviceProcAddr;
  link->u.pLayerInfo = link->u.pLayerInfo->pNext;
  auto create =
      reinterpret_cast<PFN_vkCreateDevice>(next_instance(VK_NULL_HANDLE, "vkCreateDevice"));
  VkResult result = create(physical_device, create_info, allocator, device);
  if (result == VK_SUCCESS) {
    // Queried with the new device, so later calls go straight to that device's next layer.
    DeviceData data{next_device,
                    reinterpret_cast<PFN_vkQueuePresentKHR>(next_device(*device, "vkQueuePresentKHR")),
                    reinterpret_cast<PFN_vkQueueSubmit>(next_device(*device, "vkQueueSubmit"))};
    std::lock_guard<std::mutex> lock(g_mutex);
    g_devices[DispatchKey(*device)] = data;
  }
  return result;
}

// Once lost, answers without calling down, so nothing is presented or submitted.
VKAPI_ATTR VkResult VKAPI_CALL QueuePresent(VkQueue queue, const VkPresentInfoKHR* info) {
  if (Lost()) return VK_ERROR_DEVICE_LOST;
  return DeviceOf(queue).queue_present(queue, info);
}

VKAPI_ATTR VkResult VKAPI_CALL QueueSubmit(VkQueue queue, uint32_t count,
                                           const VkSubmitInfo* submits, VkFence fence) {
  if (Lost()) return VK_ERROR_DEVICE_LOST;
  return DeviceOf(queue).queue_submit(queue, count, submits, fence);
}

// Declared ahead because the two exported lookups need it while its table needs their addresses.
PFN_vkVoidFunction OwnFunction(const char* name);

}  // namespace

extern "C" VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL vkGetDeviceProcAddr(VkDevice device,
                                                                        const char* name) {
  // This layer's own functions come first, so the loader and the application always reach them;
  // any other name goes to the device's next layer.
  if (PFN_vkVoidFunction own = OwnFunction(name)) return own;
  return DeviceOf(device).get_proc_addr(device, name);
}

extern "C" VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL vkGetInstanceProcAddr(VkInstance instance,
                                                                          const char* name) {
  if (PFN_vkVoidFunction own = OwnFunction(name)) return own;
  // With a null instance only this layer's own functions are given; any other global name gets
  // null.
  if (!instance) return nullptr;
  PFN_vkGetInstanceProcAddr next;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    next = g_instances.at(DispatchKey(instance)).get_proc_addr;
  }
  return next(instance, name);
}

namespace {

// A linear strcmp over six names; the table is built on the first call, which C++ makes
// thread-safe for a function-local static.
PFN_vkVoidFunction OwnFunction(const char* name) {
  static const std::pair<const char*, PFN_vkVoidFunction> kOwn[] = {
      {"vkGetInstanceProcAddr", reinterpret_cast<PFN_vkVoidFunction>(&vkGetInstanceProcAddr)},
      {"vkGetDeviceProcAddr", reinterpret_cast<PFN_vkVoidFunction>(&vkGetDeviceProcAddr)},
      {"vkCreateInstance", reinterpret_cast<PFN_vkVoidFunction>(&CreateInstance)},
      {"vkCreateDevice", reinterpret_cast<PFN_vkVoidFunction>(&CreateDevice)},
      {"vkQueuePresentKHR", reinterpret_cast<PFN_vkVoidFunction>(&QueuePresent)},
      {"vkQueueSubmit", reinterpret_cast<PFN_vkVoidFunction>(&QueueSubmit)},
  };
  for (const auto& [own_name, function] : kOwn) {
    if (std::strcmp(name, own_name) == 0) return function;
  }
  return nullptr;
}

}  // namespace
