/*
 * Sets up the Vulkan instance, device and single queue that the UI's presenter and immediate
 * drawer share, and runs one-off command buffers on that queue. Create calls Initialize, which,
 * when presentation is asked for, loads Vulkan through SDL and takes SDL's surface extensions. It
 * then picks the first device with a graphics queue family and makes the device, queue and a
 * transient command pool. MakePresenter and MakeImmediateDrawer hand this provider to what they
 * make, and SubmitAndWait and FindMemoryType serve their uploads and allocations.
 */
#include "vyr/ui/vulkan/vulkan_provider.h"

#include <vector>

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>

#include "vyr/ui/ui_log.h"
#include "vyr/ui/vulkan/vulkan_immediate_drawer.h"
#include "vyr/ui/vulkan/vulkan_presenter.h"
#include "vyr/ui/vulkan/vulkan_result.h"

namespace vyr::ui::vulkan {

std::unique_ptr<VulkanProvider> VulkanProvider::Create(bool with_gpu_emulation,
                                                       bool with_presentation) {
  std::unique_ptr<VulkanProvider> provider(new VulkanProvider());
  // A failed Initialize can leave some handles made; dropping the unique_ptr runs the destructor,
  // which frees those that exist.
  if (!provider->Initialize(with_presentation)) {
    return nullptr;
  }
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(provider->physical_device(), &properties);
  VYR_LOG(GpuLog(), spdlog::level::debug, "Vulkan: drawing on {}", properties.deviceName);
  return provider;
}

bool VulkanProvider::Initialize(bool with_presentation) {
  with_presentation_ = with_presentation;
  std::vector<const char*> instance_extensions;
  if (with_presentation) {
    // Presentation needs SDL's video subsystem and the Vulkan library loaded through SDL.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_Vulkan_LoadLibrary(nullptr)) {
      VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: no window system to present to: {}",
              SDL_GetError());
      with_presentation_ = false;
      return false;
    }
    // Recorded so the destructor unloads the library only when it was loaded here.
    sdl_vulkan_loaded_ = true;
    if (!LoadVulkanGlobalFunctions(
            reinterpret_cast<PFN_vkGetInstanceProcAddr>(SDL_Vulkan_GetVkGetInstanceProcAddr()))) {
      VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: the loader lacks vkCreateInstance");
      return false;
    }
    Uint32 count = 0;
    // The instance extensions SDL needs to make window surfaces; without presentation no
    // extensions are enabled.
    const char* const* extensions = SDL_Vulkan_GetInstanceExtensions(&count);
    if (!extensions) {
      VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: no surface extensions: {}", SDL_GetError());
      return false;
    }
    instance_extensions.assign(extensions, extensions + count);
  }

  VkApplicationInfo app_info{};

  app_info.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  app_info.pApplicationName = "vyr";
  app_info.pEngineName = "vyr";
  app_info.apiVersion = VK_API_VERSION_1_0;
  VkInstanceCreateInfo instance_info{};
  instance_info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  instance_info.pApplicationInfo = &app_info;
  instance_info.enabledExtensionCount = uint32_t(instance_extensions.size());
  instance_info.ppEnabledExtensionNames = instance_extensions.data();
  if (!VulkanMade(vkCreateInstance(&instance_info, nullptr, &instance_), instance_,
                  "create an instance")) {
    return false;
  }
  if (!LoadVulkanInstanceFunctions(instance_)) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: the loader lacks functions the drawing needs");
    return false;
  }

  uint32_t device_count = 0;
  std::vector<VkPhysicalDevice> devices;
  VkResult result = vkEnumeratePhysicalDevices(instance_, &device_count, nullptr);
  if (result == VK_SUCCESS) {
    devices.resize(device_count);
    result = vkEnumeratePhysicalDevices(instance_, &device_count, devices.data());
    devices.resize(device_count);
  }
  if (!VulkanSucceeded(result, "list the devices")) {
    return false;
  }
  // Takes the first listed device with a graphics-capable family: the inner break stops at that
  // family, the outer one at that device. Whether it can present is asked later, per window
  // surface, by the presenter.
  for (VkPhysicalDevice device : devices) {
    uint32_t family_count = 0;
    vkGetPhysicalDeviceQueueFamilyProperties(device, &family_count, nullptr);
    std::vector<VkQueueFamilyProperties> families(family_count);
    vkGetPhysicalDeviceQueueFamilyProperties(device, &family_count, families.data());
    for (uint32_t i = 0; i < family_count; ++i) {
      if (families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) {
        physical_device_ = device;
        queue_family_ = i;
        break;
      }
    }
    if (physical_device_) {
      break;
    }
  }
  if (!physical_device_) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: no device with a graphics queue");
    return false;
  }
  // Kept for FindMemoryType.
  vkGetPhysicalDeviceMemoryProperties(physical_device_, &memory_properties_);

  float priority = 1.0f;
  VkDeviceQueueCreateInfo queue_info{};
  queue_info.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
  queue_info.queueFamilyIndex = queue_family_;
  queue_info.queueCount = 1;
  queue_info.pQueuePriorities = &priority;
  const char* swapchain_extension = VK_KHR_SWAPCHAIN_EXTENSION_NAME;
  VkDeviceCreateInfo device_info{};
  device_info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
  device_info.queueCreateInfoCount = 1;
  device_info.pQueueCreateInfos = &queue_info;
  // The swapchain extension is enabled only when presenting.
  if (with_presentation_) {
    device_info.enabledExtensionCount = 1;
    device_info.ppEnabledExtensionNames = &swapchain_extension;
  }
  if (!VulkanMade(vkCreateDevice(physical_device_, &device_info, nullptr, &device_), device_,
                  "create a device")) {
    return false;
  }
  vkGetDeviceQueue(device_, queue_family_, 0, &queue_);

  VkCommandPoolCreateInfo pool_info{};

  pool_info.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
  // Transient because each upload buffer lives only through one SubmitAndWait.
  pool_info.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
  pool_info.queueFamilyIndex = queue_family_;
  return VulkanMade(vkCreateCommandPool(device_, &pool_info, nullptr, &upload_command_pool_),
                    upload_command_pool_, "create the upload command pool");
}

VulkanProvider::~VulkanProvider() {
  if (device_) {
    // The wait means nothing submitted still uses the pool or device; the pool goes before the
    // device, the device before the instance, and the library last.
    vkDeviceWaitIdle(device_);
    if (upload_command_pool_) {
      vkDestroyCommandPool(device_, upload_command_pool_, nullptr);
    }
    vkDestroyDevice(device_, nullptr);
  }
  if (instance_) {
    vkDestroyInstance(instance_, nullptr);
  }
  if (sdl_vulkan_loaded_) {
    SDL_Vulkan_UnloadLibrary();
  }
}

std::unique_ptr<Presenter> VulkanProvider::MakePresenter(
    Presenter::HostGpuLossCallback host_gpu_loss_callback) {
  // Null when presentation was not asked for.
  if (!with_presentation_) {
    return nullptr;
  }
  return std::make_unique<VulkanPresenter>(*this, std::move(host_gpu_loss_callback));
}

std::unique_ptr<ImmediateDrawer> VulkanProvider::MakeImmediateDrawer() {
  return VulkanImmediateDrawer::Create(*this);
}

// Blocks until the recorded commands finish on the shared queue. record runs only when recording
// began, and the command buffer is freed on every path after it was allocated.
bool VulkanProvider::SubmitAndWait(const std::function<void(VkCommandBuffer)>& record) {
  VkCommandBufferAllocateInfo alloc_info{};
  alloc_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
  alloc_info.commandPool = upload_command_pool_;
  alloc_info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  alloc_info.commandBufferCount = 1;
  VkCommandBuffer command_buffer = VK_NULL_HANDLE;
  if (!VulkanSucceeded(vkAllocateCommandBuffers(device_, &alloc_info, &command_buffer),
                       "allocate an upload command buffer")) {
    return false;
  }
  VkCommandBufferBeginInfo begin_info{};
  begin_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
  begin_info.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  bool ok = VulkanSucceeded(vkBeginCommandBuffer(command_buffer, &begin_info),
                            "begin recording an upload");
  if (ok) {
    record(command_buffer);
    ok = VulkanSucceeded(vkEndCommandBuffer(command_buffer), "record an upload");
  }
  VkFenceCreateInfo fence_info{};
  fence_info.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
  VkFence fence = VK_NULL_HANDLE;
  // The fence starts unsignalled, so the wait below returns only after this submission completes.
  ok = ok && VulkanSucceeded(vkCreateFence(device_, &fence_info, nullptr, &fence),
                            "create an upload fence");
  if (ok) {
    VkSubmitInfo submit_info{};
    submit_info.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit_info.commandBufferCount = 1;
    submit_info.pCommandBuffers = &command_buffer;
    ok = VulkanSucceeded(vkQueueSubmit(queue_, 1, &submit_info, fence), "submit an upload") &&
         VulkanSucceeded(vkWaitForFences(device_, 1, &fence, VK_TRUE, UINT64_MAX),
                         "wait for an upload");
    vkDestroyFence(device_, fence, nullptr);
  }
  vkFreeCommandBuffers(device_, upload_command_pool_, 1, &command_buffer);
  return ok;
}

uint32_t VulkanProvider::FindMemoryType(uint32_t type_bits,
                                        VkMemoryPropertyFlags properties) const {
  // Returns the first type index whose bit is set in type_bits and whose flags include all of
  // properties; e.g. type_bits 0b0110 asking host-visible, with type 1 device-local only and type
  // 2 host-visible, gives 2. UINT32_MAX when none match.
  for (uint32_t i = 0; i < memory_properties_.memoryTypeCount; ++i) {
    if ((type_bits & (1u << i)) &&
        (memory_properties_.memoryTypes[i].propertyFlags & properties) == properties) {
      return i;
    }
  }
  return UINT32_MAX;
}

}  // namespace vyr::ui::vulkan
