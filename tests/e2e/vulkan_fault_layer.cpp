// A Vulkan layer that makes calls fail on request, for the window tests here and (built for
// the host's Vulkan loader, below winevulkan) under Wine:
// - once the file named by DEVICE_LOSS_TRIGGER exists, every vkQueuePresentKHR and
//   vkQueueSubmit answers VK_ERROR_DEVICE_LOST without doing anything, as a lost device would
//   (under Wine the program sees it through vkd3d and DXGI for Direct3D 12, or straight);
// - VULKAN_FAIL_CALL=NAME:N makes the Nth call of the device function NAME answer
//   VK_ERROR_OUT_OF_DEVICE_MEMORY without doing anything, and NAME:N+ that call and every
//   later one. Its handles are left as the caller had them. NAME is one of kFailable below.
#include <unistd.h>
#include <vulkan/vk_layer.h>
#include <vulkan/vulkan.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

struct InstanceData {
  PFN_vkGetInstanceProcAddr get_proc_addr;
};
struct DeviceData {
  VkDevice device;
  PFN_vkGetDeviceProcAddr get_proc_addr;
};

std::mutex g_mutex;
std::unordered_map<void*, InstanceData> g_instances;
std::unordered_map<void*, DeviceData> g_devices;

// Dispatchable handles of one instance or device (its queues and command buffers too) share
// the loader's dispatch pointer.
void* DispatchKey(const void* handle) { return *static_cast<void* const*>(handle); }

bool Lost() {
  const char* trigger = std::getenv("DEVICE_LOSS_TRIGGER");
  return trigger && access(trigger, F_OK) == 0;
}

// The call VULKAN_FAIL_CALL names: the first call to fail (from 1) and whether the later ones
// fail too.
struct FailingCall {
  std::string name;
  long first = 0;
  bool and_later = false;
};

FailingCall ReadFailingCall() {
  FailingCall call;
  const char* text = std::getenv("VULKAN_FAIL_CALL");
  const char* colon = text ? std::strchr(text, ':') : nullptr;
  if (!colon) return call;
  call.name.assign(text, colon);
  char* end = nullptr;
  call.first = std::strtol(colon + 1, &end, 10);
  call.and_later = *end == '+';
  return call;
}

// Counts the calls of `name`; true for a call that is to fail.
bool ShouldFail(const char* name, std::atomic<long>& count) {
  static const FailingCall failing = ReadFailingCall();
  if (failing.name != name) return false;
  const long n = ++count;
  return n == failing.first || (failing.and_later && n > failing.first);
}

// The next layer's (or the driver's) function `name` for the device of `handle`.
PFN_vkVoidFunction NextDeviceFunction(const void* handle, const char* name) {
  DeviceData data;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    data = g_devices.at(DispatchKey(handle));
  }
  return data.get_proc_addr(data.device, name);
}

// Stands in for the device function `kName` of type `Function`, whose first parameter is a
// device, queue or command buffer.
template <typename Function, const char* kName>
struct Failable;
template <typename First, typename... Rest, const char* kName>
struct Failable<VkResult(VKAPI_PTR*)(First, Rest...), kName> {
  static constexpr bool kLosable = std::string_view(kName) == "vkQueueSubmit" ||
                                   std::string_view(kName) == "vkQueuePresentKHR";

  static VKAPI_ATTR VkResult VKAPI_CALL Call(First first, Rest... rest) {
    static std::atomic<long> count{0};
    if (kLosable && Lost()) return VK_ERROR_DEVICE_LOST;
    if (ShouldFail(kName, count)) return VK_ERROR_OUT_OF_DEVICE_MEMORY;
    auto next = reinterpret_cast<VkResult(VKAPI_PTR*)(First, Rest...)>(
        NextDeviceFunction(first, kName));
    return next(first, rest...);
  }
};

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
  link->u.pLayerInfo = link->u.pLayerInfo->pNext;
  auto create = reinterpret_cast<PFN_vkCreateInstance>(next(VK_NULL_HANDLE, "vkCreateInstance"));
  VkResult result = create(create_info, allocator, instance);
  if (result == VK_SUCCESS) {
    std::lock_guard<std::mutex> lock(g_mutex);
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
  PFN_vkGetInstanceProcAddr next_instance = link->u.pLayerInfo->pfnNextGetInstanceProcAddr;
  PFN_vkGetDeviceProcAddr next_device = link->u.pLayerInfo->pfnNextGetDeviceProcAddr;
  link->u.pLayerInfo = link->u.pLayerInfo->pNext;
  auto create =
      reinterpret_cast<PFN_vkCreateDevice>(next_instance(VK_NULL_HANDLE, "vkCreateDevice"));
  VkResult result = create(physical_device, create_info, allocator, device);
  if (result == VK_SUCCESS) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_devices[DispatchKey(*device)] = {*device, next_device};
  }
  return result;
}

// The device functions that can be made to fail.
#define FAILABLE_FUNCTIONS(X)   \
  X(vkAllocateCommandBuffers)   \
  X(vkAllocateDescriptorSets)   \
  X(vkAllocateMemory)           \
  X(vkBeginCommandBuffer)       \
  X(vkCreateBuffer)             \
  X(vkCreateCommandPool)        \
  X(vkCreateDescriptorPool)     \
  X(vkCreateDescriptorSetLayout) \
  X(vkCreateFence)              \
  X(vkCreateFramebuffer)        \
  X(vkCreateGraphicsPipelines)  \
  X(vkCreateImage)              \
  X(vkCreateImageView)          \
  X(vkCreatePipelineLayout)     \
  X(vkCreateRenderPass)         \
  X(vkCreateSampler)            \
  X(vkCreateSemaphore)          \
  X(vkCreateShaderModule)       \
  X(vkCreateSwapchainKHR)       \
  X(vkEndCommandBuffer)         \
  X(vkQueuePresentKHR)          \
  X(vkQueueSubmit)

#define DEFINE_NAME(name) constexpr char k_##name[] = #name;
FAILABLE_FUNCTIONS(DEFINE_NAME)
#undef DEFINE_NAME

PFN_vkVoidFunction OwnFunction(const char* name);

}  // namespace

extern "C" VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL vkGetDeviceProcAddr(VkDevice device,
                                                                        const char* name) {
  if (PFN_vkVoidFunction own = OwnFunction(name)) return own;
  return NextDeviceFunction(device, name);
}

extern "C" VKAPI_ATTR PFN_vkVoidFunction VKAPI_CALL vkGetInstanceProcAddr(VkInstance instance,
                                                                          const char* name) {
  if (PFN_vkVoidFunction own = OwnFunction(name)) return own;
  if (!instance) return nullptr;
  PFN_vkGetInstanceProcAddr next;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    next = g_instances.at(DispatchKey(instance)).get_proc_addr;
  }
  return next(instance, name);
}

namespace {

PFN_vkVoidFunction OwnFunction(const char* name) {
#define OWN_FAILABLE(name) \
  {#name, reinterpret_cast<PFN_vkVoidFunction>(&Failable<PFN_##name, k_##name>::Call)},
  static const std::pair<const char*, PFN_vkVoidFunction> kOwn[] = {
      {"vkGetInstanceProcAddr", reinterpret_cast<PFN_vkVoidFunction>(&vkGetInstanceProcAddr)},
      {"vkGetDeviceProcAddr", reinterpret_cast<PFN_vkVoidFunction>(&vkGetDeviceProcAddr)},
      {"vkCreateInstance", reinterpret_cast<PFN_vkVoidFunction>(&CreateInstance)},
      {"vkCreateDevice", reinterpret_cast<PFN_vkVoidFunction>(&CreateDevice)},
      FAILABLE_FUNCTIONS(OWN_FAILABLE)};
#undef OWN_FAILABLE
  for (const auto& [own_name, function] : kOwn) {
    if (std::strcmp(name, own_name) == 0) return function;
  }
  return nullptr;
}

}  // namespace
