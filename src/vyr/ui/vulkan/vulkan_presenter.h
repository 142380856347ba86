#pragma once
// The Vulkan presenter: a window surface, its swapchain and one frame in flight.
#include <vector>

#include "vyr/ui/vulkan/vulkan_functions.h"

#include "vyr/ui/presenter.h"

namespace vyr::ui::vulkan {

class VulkanProvider;

// While a frame is recorded: the command buffer inside the presenter's render pass.
struct VulkanUIDrawContext : UIDrawContext {
  VkCommandBuffer command_buffer = VK_NULL_HANDLE;
  VkRenderPass render_pass = VK_NULL_HANDLE;
  uint32_t swapchain_image_count = 0;
};

class VulkanPresenter final : public Presenter {
 public:
  VulkanPresenter(VulkanProvider& provider, HostGpuLossCallback host_gpu_loss_callback);
  ~VulkanPresenter() override;

  bool SetWindowSurfaceFromUIThread(Window* window) override;
  VulkanProvider& provider() const { return provider_; }
  std::unique_ptr<ImGuiBackend> MakeImGuiBackend() override;
  bool PrepareImGuiBackend(ImGuiBackend& backend) override;

 protected:
  bool PaintAndPresent() override;

 private:
  // Makes the swapchain with a view, a framebuffer and a render-done semaphore for each of
  // its images; false (logged, nothing kept) when a part can't be made, or when minimised.
  bool CreateSwapchain();
  bool AddSwapchainImage(VkImage image);
  void DestroySwapchain();
  // Framebuffers, views and semaphores of the swapchain's images, after a device wait.
  void DestroySwapchainImages();
  void DestroySurface();
  // The render pass and the frame objects, made when missing; false (logged) when one can't
  // be, and then no frame is drawn.
  bool EnsureFrameObjects();
  bool CreateRenderPass();
  // The command pool and buffer, fence and image-acquired semaphore: all or none.
  bool CreateFrameObjects();
  // Destroys them after a device wait.
  void DestroyFrameObjects();
  // Records the frame into the command buffer; false (logged) when Vulkan refused a step.
  bool RecordFrame(uint32_t image_index);
  // After a frame failed between acquiring its image and submitting it: its image, semaphore
  // and fence are in states no later frame could use, so the next frame makes the swapchain
  // and the frame objects anew.
  void DiscardFrame();

  VulkanProvider& provider_;
  VkSurfaceKHR surface_ = VK_NULL_HANDLE;
  VkSurfaceFormatKHR surface_format_{};
  VkRenderPass render_pass_ = VK_NULL_HANDLE;
  VkSwapchainKHR swapchain_ = VK_NULL_HANDLE;
  VkExtent2D extent_{};
  std::vector<VkImageView> image_views_;
  std::vector<VkFramebuffer> framebuffers_;
  std::vector<VkSemaphore> render_done_semaphores_;  // one per swapchain image
  VkCommandPool command_pool_ = VK_NULL_HANDLE;
  VkCommandBuffer command_buffer_ = VK_NULL_HANDLE;
  VkFence frame_fence_ = VK_NULL_HANDLE;
  VkSemaphore acquire_semaphore_ = VK_NULL_HANDLE;
};

}  // namespace vyr::ui::vulkan
