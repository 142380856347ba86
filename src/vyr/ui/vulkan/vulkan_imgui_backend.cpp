#include "vyr/ui/vulkan/vulkan_imgui_backend.h"

#include <algorithm>

#include <backends/imgui_impl_vulkan.h>
#include <spdlog/spdlog.h>

#include "vyr/ui/vulkan/vulkan_immediate_drawer.h"
#include "vyr/ui/vulkan/vulkan_presenter.h"
#include "vyr/ui/vulkan/vulkan_provider.h"

namespace vyr::ui::vulkan {

namespace {

void CheckVkResult(VkResult result) {
  if (result != VK_SUCCESS) {
    spdlog::error("Vulkan (Dear ImGui backend): VkResult {}", int(result));
  }
}

}  // namespace

VulkanImGuiBackend::VulkanImGuiBackend(VulkanProvider& provider) : provider_(provider) {}

VulkanImGuiBackend::~VulkanImGuiBackend() {
  Reset();
  if (descriptor_pool_) {
    vkDestroyDescriptorPool(provider_.device(), descriptor_pool_, nullptr);
  }
}

void VulkanImGuiBackend::Reset() {
  if (!ready_) {
    return;
  }
  vkDeviceWaitIdle(provider_.device());
  ImGui_ImplVulkan_Shutdown();
  vkResetDescriptorPool(provider_.device(), descriptor_pool_, 0);
  ready_ = false;
}

bool VulkanImGuiBackend::Prepare(UIDrawContext& context) {
  auto* vulkan_context = dynamic_cast<VulkanUIDrawContext*>(&context);
  if (!vulkan_context) {
    return false;
  }
  if (ready_ && render_pass_ != vulkan_context->render_pass) {
    Reset();
  }
  if (!ready_) {
    if (!Init(vulkan_context->render_pass, vulkan_context->swapchain_image_count)) {
      spdlog::error("Dear ImGui: can't set up the Vulkan backend");
      return false;
    }
    ready_ = true;
    render_pass_ = vulkan_context->render_pass;
  }
  return true;
}

bool VulkanImGuiBackend::Init(VkRenderPass render_pass, uint32_t image_count) {
  VkDevice device = provider_.device();
  if (!descriptor_pool_) {
    VkDescriptorPoolSize size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1};
    VkDescriptorPoolCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
    info.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
    info.maxSets = 1;
    info.poolSizeCount = 1;
    info.pPoolSizes = &size;
    if (vkCreateDescriptorPool(device, &info, nullptr, &descriptor_pool_) != VK_SUCCESS) {
      descriptor_pool_ = VK_NULL_HANDLE;
      return false;
    }
  }
#ifdef IMGUI_IMPL_VULKAN_NO_PROTOTYPES
  // The backend looks its functions up through the same loader as the runtime.
  const bool loaded = ImGui_ImplVulkan_LoadFunctions(
      [](const char* name, void* instance) {
        return vkGetInstanceProcAddr(static_cast<VkInstance>(instance), name);
      },
      provider_.instance());
  if (!loaded) return false;
#endif
  ImGui_ImplVulkan_InitInfo info{};
  info.Instance = provider_.instance();
  info.PhysicalDevice = provider_.physical_device();
  info.Device = device;
  info.QueueFamily = provider_.queue_family();
  info.Queue = provider_.queue();
  info.DescriptorPool = descriptor_pool_;
  info.MinImageCount = std::max(image_count, 2u);
  info.ImageCount = std::max(image_count, 2u);
  info.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
  info.CheckVkResultFn = CheckVkResult;
  if (!ImGui_ImplVulkan_Init(&info, render_pass)) {
    return false;
  }
  bool uploaded =
      provider_.SubmitAndWait([](VkCommandBuffer cb) { ImGui_ImplVulkan_CreateFontsTexture(cb); });
  ImGui_ImplVulkan_DestroyFontUploadObjects();
  if (!uploaded) {
    ImGui_ImplVulkan_Shutdown();
  }
  return uploaded;
}

void VulkanImGuiBackend::NewFrame() { ImGui_ImplVulkan_NewFrame(); }

void VulkanImGuiBackend::Render(ImDrawData* draw_data, UIDrawContext& context,
                                ImmediateDrawer* immediate_drawer) {
  auto& vulkan_context = static_cast<VulkanUIDrawContext&>(context);
  auto* immediate = dynamic_cast<VulkanImmediateDrawer*>(immediate_drawer);
  if (immediate) {
    immediate->RouteTextureDraws(draw_data);
    immediate->BeginFrame(vulkan_context.command_buffer, vulkan_context.render_pass);
  }
  ImGui_ImplVulkan_RenderDrawData(draw_data, vulkan_context.command_buffer);
  if (immediate) {
    immediate->EndFrame();
  }
}

}  // namespace vyr::ui::vulkan
