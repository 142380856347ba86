// A stock SDL3 + Vulkan + Dear ImGui 1.92 program the launcher is measured against
// (bench/compare-launcher.sh): Dear ImGui's own SDL3 platform backend and Vulkan renderer
// backend on a plain Vulkan set-up of its own, and nothing of this project's runtime. Where
// baseline_window answers "what does the launcher cost on its runtime", this one answers
// "what do the launcher and its runtime together cost beside Dear ImGui's stock path".
//
// It matches the launcher and baseline_window where a difference would only measure the
// set-up: a window of 1100 x 700 logical pixels, the same two font files added once each
// with the same glyph ranges and oversampling (Dear ImGui bakes a size on first use), one
// empty full-window Dear ImGui window, or with a widget count N the same N rows of a label
// and a stock widget. Frames as on the runtime: none while nothing happens (the loop sleeps
// in SDL_WaitEvent), two after each input or window event, more while Dear ImGui's input
// queue holds input a frame did not take, and at most one every 16 ms; FIFO presentation,
// one frame in flight, a black clear.
//
//   stock_window FONTS_DIR [WIDGETS] [--trace_presents]
// FONTS_DIR holds default.ttf (drawn at 15 and 13 px) and display.ttf (25, 18 and 21 px).
// --trace_presents (or VYR_TRACE_PRESENTS=1) writes "vyr: present N T C" to stderr after
// each presented frame, as the runtime does: the frame number from 1, the wall-clock time in
// nanoseconds since the epoch and the CPU time of the whole process in nanoseconds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <SDL3/SDL.h>
#include <SDL3/SDL_vulkan.h>
#include <backends/imgui_impl_sdl3.h>
#include <backends/imgui_impl_vulkan.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <vulkan/vulkan.h>

#include "stock_rows.h"

namespace {

// What the launcher window uses.
constexpr int kWidth = 1100;
// Together with kWidth this is the logical size; Run multiplies both by the display content scale,
// so at scale 1.5 SDL_CreateWindow is asked for 1650 x 1050.
constexpr int kHeight = 700;
// Frames drawn after an input or window event: Dear ImGui reacts to some input one frame late.
constexpr int kFramesAfterInput = 2;
// The runtime's frame cap: FIFO presentation does not pace every display server.
constexpr int64_t kMinFrameIntervalNs = 16'000'000;

// Folds a timespec into one nanosecond count: 2 s and 500 ns give 2,000,000,500.
int64_t ClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Both clocks are read when this is called, which is right after vkQueuePresentKHR has returned
// for the frame.
void TracePresent(uint64_t frame) {
  std::fprintf(stderr, "vyr: present %llu %lld %lld\n", static_cast<unsigned long long>(frame),
               static_cast<long long>(ClockNs(CLOCK_REALTIME)),
               static_cast<long long>(ClockNs(CLOCK_PROCESS_CPUTIME_ID)));
}

// The match is exact and case-sensitive, so "YES", "on" or an empty value count as no.
bool IsYes(std::string_view text) { return text == "1" || text == "yes" || text == "true"; }

// Only negative VkResult codes are errors; positive ones such as VK_SUBOPTIMAL_KHR pass. Dear
// ImGui's Vulkan backend also gets this function as its CheckVkResultFn.
void CheckVkResult(VkResult result) {
  if (result < 0) {
    std::fprintf(stderr, "stock_window: Vulkan error %d\n", static_cast<int>(result));
    std::abort();
  }
}

// The launcher's glyph set, as baseline_window builds it: Cyrillic with Basic Latin and
// Latin-1, plus a few symbols.
void BuildRanges(ImVector<ImWchar>& ranges, ImFontAtlas* atlas) {
  // The builder merges every range it is given, and AddText adds the code point of each character
  // in the string.
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas->GetGlyphRangesCyrillic());
  builder.AddText("×°·…—–");
  // Writes a zero-terminated list of ranges into `ranges`, which Run keeps alive in its own block
  // for as long as the fonts are in use.
  builder.BuildRanges(&ranges);
}

void AddFont(ImFontAtlas* atlas, const std::string& file, float size,
             const ImVector<ImWchar>& ranges) {
  ImFontConfig config;
  config.OversampleH = 2;
  config.OversampleV = 1;
  // A file that fails to load is reported and skipped, and the program goes on with whatever fonts
  // did load.
  if (!atlas->AddFontFromFileTTF(file.c_str(), size, &config, ranges.Data)) {
    std::fprintf(stderr, "stock_window: can't load %s\n", file.c_str());
  }
}

// The Vulkan objects of one window: instance, device, surface, swapchain and what one frame
// in flight needs.
class VulkanWindow {
 public:
  // Destroy checks each handle before freeing it, so an object left half-built by a failed Create
  // is still torn down.
  ~VulkanWindow() { Destroy(); }

  // Each step depends on the ones before it: surface on instance, device on surface, render pass
  // on surface format, swapchain framebuffers on render pass.
  bool Create(SDL_Window* window) {
    window_ = window;
    Uint32 extension_count = 0;
    // These are the instance extensions SDL needs in order to create a surface; SDL owns the
    // array.
    const char* const* extensions = SDL_Vulkan_GetInstanceExtensions(&extension_count);
    if (!extensions) {
      std::fprintf(stderr, "stock_window: no Vulkan surface extensions: %s\n", SDL_GetError());
      return false;
    }
    VkApplicationInfo app_info{};
    app_info.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
    app_info.pApplicationName = "stock_window";
    // Vulkan 1.0, the same ApiVersion that InitImGuiBackend hands to Dear ImGui.
    app_info.apiVersion = VK_API_VERSION_1_0;
    VkInstanceCreateInfo instance_info{};
    instance_info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
    instance_info.pApplicationInfo = &app_info;
    instance_info.enabledExtensionCount = extension_count;
    instance_info.ppEnabledExtensionNames = extensions;
    if (vkCreateInstance(&instance_info, nullptr, &instance_) != VK_SUCCESS) {
      // Reset so that Destroy does not free a handle that was never created.
      instance_ = VK_NULL_HANDLE;
      std::fprintf(stderr, "stock_window: can't create a Vulkan instance\n");
      return false;
    }
    if (!SDL_Vulkan_CreateSurface(window_, instance_, nullptr, &surface_)) {
      surface_ = VK_NULL_HANDLE;
      std::fprintf(stderr, "stock_window: can't create the surface: %s\n", SDL_GetError());
      return false;
    }
    // Short-circuits at the first failure, leaving the later handles null.
    if (!PickDevice() || !CreateDevice() || !PickSurfaceFormat() || !CreateRenderPass() ||
        !CreateFrameObjects()) {
      return false;
    }
    // The swapchain comes last because its framebuffers are built on render_pass_.
    return CreateSwapchain();
  }

  // Dear ImGui's Vulkan backend on this device and render pass.
  bool InitImGuiBackend() {
    // Call only after a successful Create, since ImageCount is read from the swapchain's
    // framebuffers.
    ImGui_ImplVulkan_InitInfo info{};
    info.ApiVersion = VK_API_VERSION_1_0;
    info.Instance = instance_;
    info.PhysicalDevice = physical_device_;
    info.Device = device_;
    info.QueueFamily = queue_family_;
    info.Queue = queue_;
    // The backend makes its own descriptor pool of the minimum size it accepts, enough for the
    // font texture.
    info.DescriptorPoolSize = IMGUI_IMPL_VULKAN_MINIMUM_IMAGE_SAMPLER_POOL_SIZE;
    info.RenderPass = render_pass_;
    // Two images, matching the lower bound that CreateSwapchain applies.
    info.MinImageCount = 2;
    info.ImageCount = static_cast<uint32_t>(framebuffers_.size());
    info.MSAASamples = VK_SAMPLE_COUNT_1_BIT;
    info.CheckVkResultFn = CheckVkResult;
    // Records success so that the backend is shut down once and only when it was started.
    imgui_backend_ = ImGui_ImplVulkan_Init(&info);
    return imgui_backend_;
  }

  void ShutdownImGuiBackend() {
    if (imgui_backend_) {
      // Waits for the GPU so that none of the backend's buffers or pipelines are still in use when
      // they are freed.
      vkDeviceWaitIdle(device_);
      ImGui_ImplVulkan_Shutdown();
      imgui_backend_ = false;
    }
  }

  // Run calls this on SDL's resize events; the next DrawAndPresent then rebuilds the swapchain
  // before acquiring an image.
  void OnResized() { resized_ = true; }
  bool resize_pending() const { return resized_; }

  // Records Dear ImGui's draw data into the next swapchain image and presents it; false when
  // nothing was shown (minimised, out of date).
  bool DrawAndPresent(ImDrawData* draw_data) {
    // swapchain_ is null after a failed rebuild, for example at zero extent while minimised, so
    // every call retries until the window has a size again.
    if (!swapchain_ || resized_) {
      resized_ = false;
      if (!CreateSwapchain()) {
        return false;
      }
    }
    // One frame in flight: a single fence, command buffer and acquire semaphore. The fence is
    // created signalled, so the first wait returns at once.
    vkWaitForFences(device_, 1, &frame_fence_, VK_TRUE, UINT64_MAX);
    uint32_t image_index = 0;
    VkResult result = vkAcquireNextImageKHR(device_, swapchain_, UINT64_MAX, acquire_semaphore_,
                                            VK_NULL_HANDLE, &image_index);
    // Nothing was acquired and the acquire semaphore stays unsignalled; the flag makes Run ask for
    // another frame, which rebuilds the swapchain.
    if (result == VK_ERROR_OUT_OF_DATE_KHR) {
      resized_ = true;
      return false;
    }
    if (result != VK_SUCCESS && result != VK_SUBOPTIMAL_KHR) {
      CheckVkResult(result);
      return false;
    }
    // The fence is reset only once a submit is certain; resetting it before one of the early
    // returns would leave the next wait hanging forever.
    vkResetFences(device_, 1, &frame_fence_);
    // This is allowed because the pool was created with
    // VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT.
    vkResetCommandBuffer(command_buffer_, 0);
    VkCommandBufferBeginInfo begin_info{};
    begin_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin_info.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(command_buffer_, &begin_info);
    VkClearValue clear{};
    // Opaque black; the render pass clears the image on load.
    clear.color = {{0.0f, 0.0f, 0.0f, 1.0f}};
    VkRenderPassBeginInfo pass_info{};
    pass_info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass_info.renderPass = render_pass_;
    pass_info.framebuffer = framebuffers_[image_index];
    // The offset stays at zero from value-initialisation, so the pass covers the whole image.
    pass_info.renderArea.extent = extent_;
    pass_info.clearValueCount = 1;
    pass_info.pClearValues = &clear;
    vkCmdBeginRenderPass(command_buffer_, &pass_info, VK_SUBPASS_CONTENTS_INLINE);
    ImGui_ImplVulkan_RenderDrawData(draw_data, command_buffer_);
    vkCmdEndRenderPass(command_buffer_);
    vkEndCommandBuffer(command_buffer_);

    // Only the colour writes wait for the acquired image, which matches the render pass's external
    // dependency.
    const VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    VkSubmitInfo submit_info{};
    submit_info.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit_info.waitSemaphoreCount = 1;
    submit_info.pWaitSemaphores = &acquire_semaphore_;
    submit_info.pWaitDstStageMask = &wait_stage;
    submit_info.commandBufferCount = 1;
    submit_info.pCommandBuffers = &command_buffer_;
    submit_info.signalSemaphoreCount = 1;
    // Indexed by image: each image has its own semaphore, which its present waits on.
    submit_info.pSignalSemaphores = &render_done_[image_index];
    CheckVkResult(vkQueueSubmit(queue_, 1, &submit_info, frame_fence_));

    VkPresentInfoKHR present_info{};
    present_info.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
    present_info.waitSemaphoreCount = 1;
    present_info.pWaitSemaphores = &render_done_[image_index];
    present_info.swapchainCount = 1;
    present_info.pSwapchains = &swapchain_;
    present_info.pImageIndices = &image_index;
    result = vkQueuePresentKHR(queue_, &present_info);
    // A suboptimal image was still presented; the swapchain is simply rebuilt before the next
    // frame.
    if (result == VK_ERROR_OUT_OF_DATE_KHR || result == VK_SUBOPTIMAL_KHR) {
      resized_ = true;
    } else {
      CheckVkResult(result);
    }
    // True when the image reached the screen, including the suboptimal case; out of date and other
    // failures give false.
    return result == VK_SUCCESS || result == VK_SUBOPTIMAL_KHR;
  }

 private:
  // The first device with a graphics queue that can present to the window.
  bool PickDevice() {
    // The usual two-call pattern: ask for the count, then fill a vector of that size.
    uint32_t count = 0;
    vkEnumeratePhysicalDevices(instance_, &count, nullptr);
    std::vector<VkPhysicalDevice> devices(count);
    vkEnumeratePhysicalDevices(instance_, &count, devices.data());
    for (VkPhysicalDevice device : devices) {
      uint32_t family_count = 0;
      vkGetPhysicalDeviceQueueFamilyProperties(device, &family_count, nullptr);
      std::vector<VkQueueFamilyProperties> families(family_count);
      vkGetPhysicalDeviceQueueFamilyProperties(device, &family_count, families.data());
      // One family must do both graphics and presenting, so one queue and exclusive image sharing
      // suffice.
      for (uint32_t i = 0; i < family_count; ++i) {
        VkBool32 present = VK_FALSE;
        vkGetPhysicalDeviceSurfaceSupportKHR(device, i, surface_, &present);
        if ((families[i].queueFlags & VK_QUEUE_GRAPHICS_BIT) && present) {
          physical_device_ = device;
          queue_family_ = i;
          return true;
        }
      }
    }
    std::fprintf(stderr, "stock_window: no Vulkan device can draw to the window\n");
    return false;
  }

  // One queue from the chosen family and only the swapchain extension.
  bool CreateDevice() {
    const float priority = 1.0f;
    VkDeviceQueueCreateInfo queue_info{};
    queue_info.sType = VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO;
    queue_info.queueFamilyIndex = queue_family_;
    queue_info.queueCount = 1;
    queue_info.pQueuePriorities = &priority;
    const char* const extension = VK_KHR_SWAPCHAIN_EXTENSION_NAME;
    VkDeviceCreateInfo device_info{};
    device_info.sType = VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO;
    device_info.queueCreateInfoCount = 1;
    device_info.pQueueCreateInfos = &queue_info;
    device_info.enabledExtensionCount = 1;
    device_info.ppEnabledExtensionNames = &extension;
    if (vkCreateDevice(physical_device_, &device_info, nullptr, &device_) != VK_SUCCESS) {
      device_ = VK_NULL_HANDLE;
      std::fprintf(stderr, "stock_window: can't create a Vulkan device\n");
      return false;
    }
    vkGetDeviceQueue(device_, queue_family_, 0, &queue_);
    return true;
  }

  // Dear ImGui's colours are meant for a non-sRGB target.
  bool PickSurfaceFormat() {
    uint32_t count = 0;
    vkGetPhysicalDeviceSurfaceFormatsKHR(physical_device_, surface_, &count, nullptr);
    std::vector<VkSurfaceFormatKHR> formats(count);
    vkGetPhysicalDeviceSurfaceFormatsKHR(physical_device_, surface_, &count, formats.data());
    if (formats.empty()) {
      return false;
    }
    // Falls back to the first reported format when there is no UNORM one.
    surface_format_ = formats[0];
    for (const VkSurfaceFormatKHR& format : formats) {
      if (format.format == VK_FORMAT_B8G8R8A8_UNORM || format.format == VK_FORMAT_R8G8B8A8_UNORM) {
        surface_format_ = format;
        break;
      }
    }
    // A single VK_FORMAT_UNDEFINED entry leaves the choice open, and B8G8R8A8_UNORM is taken in
    // that case.
    if (surface_format_.format == VK_FORMAT_UNDEFINED) {
      surface_format_.format = VK_FORMAT_B8G8R8A8_UNORM;
    }
    return true;
  }

  // Clears on load, stores for presenting, and starts from UNDEFINED layout because the old
  // contents are cleared anyway.
  bool CreateRenderPass() {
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
    // The layout transition and the colour writes wait for the colour-output stage, which is where
    // the submit waits on the acquire semaphore.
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
    if (vkCreateRenderPass(device_, &info, nullptr, &render_pass_) != VK_SUCCESS) {
      render_pass_ = VK_NULL_HANDLE;
      return false;
    }
    return true;
  }

  // The pool's reset flag lets DrawAndPresent reset the single command buffer every frame.
  bool CreateFrameObjects() {
    VkCommandPoolCreateInfo pool_info{};
    pool_info.sType = VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO;
    pool_info.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
    pool_info.queueFamilyIndex = queue_family_;
    if (vkCreateCommandPool(device_, &pool_info, nullptr, &command_pool_) != VK_SUCCESS) {
      command_pool_ = VK_NULL_HANDLE;
      return false;
    }
    VkCommandBufferAllocateInfo alloc_info{};
    alloc_info.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO;
    alloc_info.commandPool = command_pool_;
    alloc_info.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    alloc_info.commandBufferCount = 1;
    VkFenceCreateInfo fence_info{};
    fence_info.sType = VK_STRUCTURE_TYPE_FENCE_CREATE_INFO;
    fence_info.flags = VK_FENCE_CREATE_SIGNALED_BIT;
    VkSemaphoreCreateInfo semaphore_info{};
    semaphore_info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
    return vkAllocateCommandBuffers(device_, &alloc_info, &command_buffer_) == VK_SUCCESS &&
           vkCreateFence(device_, &fence_info, nullptr, &frame_fence_) == VK_SUCCESS &&
           vkCreateSemaphore(device_, &semaphore_info, nullptr, &acquire_semaphore_) ==
               VK_SUCCESS;
  }

  // FIFO (always available), at least two images, the window's size in pixels.
  bool CreateSwapchain() {
    // The old swapchain is passed as oldSwapchain and destroyed only after the new one is made.
    VkSwapchainKHR old_swapchain = swapchain_;
    swapchain_ = VK_NULL_HANDLE;
    // This waits for the device to go idle, so no framebuffer still in use is freed.
    DestroySwapchainImages();
    VkSurfaceCapabilitiesKHR caps{};
    vkGetPhysicalDeviceSurfaceCapabilitiesKHR(physical_device_, surface_, &caps);
    VkExtent2D extent = caps.currentExtent;
    // A current width of UINT32_MAX means the swapchain sets the surface size, so the window's
    // size in pixels is used.
    if (extent.width == UINT32_MAX) {
      int width = 0;
      int height = 0;
      SDL_GetWindowSizeInPixels(window_, &width, &height);
      extent = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    }
    // Kept within the surface's limits, for example when the window shrank while a frame was being
    // prepared.
    extent.width = std::clamp(extent.width, caps.minImageExtent.width, caps.maxImageExtent.width);
    extent.height =
        std::clamp(extent.height, caps.minImageExtent.height, caps.maxImageExtent.height);
    // A minimised window reports zero; the old swapchain is freed and swapchain_ stays null, so
    // the next DrawAndPresent tries again.
    if (extent.width == 0 || extent.height == 0) {
      if (old_swapchain) vkDestroySwapchainKHR(device_, old_swapchain, nullptr);
      return false;
    }
    // At least two images and at least the surface's minimum, capped by its maximum unless that is
    // 0, meaning no limit. Min 3 and max 0 give 3; min 1 and max 2 give 2.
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
    // Identity when supported, otherwise whatever transform the surface has now.
    info.preTransform = (caps.supportedTransforms & VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR)
                            ? VK_SURFACE_TRANSFORM_IDENTITY_BIT_KHR
                            : caps.currentTransform;
    // Opaque when supported, otherwise the lowest supported bit: x & -x keeps only that bit, so
    // 0b1010 gives 0b0010.
    info.compositeAlpha = (caps.supportedCompositeAlpha & VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR)
                              ? VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR
                              : VkCompositeAlphaFlagBitsKHR(caps.supportedCompositeAlpha &
                                                            -caps.supportedCompositeAlpha);
    info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
    info.clipped = VK_TRUE;
    info.oldSwapchain = old_swapchain;
    const VkResult result = vkCreateSwapchainKHR(device_, &info, nullptr, &swapchain_);
    // The old swapchain is destroyed whether or not the new one was created.
    if (old_swapchain) vkDestroySwapchainKHR(device_, old_swapchain, nullptr);
    if (result != VK_SUCCESS) {
      swapchain_ = VK_NULL_HANDLE;
      std::fprintf(stderr, "stock_window: can't create the swapchain (%d)\n",
                   static_cast<int>(result));
      return false;
    }
    // extent_ changes only on success; it is the render area in DrawAndPresent.
    extent_ = extent;
    uint32_t count = 0;
    vkGetSwapchainImagesKHR(device_, swapchain_, &count, nullptr);
    std::vector<VkImage> images(count);
    vkGetSwapchainImagesKHR(device_, swapchain_, &count, images.data());
    // Builds one view, one framebuffer and one render-done semaphore per image, so all three
    // vectors are indexed by the acquired image index.
    for (VkImage image : images) {
      VkImageViewCreateInfo view_info{};
      view_info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
      view_info.image = image;
      view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
      view_info.format = surface_format_.format;
      view_info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
      VkImageView view = VK_NULL_HANDLE;
      vkCreateImageView(device_, &view_info, nullptr, &view);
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
      vkCreateFramebuffer(device_, &fb_info, nullptr, &framebuffer);
      framebuffers_.push_back(framebuffer);
      VkSemaphoreCreateInfo semaphore_info{};
      semaphore_info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
      VkSemaphore semaphore = VK_NULL_HANDLE;
      vkCreateSemaphore(device_, &semaphore_info, nullptr, &semaphore);
      render_done_.push_back(semaphore);
    }
    return true;
  }

  // Returns early when Create never got a device; on the first swapchain the vectors are empty and
  // only the idle wait runs.
  void DestroySwapchainImages() {
    if (!device_) {
      return;
    }
    vkDeviceWaitIdle(device_);
    for (VkFramebuffer framebuffer : framebuffers_) {
      vkDestroyFramebuffer(device_, framebuffer, nullptr);
    }
    for (VkImageView view : image_views_) vkDestroyImageView(device_, view, nullptr);
    for (VkSemaphore semaphore : render_done_) vkDestroySemaphore(device_, semaphore, nullptr);
    framebuffers_.clear();
    image_views_.clear();
    render_done_.clear();
  }

  // Frees in reverse order of creation: Dear ImGui's backend first because it uses the device,
  // then the device's objects, the device, the surface, and the instance.
  void Destroy() {
    ShutdownImGuiBackend();
    DestroySwapchainImages();
    if (device_) {
      if (swapchain_) vkDestroySwapchainKHR(device_, swapchain_, nullptr);
      if (acquire_semaphore_) vkDestroySemaphore(device_, acquire_semaphore_, nullptr);
      if (frame_fence_) vkDestroyFence(device_, frame_fence_, nullptr);
      if (command_pool_) vkDestroyCommandPool(device_, command_pool_, nullptr);
      if (render_pass_) vkDestroyRenderPass(device_, render_pass_, nullptr);
      vkDestroyDevice(device_, nullptr);
      device_ = VK_NULL_HANDLE;
    }
    if (surface_) vkDestroySurfaceKHR(instance_, surface_, nullptr);
    surface_ = VK_NULL_HANDLE;
    if (instance_) vkDestroyInstance(instance_, nullptr);
    instance_ = VK_NULL_HANDLE;
  }

  SDL_Window* window_ = nullptr;
  VkInstance instance_ = VK_NULL_HANDLE;
  VkSurfaceKHR surface_ = VK_NULL_HANDLE;
  VkPhysicalDevice physical_device_ = VK_NULL_HANDLE;
  // One family serves both drawing and presenting.
  uint32_t queue_family_ = 0;
  VkDevice device_ = VK_NULL_HANDLE;
  VkQueue queue_ = VK_NULL_HANDLE;
  VkSurfaceFormatKHR surface_format_{};
  VkRenderPass render_pass_ = VK_NULL_HANDLE;
  VkCommandPool command_pool_ = VK_NULL_HANDLE;
  VkCommandBuffer command_buffer_ = VK_NULL_HANDLE;
  // Signalled when the last submitted frame has finished on the GPU.
  VkFence frame_fence_ = VK_NULL_HANDLE;
  VkSemaphore acquire_semaphore_ = VK_NULL_HANDLE;
  VkSwapchainKHR swapchain_ = VK_NULL_HANDLE;
  // Pixel size of the current swapchain images.
  VkExtent2D extent_{};
  std::vector<VkImageView> image_views_;
  std::vector<VkFramebuffer> framebuffers_;
  // Recreated along with the swapchain images, so it always has one entry per image.
  std::vector<VkSemaphore> render_done_;  // one per swapchain image
  // Set by OnResized or by an out-of-date or suboptimal result, and cleared when DrawAndPresent
  // starts a rebuild.
  bool resized_ = false;
  bool imgui_backend_ = false;
};

// Whether an event should bring frames: input Dear ImGui took, and the window's own events
// (shown, exposed, resized...).
bool WantsFrames(const SDL_Event& event, bool taken_by_imgui) {
  // The range covers every SDL window event, so showing, exposing, moving or resizing all bring
  // frames.
  return taken_by_imgui ||
         (event.type >= SDL_EVENT_WINDOW_FIRST && event.type <= SDL_EVENT_WINDOW_LAST);
}

// Either event marks the swapchain for a rebuild; both can arrive for one resize.
bool IsResize(const SDL_Event& event) {
  return event.type == SDL_EVENT_WINDOW_RESIZED ||
         event.type == SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED;
}

// Returns 0 only after the event loop has run and quit; any failure in setting up returns 1.
int Run(const std::string& fonts, int widgets, bool trace_presents) {
  // The runtime quits on SIGTERM; without SDL's handlers the default action does it too,
  // whereas SDL's would only note a quit request while the loop sleeps.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // With the hint set above, a SIGTERM ends the process even while it is blocked in SDL_WaitEvent.
  if (!SDL_Init(SDL_INIT_VIDEO)) {
    std::fprintf(stderr, "stock_window: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  const float display_scale = SDL_GetDisplayContentScale(SDL_GetPrimaryDisplay());
  // A content scale of 0 or less means SDL could not report one, so 1 is used.
  const float scale = display_scale > 0 ? display_scale : 1.0f;
  // The window is created hidden, then centred and shown, so it appears already in place.
  SDL_Window* window = SDL_CreateWindow(
      "Stock Window", static_cast<int>(kWidth * scale), static_cast<int>(kHeight * scale),
      SDL_WINDOW_VULKAN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
          SDL_WINDOW_HIGH_PIXEL_DENSITY);
  if (!window) {
    std::fprintf(stderr, "stock_window: SDL_CreateWindow: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(window);

  // Stays 1 unless the event loop is reached and exits.
  int result = 1;
  {
    // Scoped to this block so that the surface and device are destroyed before SDL_DestroyWindow.
    VulkanWindow vulkan;
    if (vulkan.Create(window)) {
      ImGui::CreateContext();
      ImGuiIO& io = ImGui::GetIO();
      io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
      // No imgui.ini is read or written, so one run leaves nothing behind for the next.
      io.IniFilename = nullptr;
      ImGui::StyleColorsDark();
      ImGuiStyle& style = ImGui::GetStyle();
      // Sizes and fonts follow the same content scale as the window and the rows.
      style.ScaleAllSizes(scale);
      style.FontScaleDpi = scale;

      ImVector<ImWchar> ranges;
      BuildRanges(ranges, io.Fonts);
      AddFont(io.Fonts, fonts + "/default.ttf", 15, ranges);
      // Only these base sizes are added; other sizes are baked when first used.
      AddFont(io.Fonts, fonts + "/display.ttf", 25, ranges);

      if (ImGui_ImplSDL3_InitForVulkan(window) && vulkan.InitImGuiBackend()) {
        // Kept to read InputEventsQueue, which the public API does not expose.
        ImGuiContext& context = *ImGui::GetCurrentContext();
        uint64_t presents = 0;
        // Starts at 1, so one frame is drawn before any event arrives.
        int frames_wanted = 1;
        // Zero, so the first frame is not held back by the 16 ms cap.
        int64_t last_frame_ns = 0;
        bool quit = false;
        while (!quit) {
          // -1 means block until an event arrives; this is used while no frame is wanted.
          int wait_ms = -1;
          if (frames_wanted > 0) {
            const int64_t remaining = last_frame_ns + kMinFrameIntervalNs - ClockNs(CLOCK_MONOTONIC);
            // Rounds up to whole milliseconds so the wait never ends early: 3,000,001 ns left
            // gives (3,000,001 + 999,999) / 1,000,000 = 4 ms.
            wait_ms = remaining <= 0 ? 0 : static_cast<int>((remaining + 999'999) / 1'000'000);
          }
          SDL_Event event;
          // Block, poll, or wait for at most wait_ms, depending on whether a frame is wanted and
          // how much of the interval remains.
          bool have_event = wait_ms < 0    ? SDL_WaitEvent(&event)
                            : wait_ms == 0 ? SDL_PollEvent(&event)
                                           : SDL_WaitEventTimeout(&event, wait_ms);
          // Drains every queued event before drawing, so a burst of events costs one frame, not
          // one each.
          while (have_event) {
            // True when Dear ImGui used the event.
            const bool taken = ImGui_ImplSDL3_ProcessEvent(&event);
            if (event.type == SDL_EVENT_QUIT || event.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED) {
              quit = true;
            }
            if (IsResize(event)) {
              vulkan.OnResized();
            }
            if (WantsFrames(event, taken)) {
              // Takes the maximum instead of adding, so ten events still bring two frames.
              frames_wanted = std::max(frames_wanted, kFramesAfterInput);
            }
            have_event = SDL_PollEvent(&event);
          }
          // A quit ends the loop at the while check; with no frames wanted, the next pass blocks
          // in SDL_WaitEvent.
          if (quit || frames_wanted == 0) {
            continue;
          }
          const int64_t now = ClockNs(CLOCK_MONOTONIC);
          // An event woke the loop before the interval was up; the next pass waits out the
          // remaining time.
          if (now < last_frame_ns + kMinFrameIntervalNs) {
            continue;
          }
          last_frame_ns = now;
          // The frame is counted even when it is skipped below, so a hidden or minimised window
          // does not keep the loop busy.
          --frames_wanted;
          if (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
            continue;
          }

          // The backends start their frames before ImGui::NewFrame, which reads the display size
          // and input they provide.
          ImGui_ImplVulkan_NewFrame();
          ImGui_ImplSDL3_NewFrame();
          ImGui::NewFrame();
          // The full-window, undecorated window that the launcher draws into.
          ImGui::SetNextWindowPos(ImVec2(0, 0));
          ImGui::SetNextWindowSize(io.DisplaySize);
          ImGui::Begin("##stock", nullptr,
                       ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoSavedSettings);
          bench::DrawStockRows(widgets, scale);
          ImGui::End();
          ImGui::Render();
          ImDrawData* draw_data = ImGui::GetDrawData();
          // A zero display size skips presenting because of the short-circuit.
          const bool shown = draw_data->DisplaySize.x > 0 && draw_data->DisplaySize.y > 0 &&
                             vulkan.DrawAndPresent(draw_data);
          if (shown && trace_presents) {
            // Counts only presented frames, so the first traced frame is 1.
            TracePresent(++presents);
          }
          // An out-of-date swapchain is made again for another frame, as on the runtime.
          if (!shown && vulkan.resize_pending()) {
            // A failed present caused by an out-of-date swapchain asks for another frame so the
            // rebuilt swapchain gets drawn.
            frames_wanted = std::max(frames_wanted, 1);
          }
          // Input that this frame did not take (a press and its release, one a frame) waits
          // in Dear ImGui's queue for the next.
          if (!context.InputEventsQueue.empty()) {
            // Keeps drawing one frame at a time until Dear ImGui has taken every queued input
            // event.
            frames_wanted = std::max(frames_wanted, 1);
          }
        }
        // Reached only when the loop ended on a quit event or a close request.
        result = 0;
      }
      // The Vulkan backend is shut down while the device still exists, before the SDL backend and
      // the context.
      vulkan.ShutdownImGuiBackend();
      ImGui_ImplSDL3_Shutdown();
      ImGui::DestroyContext();
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  // The environment variable is read first, so command-line flags override it:
  // VYR_TRACE_PRESENTS=1 with --trace_presents=no turns tracing off.
  const char* env = std::getenv("VYR_TRACE_PRESENTS");
  bool trace_presents = env && IsYes(env);
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--trace_presents") {
      trace_presents = true;
    } else if (arg.starts_with("--trace_presents=")) {
      // Everything after the first '=' is the value, tested with IsYes.
      trace_presents = IsYes(arg.substr(arg.find('=') + 1));
    } else {
      // Every other argument, including unknown flags, counts as positional.
      positional.emplace_back(arg);
    }
  }
  if (positional.empty()) {
    std::fprintf(stderr, "usage: stock_window FONTS_DIR [WIDGETS] [--trace_presents]\n");
    return 2;
  }
  // A widget count that is not a number gives 0 through atoi, and negative counts are clamped to
  // 0. Positional arguments past the second are ignored.
  const int widgets = positional.size() > 1 ? std::max(0, std::atoi(positional[1].c_str())) : 0;
  return Run(positional[0], widgets, trace_presents);
}
