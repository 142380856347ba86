/*
 * Presents the UI to one window through Vulkan. It turns the window into a surface and keeps a
 * render pass matched to the surface's format. It keeps a swapchain with a view, a framebuffer and
 * a render-done semaphore for each image, and one set of frame objects, so only one frame is in
 * flight. SetWindowSurfaceFromUIThread picks the format and marks the swapchain for remaking.
 * PaintAndPresent then remakes the swapchain when needed, waits for the last frame's fence,
 * acquires an image, has RecordFrame clear it and let the UI drawers record into the render pass,
 * then submits and presents. Failures between acquiring and submitting tear down the swapchain and
 * frame objects so a later paint builds them anew, while device loss is reported through the host
 * callback.
 */
#include "vyr/ui/vulkan/vulkan_presenter.h"

#include <algorithm>

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>

#include "vyr/ui/ui_log.h"
#include "vyr/ui/vulkan/vulkan_imgui_backend.h"
#include "vyr/ui/vulkan/vulkan_provider.h"
#include "vyr/ui/vulkan/vulkan_result.h"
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
  DestroyFrameObjects();  // after a device wait, which the render pass needs too
  if (render_pass_) vkDestroyRenderPass(provider_.device(), render_pass_, nullptr);
}

std::unique_ptr<ImGuiBackend> VulkanPresenter::MakeImGuiBackend() {
  return std::make_unique<VulkanImGuiBackend>(provider_);
}

bool VulkanPresenter::PrepareImGuiBackend(ImGuiBackend& backend) {
  if (!surface_) {
    return false;  // said when the surface was set
  }
  if (!EnsureFrameObjects()) {
    return false;  // said by EnsureFrameObjects
  }
  // The backend's pipeline is made for the frames' render pass.
  VulkanUIDrawContext context;
  context.presenter = this;
  context.render_pass = render_pass_;
  // The count is that of the current swapchain, so it is zero when no paint has made a swapchain
  // yet.
  context.swapchain_image_count = uint32_t(image_views_.size());
  return backend.Prepare(context);
}

bool VulkanPresenter::SetWindowSurfaceFromUIThread(Window* window) {
  // Same window: nothing is remade, and the answer is just whether its surface exists.
  if (window == window_) {
    return surface_ != VK_NULL_HANDLE;
  }
  // A different window, or null, drops the old surface and its swapchain first; DestroySurface
  // also clears window_, so window_ is set only after it.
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
  VkPhysicalDevice physical_device = provider_.physical_device();
  VkBool32 supported = VK_FALSE;
  // Support is asked for the provider's one queue family, since frames are both submitted and
  // presented on that queue.
  if (!VulkanSucceeded(vkGetPhysicalDeviceSurfaceSupportKHR(
                           physical_device, provider_.queue_family(), surface_, &supported),
                       "ask whether the device can present to the window")) {
    DestroySurface();
    return false;
  }
  if (!supported) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: the device can't present to the window");
    DestroySurface();
    return false;
  }
  uint32_t format_count = 0;
  std::vector<VkSurfaceFormatKHR> formats;
  // Count first, then fill; the second call may write fewer formats than the first reported, so
  // the vector is trimmed to the count it returns.
  VkResult result =
      vkGetPhysicalDeviceSurfaceFormatsKHR(physical_device, surface_, &format_count, nullptr);
  if (result == VK_SUCCESS) {
    formats.resize(format_count);
    result = vkGetPhysicalDeviceSurfaceFormatsKHR(physical_device, surface_, &format_count,
                                                  formats.data());
    formats.resize(format_count);
  }
  if (!VulkanSucceeded(result, "list the window surface's formats")) {
    DestroySurface();
    return false;
  }
  if (formats.empty()) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: the window's surface has no formats");
    DestroySurface();
    return false;
  }
  // Dear ImGui's colours are meant for a non-sRGB target.
  VkSurfaceFormatKHR chosen = formats[0];
  // The first 8-bit UNORM BGRA or RGBA format wins, else the first listed one stays; e.g.
  // [B8G8R8A8_SRGB, R8G8B8A8_UNORM] gives R8G8B8A8_UNORM with its colour space.
  for (const VkSurfaceFormatKHR& format : formats) {
    if (format.format == VK_FORMAT_B8G8R8A8_UNORM || format.format == VK_FORMAT_R8G8B8A8_UNORM) {
      chosen = format;
      break;
    }
  }
  // A surface listing VK_FORMAT_UNDEFINED leaves the format open, so a UNORM format is named for
  // it.
  if (chosen.format == VK_FORMAT_UNDEFINED) {
    chosen.format = VK_FORMAT_B8G8R8A8_UNORM;
  }
  // The render pass bakes in the attachment format, so a new format needs a new render pass; the
  // device wait keeps it from being destroyed under a submitted frame. With an unchanged format
  // the old pass is reused.
  if (render_pass_ && chosen.format != surface_format_.format) {
    vkDeviceWaitIdle(provider_.device());
    vkDestroyRenderPass(provider_.device(), render_pass_, nullptr);
    render_pass_ = VK_NULL_HANDLE;
  }
  surface_format_ = chosen;
  // Makes the next paint build a swapchain for this surface; none is made here.
  surface_resized_ = true;
  RequestUIPaintFromUIThread();
  // False when the render pass or frame objects can't be made, though the surface is kept.
  return EnsureFrameObjects();
}

bool VulkanPresenter::EnsureFrameObjects() {
  // Each part is made only when its handle is null; command_pool_ stands for all frame objects
  // because CreateFrameObjects keeps all or none. Short-circuiting means frame objects are not
  // tried when the render pass fails.
  return (render_pass_ || CreateRenderPass()) && (command_pool_ || CreateFrameObjects());
}

bool VulkanPresenter::CreateRenderPass() {
  VkAttachmentDescription attachment{};
  attachment.format = surface_format_.format;
  attachment.samples = VK_SAMPLE_COUNT_1_BIT;
  // The image is cleared every frame, so the UNDEFINED initial layout may drop its old contents;
  // it ends in the present layout, so no barrier is recorded before presenting.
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
  // Holds the pass's layout transition and colour writes until the colour-output stage, the same
  // stage at which the submit waits for the image-acquired semaphore, so the image isn't written
  // before it is acquired.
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
  return VulkanMade(vkCreateRenderPass(provider_.device(), &info, nullptr, &render_pass_),
                    render_pass_, "create the frames' render pass");
}

bool VulkanPresenter::CreateFrameObjects() {
  VkDevice device = provider_.device();
  VkCommandPoolCreateInfo pool_info{};
  pool_info.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
  // Needed for the per-frame vkResetCommandBuffer in RecordFrame.
  pool_info.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  pool_info.queueFamilyIndex = provider_.queue_family();
  if (VulkanMade(vkCreateCommandPool(device, &pool_info, nullptr, &command_pool_), command_pool_,
                 "create the frames' command pool")) {
    VkCommandBufferAllocateInfo alloc_info{};
    alloc_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    alloc_info.commandPool = command_pool_;
    alloc_info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc_info.commandBufferCount = 1;
    VkFenceCreateInfo fence_info{};
    fence_info.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    // Created signalled so the first PaintAndPresent's fence wait returns at once.
    fence_info.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    VkSemaphoreCreateInfo semaphore_info{};
    semaphore_info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    // Each step runs only when the earlier ones succeeded; on any failure everything made so far
    // is destroyed below.
    if (VulkanMade(vkAllocateCommandBuffers(device, &alloc_info, &command_buffer_),
                   command_buffer_, "allocate the frames' command buffer") &&
        VulkanMade(vkCreateFence(device, &fence_info, nullptr, &frame_fence_), frame_fence_,
                   "create the frames' fence") &&
        VulkanMade(vkCreateSemaphore(device, &semaphore_info, nullptr, &acquire_semaphore_),
                   acquire_semaphore_, "create the frames' image-acquired semaphore")) {
      return true;
    }
  }
  DestroyFrameObjects();
  return false;
}

void VulkanPresenter::DestroyFrameObjects() {
  VkDevice device = provider_.device();
  // The wait ensures no submitted frame still uses these objects; the handles are then nulled so
  // EnsureFrameObjects makes them again.
  vkDeviceWaitIdle(device);
  if (acquire_semaphore_) vkDestroySemaphore(device, acquire_semaphore_, nullptr);
  if (frame_fence_) vkDestroyFence(device, frame_fence_, nullptr);
  // The pool frees its command buffer.
  if (command_pool_) vkDestroyCommandPool(device, command_pool_, nullptr);
  acquire_semaphore_ = VK_NULL_HANDLE;
  frame_fence_ = VK_NULL_HANDLE;
  command_buffer_ = VK_NULL_HANDLE;
  command_pool_ = VK_NULL_HANDLE;
}

bool VulkanPresenter::CreateSwapchain() {
  VkDevice device = provider_.device();
  // The old swapchain is handed to the new one, then destroyed.
  VkSwapchainKHR old_swapchain = swapchain_;
  swapchain_ = VK_NULL_HANDLE;
  // The old framebuffers and views refer to the old images, so they go before the new swapchain is
  // made.
  DestroySwapchainImages();

  VkSurfaceCapabilitiesKHR caps{};
  if (!VulkanSucceeded(
          vkGetPhysicalDeviceSurfaceCapabilitiesKHR(provider_.physical_device(), surface_, &caps),
          "read the window surface's capabilities")) {
    if (old_swapchain) vkDestroySwapchainKHR(device, old_swapchain, nullptr);
    return false;
  }
  VkExtent2D extent = caps.currentExtent;
  // UINT32_MAX means the surface takes its size from the swapchain, so the window's pixel size is
  // used and then clamped: a 5000×800 window with a 4096 maximum width gives 4096×800.
  if (extent.width == UINT32_MAX) {
    extent = {window_->physical_width(), window_->physical_height()};
  }
  extent.width = std::clamp(extent.width, caps.minImageExtent.width, caps.maxImageExtent.width);
  extent.height = std::clamp(extent.height, caps.minImageExtent.height, caps.maxImageExtent.height);
  if (extent.width == 0 || extent.height == 0) {
    if (old_swapchain) vkDestroySwapchainKHR(device, old_swapchain, nullptr);
    return false;  // minimised
  }
  // At least two images, capped by maxImageCount unless that is zero (no limit): min 1, max 3
  // gives 2; min 3, max 0 gives 3.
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
  // Opaque when offered, else the lowest offered bit: x & -x keeps only the lowest set bit, so
  // offered bits 0b1010 give 0b0010.
  info.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR)
                            ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                            : VkCompositeAlphaFlagBitsKHR(caps.supportedCompositeAlpha &
                                                          -caps.supportedCompositeAlpha);
  info.presentMode = VK_PRESENT_MODE_FIFO_KHR;  // always available
  info.clipped = VK_TRUE;
  info.oldSwapchain = old_swapchain;
  VkResult result = vkCreateSwapchainKHR(device, &info, nullptr, &swapchain_);
  // The old swapchain is destroyed whether or not the new one was made.
  if (old_swapchain) vkDestroySwapchainKHR(device, old_swapchain, nullptr);
  if (!VulkanMade(result, swapchain_, "create the swapchain")) {
    return false;
  }
  // Set before the images are added, since each framebuffer is made with this extent.
  extent_ = extent;
  uint32_t count = 0;
  std::vector<VkImage> images;
  result = vkGetSwapchainImagesKHR(device, swapchain_, &count, nullptr);
  if (result == VK_SUCCESS) {
    images.resize(count);
    result = vkGetSwapchainImagesKHR(device, swapchain_, &count, images.data());
  }
  bool made = VulkanSucceeded(result, "get the swapchain's images");
  // Images are added in the order Vulkan lists them, so the three vectors are indexed by the image
  // index vkAcquireNextImageKHR returns.
  for (size_t i = 0; made && i < images.size(); ++i) {
    made = AddSwapchainImage(images[i]);
  }
  if (!made) {
    DestroySwapchain();  // never drawn to with a part missing
  }
  return made;
}

// Each part is pushed as soon as it is made, so after a failure the vectors may differ in length;
// CreateSwapchain then destroys them all.
bool VulkanPresenter::AddSwapchainImage(VkImage image) {
  VkDevice device = provider_.device();
  VkImageViewCreateInfo view_info{};
  view_info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
  view_info.image = image;
  view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
  view_info.format = surface_format_.format;
  // The colour aspect, one mip level from 0 and one array layer from 0.
  view_info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  VkImageView view = VK_NULL_HANDLE;
  if (!VulkanSucceeded(vkCreateImageView(device, &view_info, nullptr, &view),
                       "create a swapchain image's view")) {
    return false;
  }
  image_views_.push_back(view);
  VkFramebufferCreateInfo fb_info{};
  fb_info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
  // The framebuffer is tied to render_pass_, which PaintAndPresent's EnsureFrameObjects has made
  // before any swapchain.
  fb_info.renderPass = render_pass_;
  fb_info.attachmentCount = 1;
  fb_info.pAttachments = &view;
  fb_info.width = extent_.width;
  fb_info.height = extent_.height;
  fb_info.layers = 1;
  VkFramebuffer framebuffer = VK_NULL_HANDLE;
  if (!VulkanSucceeded(vkCreateFramebuffer(device, &fb_info, nullptr, &framebuffer),
                       "create a swapchain image's framebuffer")) {
    return false;
  }
  framebuffers_.push_back(framebuffer);
  VkSemaphoreCreateInfo semaphore_info{};
  semaphore_info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
  VkSemaphore semaphore = VK_NULL_HANDLE;
  if (!VulkanSucceeded(vkCreateSemaphore(device, &semaphore_info, nullptr, &semaphore),
                       "create a swapchain image's render-done semaphore")) {
    return false;
  }
  render_done_semaphores_.push_back(semaphore);
  return true;
}

void VulkanPresenter::DestroySwapchainImages() {
  VkDevice device = provider_.device();
  // The wait ensures no frame in flight still uses these objects.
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
  // Without a surface, an open window, the render pass or the frame objects, nothing is drawn.
  if (!surface_ || !window_ || !window_->is_open() || !EnsureFrameObjects()) {
    return false;
  }
  // Hidden or minimised windows are skipped before the swapchain is touched, since a minimised
  // surface can report a zero extent.
  if (SDL_GetWindowFlags(window_->sdl_window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
    return false;
  }
  // The flag is cleared before remaking; a failed remake, such as one with a zero extent, leaves
  // swapchain_ null, so the next paint tries again.
  if (!swapchain_ || surface_resized_) {
    surface_resized_ = false;
    if (!CreateSwapchain()) {
      return false;
    }
  }
  VkDevice device = provider_.device();
  // Waits for the one frame in flight, so its command buffer and image-acquired semaphore are free
  // to reuse.
  VkResult result = vkWaitForFences(device, 1, &frame_fence_, VK_TRUE, UINT64_MAX);
  if (result == VK_ERROR_DEVICE_LOST) {
    ReportHostGpuLoss(true, false);
    return false;
  }
  if (!VulkanSucceeded(result, "wait for the last frame")) {
    return false;
  }
  uint32_t image_index = 0;
  result = vkAcquireNextImageKHR(device, swapchain_, UINT64_MAX, acquire_semaphore_,
                                 VK_NULL_HANDLE, &image_index);
  // Out of date: reported as a resize and nothing is drawn; no semaphore was signalled, so nothing
  // needs discarding.
  if (result == VK_ERROR_OUT_OF_DATE_KHR) {
    OnSurfaceResizeFromUIThread();
    return false;
  }
  if (result == VK_ERROR_DEVICE_LOST) {
    ReportHostGpuLoss(true, false);
    return false;
  }
  // A suboptimal image is still drawn and presented; the present result below reports the resize.
  if (result != VK_SUBOPTIMAL_KHR && !VulkanSucceeded(result, "acquire a swapchain image")) {
    return false;
  }
  // The fence is reset only for a frame that is submitted: the next frame waits on it.
  if (!RecordFrame(image_index) ||
      !VulkanSucceeded(vkResetFences(device, 1, &frame_fence_), "reset the frames' fence")) {
    DiscardFrame();
    return false;
  }
  VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
  VkSubmitInfo submit_info{};
  submit_info.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
  submit_info.waitSemaphoreCount = 1;
  submit_info.pWaitSemaphores = &acquire_semaphore_;
  submit_info.pWaitDstStageMask = &wait_stage;
  submit_info.commandBufferCount = 1;
  submit_info.pCommandBuffers = &command_buffer_;
  submit_info.signalSemaphoreCount = 1;
  // Signals this image's own semaphore, which the present below waits on.
  submit_info.pSignalSemaphores = &render_done_semaphores_[image_index];
  result = vkQueueSubmit(provider_.queue(), 1, &submit_info, frame_fence_);
  if (result == VK_ERROR_DEVICE_LOST) {
    ReportHostGpuLoss(true, false);
    return false;
  }
  if (!VulkanSucceeded(result, "submit a frame")) {
    DiscardFrame();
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
  // The frame was already submitted, so true is returned even when the swapchain needs remaking.
  if (result == VK_ERROR_OUT_OF_DATE_KHR || result == VK_SUBOPTIMAL_KHR) {
    OnSurfaceResizeFromUIThread();
  } else if (result == VK_ERROR_DEVICE_LOST) {
    ReportHostGpuLoss(true, false);
    return false;
  }
  return true;
}

bool VulkanPresenter::RecordFrame(uint32_t image_index) {
  // Reusing the one buffer is allowed because PaintAndPresent's fence wait ensures the last frame
  // has finished with it.
  if (!VulkanSucceeded(vkResetCommandBuffer(command_buffer_, 0),
                       "reset the frames' command buffer")) {
    return false;
  }
  VkCommandBufferBeginInfo begin_info{};
  begin_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
  begin_info.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  if (!VulkanSucceeded(vkBeginCommandBuffer(command_buffer_, &begin_info),
                       "begin recording a frame")) {
    return false;
  }
  VkClearValue clear{};
  // Opaque black behind whatever the drawers draw.
  clear.color = {{0.0f, 0.0f, 0.0f, 1.0f}};
  VkRenderPassBeginInfo pass_info{};
  pass_info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
  pass_info.renderPass = render_pass_;
  pass_info.framebuffer = framebuffers_[image_index];
  // The offset stays zero, so the whole image is rendered.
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
  // The UI drawers record their commands into the open render pass through this context.
  DrawUIDrawers(context);

  vkCmdEndRenderPass(command_buffer_);
  return VulkanSucceeded(vkEndCommandBuffer(command_buffer_), "record a frame");
}

void VulkanPresenter::DiscardFrame() {
  // The swapchain goes first, taking its per-image semaphores with it; both steps wait for the
  // device.
  DestroySwapchain();
  DestroyFrameObjects();
}

}  // namespace vyr::ui::vulkan
