#include "vyr/ui/vulkan/vulkan_imgui_backend.h"

#include <algorithm>

#include <backends/imgui_impl_vulkan.h>

#include "vyr/ui/ui_log.h"
#include "vyr/ui/vulkan/vulkan_presenter.h"
#include "vyr/ui/vulkan/vulkan_provider.h"

namespace vyr::ui::vulkan {

namespace {

// The backend hands each result here and goes on whatever it was: a failure during Init is
// remembered, so that a backend holding a handle it never got is shut down, not drawn with.
bool g_backend_call_failed = false;

void CheckVkResult(VkResult result) {
  if (result != VK_SUCCESS) {
    g_backend_call_failed = true;
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan (Dear ImGui backend): VkResult {}", int(result));
  }
}

}  // namespace

VulkanImGuiBackend::VulkanImGuiBackend(VulkanProvider& provider) : provider_(provider) {}

VulkanImGuiBackend::~VulkanImGuiBackend() { Shutdown(); }

void VulkanImGuiBackend::Shutdown() {
  if (!ready_) {
    return;
  }
  vkDeviceWaitIdle(provider_.device());  // the last frame may still read its textures
  ImGui_ImplVulkan_Shutdown();
  ready_ = false;
}

bool VulkanImGuiBackend::Prepare(UIDrawContext& context) {
  auto* vulkan_context = dynamic_cast<VulkanUIDrawContext*>(&context);
  if (!vulkan_context) {
    return false;
  }
  if (ready_ && render_pass_ != vulkan_context->render_pass) {
    Shutdown();
  }
  if (!ready_) {
    if (!Init(vulkan_context->render_pass, vulkan_context->swapchain_image_count)) {
      VYR_LOG(GpuLog(), spdlog::level::err, "Dear ImGui: can't set up the Vulkan backend");
      return false;
    }
    ready_ = true;
    render_pass_ = vulkan_context->render_pass;
  }
  return true;
}

bool VulkanImGuiBackend::Init(VkRenderPass render_pass, uint32_t image_count) {
#ifdef IMGUI_IMPL_VULKAN_NO_PROTOTYPES
  // The backend looks its functions up through the same loader as the runtime.
  const bool loaded = ImGui_ImplVulkan_LoadFunctions(
      VK_API_VERSION_1_0,
      [](const char* name, void* instance) {
        return vkGetInstanceProcAddr(static_cast<VkInstance>(instance), name);
      },
      provider_.instance());
  if (!loaded) return false;
#endif
  ImGui_ImplVulkan_InitInfo info{};
  info.ApiVersion = VK_API_VERSION_1_0;  // the provider's instance
  info.Instance = provider_.instance();
  info.PhysicalDevice = provider_.physical_device();
  info.Device = provider_.device();
  info.QueueFamily = provider_.queue_family();
  info.Queue = provider_.queue();
  info.RenderPass = render_pass;
  // The backend's own pool: a few descriptors for the atlas textures, which can be more than
  // one while the atlas grows.
  info.DescriptorPoolSize = IMGUI_IMPL_VULKAN_MINIMUM_IMAGE_SAMPLER_POOL_SIZE;
  info.MinImageCount = std::max(image_count, 2u);
  info.ImageCount = std::max(image_count, 2u);
  info.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
  info.CheckVkResultFn = CheckVkResult;
  g_backend_call_failed = false;
  if (!ImGui_ImplVulkan_Init(&info)) {
    return false;
  }
  if (g_backend_call_failed) {
    ImGui_ImplVulkan_Shutdown();  // releases what was made
    return false;
  }
  return true;
}

void VulkanImGuiBackend::NewFrame() { ImGui_ImplVulkan_NewFrame(); }

void VulkanImGuiBackend::Render(ImDrawData* draw_data, UIDrawContext& context) {
  ImGui_ImplVulkan_RenderDrawData(draw_data,
                                  static_cast<VulkanUIDrawContext&>(context).command_buffer);
}

}  // namespace vyr::ui::vulkan
