#include "vyr/ui/vulkan/vulkan_presenter.h"

#include <algorithm>

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>

#include "vyr/ui/ui_log.h"
#include "vyr/ui/vulkan/vulkan_imgui_backend.h"
#include "vyr/ui/vulkan/vulkan_provider.h"
#include "vyr/ui/window.h"

namespace vyr::ui::vulkan {

VulkanPresenter::VulkanPresenter(VulkanProvider& provider,
                                 HostGpuLossCallback host_gpu_loss_callback)
    : Presenter(std::move(host_gpu_loss_callback)), provider_(provider) {}

VulkanPresenter::~VulkanPresenter() {
  if (window_) {
    window_->SetPresenter(nullptr);  // calls back to detach the surface
  }
  DestroySurface();
  VkDevice device = provider_.device();
  vkDeviceWaitIdle(device);
  if (render_pass_) vkDestroyRenderPass(device, render_pass_, nullptr);
  if (frame_fence_) vkDestroyFence(device, frame_fence_, nullptr);
  if (acquire_semaphore_) vkDestroySemaphore(device, acquire_semaphore_, nullptr);
  if (command_pool_) vkDestroyCommandPool(device, command_pool_, nullptr);
}

std::unique_ptr<ImGuiBackend> VulkanPresenter::MakeImGuiBackend() {
  return std::make_unique<VulkanImGuiBackend>(provider_);
}

bool VulkanPresenter::PrepareImGuiBackend(ImGuiBackend& backend) {
  if (!surface_) {
    return false;  // said when the surface was set
  }
  if (!EnsureFrameObjects()) {
    VYR_LOG(GpuLog(), spdlog::level::err,
            "Vulkan: can't create the frames' render pass or command buffer");
    return false;
  }
  // The backend's pipeline is made for the frames' render pass.
  VulkanUIDrawContext context;
  context.presenter = this;
  context.render_pass = render_pass_;
  context.swapchain_image_count = uint32_t(image_views_.size());
  return backend.Prepare(context);
}

bool VulkanPresenter::SetWindowSurfaceFromUIThread(Window* window) {
  if (window == window_) {
    return surface_ != VK_NULL_HANDLE;
  }
  DestroySurface();
  window_ = window;
  if (!window_ || !window_->sdl_window()) {
    return false;
  }
  if (!SDL_Vulkan_CreateSurface(window_->sdl_window(), provider_.instance(), nullptr,
                                &surface_)) {
    surface_ = VK_NULL_HANDLE;
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: can't create the window surface: {}",
            SDL_GetError());
    return false;
  }
  VkBool32 supported = VK_FALSE;
  vkGetPhysicalDeviceSurfaceSupportKHR(provider_.physical_device(), provider_.queue_family(),
                                       surface_, &supported);
  if (!supported) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: the device can't present to the window");
    DestroySurface();
    return false;
  }
  uint32_t format_count = 0;
  vkGetPhysicalDeviceSurfaceFormatsKHR(provider_.physical_device(), surface_, &format_count,
                                       nullptr);
  std::vector<VkSurfaceFormatKHR> formats(format_count);
  vkGetPhysicalDeviceSurfaceFormatsKHR(provider_.physical_device(), surface_, &format_count,
                                       formats.data());
  if (formats.empty()) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: the window's surface has no formats");
    DestroySurface();
    return false;
  }
  // Dear ImGui's colours are meant for a non-sRGB target.
  VkSurfaceFormatKHR chosen = formats[0];
  for (const VkSurfaceFormatKHR& format : formats) {
    if (format.format == VK_FORMAT_B8G8R8A8_UNORM || format.format == VK_FORMAT_R8G8B8A8_UNORM) {
      chosen = format;
      break;
    }
  }
  if (chosen.format == VK_FORMAT_UNDEFINED) {
    chosen.format = VK_FORMAT_B8G8R8A8_UNORM;
  }
  if (render_pass_ && chosen.format != surface_format_.format) {
    vkDeviceWaitIdle(provider_.device());
    vkDestroyRenderPass(provider_.device(), render_pass_, nullptr);
    render_pass_ = VK_NULL_HANDLE;
  }
  surface_format_ = chosen;
  surface_resized_ = true;
  RequestUIPaintFromUIThread();
  return EnsureFrameObjects();
}

bool VulkanPresenter::EnsureFrameObjects() {
  VkDevice device = provider_.device();
  if (!render_pass_) {
    VkAttachmentDescription attachment{};
    attachment.format = surface_format_.format;
    attachment.samples = VK_SAMPLE_COUNT_1_BIT;
    attachment.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
    attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachment.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachment.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachment.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
    attachment.finalLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
    VkAttachmentReference color_ref{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &color_ref;
    VkSubpassDependency dependency{};
    dependency.srcSubpass = VK_SUBPASS_EXTERNAL;
    dependency.dstSubpass = 0;
    dependency.srcStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    dependency.dstStageMask = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    dependency.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    VkRenderPassCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = 1;
    info.pAttachments = &attachment;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 1;
    info.pDependencies = &dependency;
    if (vkCreateRenderPass(device, &info, nullptr, &render_pass_) != VK_SUCCESS) {
      render_pass_ = VK_NULL_HANDLE;
      return false;
    }
  }
  if (!command_pool_) {
    VkCommandPoolCreateInfo pool_info{};
    pool_info.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    pool_info.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool_info.queueFamilyIndex = provider_.queue_family();
    if (vkCreateCommandPool(device, &pool_info, nullptr, &command_pool_) != VK_SUCCESS) {
      command_pool_ = VK_NULL_HANDLE;
      return false;
    }
    VkCommandBufferAllocateInfo alloc_info{};
    alloc_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    alloc_info.commandPool = command_pool_;
    alloc_info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc_info.commandBufferCount = 1;
    vkAllocateCommandBuffers(device, &alloc_info, &command_buffer_);
    VkFenceCreateInfo fence_info{};
    fence_info.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    fence_info.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    vkCreateFence(device, &fence_info, nullptr, &frame_fence_);
    VkSemaphoreCreateInfo semaphore_info{};
    semaphore_info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    vkCreateSemaphore(device, &semaphore_info, nullptr, &acquire_semaphore_);
  }
  return true;
}

bool VulkanPresenter::CreateSwapchain() {
  VkDevice device = provider_.device();
  // The old swapchain is handed to the new one, then destroyed.
  VkSwapchainKHR old_swapchain = swapchain_;
  swapchain_ = VK_NULL_HANDLE;
  DestroySwapchainImages();

  VkSurfaceCapabilitiesKHR caps{};
  vkGetPhysicalDeviceSurfaceCapabilitiesKHR(provider_.physical_device(), surface_, &caps);
  VkExtent2D extent = caps.currentExtent;
  if (extent.width == UINT32_MAX) {
    extent = {window_->physical_width(), window_->physical_height()};
  }
  extent.width = std::clamp(extent.width, caps.minImageExtent.width, caps.maxImageExtent.width);
  extent.height = std::clamp(extent.height, caps.minImageExtent.height, caps.maxImageExtent.height);
  if (extent.width == 0 || extent.height == 0) {
    if (old_swapchain) vkDestroySwapchainKHR(device, old_swapchain, nullptr);
    return false;  // minimised
  }
  uint32_t image_count = std::max(caps.minImageCount, 2u);
  if (caps.maxImageCount != 0) {
    image_count = std::min(image_count, caps.maxImageCount);
  }
  VkSwapchainCreateInfoKHR info{};
  info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
  info.surface = surface_;
  info.minImageCount = image_count;
  info.imageFormat = surface_format_.format;
  info.imageColorSpace = surface_format_.colorSpace;
  info.imageExtent = extent;
  info.imageArrayLayers = 1;
  info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
  info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.preTransform = (caps.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR)
                          ? VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR
                          : caps.currentTransform;
  info.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR)
                            ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                            : VkCompositeAlphaFlagBitsKHR(caps.supportedCompositeAlpha &
                                                          -caps.supportedCompositeAlpha);
  info.presentMode = VK_PRESENT_MODE_FIFO_KHR;  // always available
  info.clipped = VK_TRUE;
  info.oldSwapchain = old_swapchain;
  VkResult result = vkCreateSwapchainKHR(device, &info, nullptr, &swapchain_);
  if (old_swapchain) vkDestroySwapchainKHR(device, old_swapchain, nullptr);
  if (result != VK_SUCCESS) {
    swapchain_ = VK_NULL_HANDLE;
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: can't create the swapchain (VkResult {})",
            int(result));
    return false;
  }
  extent_ = extent;
  uint32_t count = 0;
  vkGetSwapchainImagesKHR(device, swapchain_, &count, nullptr);
  std::vector<VkImage> images(count);
  vkGetSwapchainImagesKHR(device, swapchain_, &count, images.data());
  for (VkImage image : images) {
    VkImageViewCreateInfo view_info{};
    view_info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    view_info.image = image;
    view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view_info.format = surface_format_.format;
    view_info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    VkImageView view = VK_NULL_HANDLE;
    vkCreateImageView(device, &view_info, nullptr, &view);
    image_views_.push_back(view);
    VkFramebufferCreateInfo fb_info{};
    fb_info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    fb_info.renderPass = render_pass_;
    fb_info.attachmentCount = 1;
    fb_info.pAttachments = &view;
    fb_info.width = extent.width;
    fb_info.height = extent.height;
    fb_info.layers = 1;
    VkFramebuffer framebuffer = VK_NULL_HANDLE;
    vkCreateFramebuffer(device, &fb_info, nullptr, &framebuffer);
    framebuffers_.push_back(framebuffer);
    VkSemaphoreCreateInfo semaphore_info{};
    semaphore_info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    VkSemaphore semaphore = VK_NULL_HANDLE;
    vkCreateSemaphore(device, &semaphore_info, nullptr, &semaphore);
    render_done_semaphores_.push_back(semaphore);
  }
  return true;
}

void VulkanPresenter::DestroySwapchainImages() {
  VkDevice device = provider_.device();
  vkDeviceWaitIdle(device);
  for (VkFramebuffer framebuffer : framebuffers_)
    vkDestroyFramebuffer(device, framebuffer, nullptr);
  for (VkImageView view : image_views_) vkDestroyImageView(device, view, nullptr);
  for (VkSemaphore semaphore : render_done_semaphores_)
    vkDestroySemaphore(device, semaphore, nullptr);
  framebuffers_.clear();
  image_views_.clear();
  render_done_semaphores_.clear();
}

void VulkanPresenter::DestroySwapchain() {
  DestroySwapchainImages();
  if (swapchain_) {
    vkDestroySwapchainKHR(provider_.device(), swapchain_, nullptr);
    swapchain_ = VK_NULL_HANDLE;
  }
}

void VulkanPresenter::DestroySurface() {
  DestroySwapchain();
  if (surface_) {
    vkDestroySurfaceKHR(provider_.instance(), surface_, nullptr);
    surface_ = VK_NULL_HANDLE;
  }
  window_ = nullptr;
}

bool VulkanPresenter::PaintAndPresent() {
  if (!surface_ || !window_ || !window_->is_open() || !EnsureFrameObjects()) {
    return false;
  }
  if (SDL_GetWindowFlags(window_->sdl_window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
    return false;
  }
  if (!swapchain_ || surface_resized_) {
    surface_resized_ = false;
    if (!CreateSwapchain()) {
      return false;
    }
  }
  VkDevice device = provider_.device();
  vkWaitForFences(device, 1, &frame_fence_, VK_TRUE, UINT64_MAX);
  uint32_t image_index = 0;
  VkResult result = vkAcquireNextImageKHR(device, swapchain_, UINT64_MAX, acquire_semaphore_,
                                          VK_NULL_HANDLE, &image_index);
  if (result == VK_ERROR_OUT_OF_DATE_KHR) {
    OnSurfaceResizeFromUIThread();
    return false;
  }
  if (result == VK_ERROR_DEVICE_LOST) {
    ReportHostGpuLoss(true, false);
    return false;
  }
  if (result != VK_SUCCESS && result != VK_SUBOPTIMAL_KHR) {
    return false;
  }
  vkResetFences(device, 1, &frame_fence_);
  vkResetCommandBuffer(command_buffer_, 0);
  VkCommandBufferBeginInfo begin_info{};
  begin_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
  begin_info.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  vkBeginCommandBuffer(command_buffer_, &begin_info);
  VkClearValue clear{};
  clear.color = {{0.0f, 0.0f, 0.0f, 1.0f}};
  VkRenderPassBeginInfo pass_info{};
  pass_info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
  pass_info.renderPass = render_pass_;
  pass_info.framebuffer = framebuffers_[image_index];
  pass_info.renderArea.extent = extent_;
  pass_info.clearValueCount = 1;
  pass_info.pClearValues = &clear;
  vkCmdBeginRenderPass(command_buffer_, &pass_info, VK_SUBPASS_CONTENTS_INLINE);

  VulkanUIDrawContext context;
  context.presenter = this;
  context.render_target_width = extent_.width;
  context.render_target_height = extent_.height;
  context.command_buffer = command_buffer_;
  context.render_pass = render_pass_;
  context.swapchain_image_count = uint32_t(image_views_.size());
  DrawUIDrawers(context);

  vkCmdEndRenderPass(command_buffer_);
  vkEndCommandBuffer(command_buffer_);
  VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
  VkSubmitInfo submit_info{};
  submit_info.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
  submit_info.waitSemaphoreCount = 1;
  submit_info.pWaitSemaphores = &acquire_semaphore_;
  submit_info.pWaitDstStageMask = &wait_stage;
  submit_info.commandBufferCount = 1;
  submit_info.pCommandBuffers = &command_buffer_;
  submit_info.signalSemaphoreCount = 1;
  submit_info.pSignalSemaphores = &render_done_semaphores_[image_index];
  result = vkQueueSubmit(provider_.queue(), 1, &submit_info, frame_fence_);
  if (result == VK_ERROR_DEVICE_LOST) {
    ReportHostGpuLoss(true, false);
    return false;
  }
  VkPresentInfoKHR present_info{};
  present_info.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
  present_info.waitSemaphoreCount = 1;
  present_info.pWaitSemaphores = &render_done_semaphores_[image_index];
  present_info.swapchainCount = 1;
  present_info.pSwapchains = &swapchain_;
  present_info.pImageIndices = &image_index;
  result = vkQueuePresentKHR(provider_.queue(), &present_info);
  if (result == VK_ERROR_OUT_OF_DATE_KHR || result == VK_SUBOPTIMAL_KHR) {
    OnSurfaceResizeFromUIThread();
  } else if (result == VK_ERROR_DEVICE_LOST) {
    ReportHostGpuLoss(true, false);
    return false;
  }
  return true;
}

}  // namespace vyr::ui::vulkan
