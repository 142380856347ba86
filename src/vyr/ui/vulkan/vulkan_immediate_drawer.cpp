/*
 * Makes the textures the immediate drawer hands to Dear ImGui. Each is an RGBA8 device-local image
 * uploaded through a staging buffer, with its own descriptor pool and one set, and its ImTextureID
 * is that set's handle, which Dear ImGui's Vulkan backend binds directly. The drawer owns the
 * shared set layout and four samplers cached by filter and repeat mode. It also records the ids of
 * live textures so that IsOwnTexture can recognize them. A texture holds a reference to its
 * drawer, so the drawer must outlive every texture it made.
 */
#include "vyr/ui/vulkan/vulkan_immediate_drawer.h"

#include <cstdint>
#include <cstring>

#include <imgui.h>

#include "vyr/ui/ui_log.h"
#include "vyr/ui/vulkan/vulkan_provider.h"
#include "vyr/ui/vulkan/vulkan_result.h"

namespace vyr::ui::vulkan {

VulkanImmediateTexture::VulkanImmediateTexture(VulkanImmediateDrawer& drawer, uint32_t width,
                                               uint32_t height)
    : ImmediateTexture(width, height), drawer_(drawer) {}

VulkanImmediateTexture::~VulkanImmediateTexture() {
  // Erasing an id that was never inserted has no effect, so a texture dropped part-way through
  // MakeTexture passes through here too.
  drawer_.ForgetTexture(this);
  VkDevice device = drawer_.provider_.device();
  // A frame still in flight may sample the image.
  vkDeviceWaitIdle(device);
  // Each handle is checked because MakeTexture may return early, leaving later handles null;
  // destroying the pool also frees the set allocated from it.
  if (descriptor_pool_) vkDestroyDescriptorPool(device, descriptor_pool_, nullptr);
  if (view_) vkDestroyImageView(device, view_, nullptr);
  // The view goes before the image, and the image before the memory bound to it.
  if (image_) vkDestroyImage(device, image_, nullptr);
  if (memory_) vkFreeMemory(device, memory_, nullptr);
}

// The constructor can't report failure, so a null set layout after construction marks it; the
// drawer is then destroyed and null returned.
std::unique_ptr<VulkanImmediateDrawer> VulkanImmediateDrawer::Create(VulkanProvider& provider) {
  std::unique_ptr<VulkanImmediateDrawer> drawer(new VulkanImmediateDrawer(provider));
  if (!drawer->set_layout_) {
    return nullptr;
  }
  return drawer;
}

VulkanImmediateDrawer::VulkanImmediateDrawer(VulkanProvider& provider) : provider_(provider) {
  VkDevice device = provider_.device();
  // Defined as Dear ImGui's Vulkan backend defines its texture set layout.
  VkDescriptorSetLayoutBinding binding{};
  binding.binding = 0;
  binding.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
  binding.descriptorCount = 1;
  binding.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
  VkDescriptorSetLayoutCreateInfo set_info{};
  set_info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
  set_info.bindingCount = 1;
  set_info.pBindings = &binding;
  VulkanMade(vkCreateDescriptorSetLayout(device, &set_info, nullptr, &set_layout_), set_layout_,
             "create the textures' descriptor set layout");
}

VulkanImmediateDrawer::~VulkanImmediateDrawer() {
  VkDevice device = provider_.device();
  // Waits so that no frame in flight still uses a sampler or the layout.
  vkDeviceWaitIdle(device);
  for (VkSampler sampler : samplers_) {
    if (sampler) vkDestroySampler(device, sampler, nullptr);
  }
  if (set_layout_) vkDestroyDescriptorSetLayout(device, set_layout_, nullptr);
}

VkSampler VulkanImmediateDrawer::GetSampler(int32_t filter, bool is_repeated) {
  bool linear = filter == ImmediateTexture::kFilterLinear;
  // Four cached slots indexed as linear*2 + repeated: nearest clamped 0, nearest repeated 1,
  // linear clamped 2, linear repeated 3; e.g. a linear, repeated texture uses slot 3. Any filter
  // value other than kFilterLinear counts as nearest.
  VkSampler& sampler = samplers_[(linear ? 2 : 0) + (is_repeated ? 1 : 0)];
  // Made on the first request for its mode and then shared by every texture of that mode.
  if (!sampler) {
    VkSamplerCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    info.magFilter = info.minFilter = linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
    info.addressModeU = info.addressModeV = info.addressModeW =
        is_repeated ? VK_SAMPLER_ADDRESS_MODE_REPEAT : VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    // With maxLod 0 and a single mip level, only the base level is ever sampled.
    info.maxLod = 0.0f;
    VulkanMade(vkCreateSampler(provider_.device(), &info, nullptr, &sampler), sampler,
               "create a texture sampler");
  }
  return sampler;
}

std::unique_ptr<ImmediateTexture> VulkanImmediateDrawer::MakeTexture(
    uint32_t width, uint32_t height, int32_t filter, bool is_repeated, const uint8_t* data) {
  // 16384 is the smallest maximum image size Vulkan devices commonly allow.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || !data) {
    // Null data is refused because width*height*4 bytes are copied from it below.
    return nullptr;
  }
  // Fetched before any image exists, so a failure here leaves nothing to free.
  VkSampler sampler = GetSampler(filter, is_repeated);
  if (!sampler) {
    return nullptr;
  }
  VkDevice device = provider_.device();
  // From here on, each early return destroys texture, and its destructor frees whichever handles
  // were already made.
  auto texture = std::make_unique<VulkanImmediateTexture>(*this, width, height);

  VkImageCreateInfo image_info{};

  image_info.sType = VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO;
  image_info.imageType = VK_IMAGE_TYPE_2D;
  // Four bytes per pixel, matching the staging size computed below.
  image_info.format = VK_FORMAT_R8G8B8A8_UNORM;
  image_info.extent = {width, height, 1};
  image_info.mipLevels = 1;
  image_info.arrayLayers = 1;
  image_info.samples = VK_SAMPLE_COUNT_1_BIT;
  image_info.tiling = VK_IMAGE_TILING_OPTIMAL;
  image_info.usage = VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
  image_info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  if (!VulkanMade(vkCreateImage(device, &image_info, nullptr, &texture->image_), texture->image_,
                  "create a texture image")) {
    return nullptr;
  }
  VkMemoryRequirements requirements;
  vkGetImageMemoryRequirements(device, texture->image_, &requirements);
  VkMemoryAllocateInfo alloc_info{};
  alloc_info.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
  alloc_info.allocationSize = requirements.size;
  alloc_info.memoryTypeIndex =
      provider_.FindMemoryType(requirements.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
  // UINT32_MAX is FindMemoryType's no-match result, as this check treats it.
  if (alloc_info.memoryTypeIndex == UINT32_MAX) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: no device memory for a texture image");
    return nullptr;
  }
  if (!VulkanMade(vkAllocateMemory(device, &alloc_info, nullptr, &texture->memory_),
                  texture->memory_, "allocate a texture image's memory") ||
      !VulkanSucceeded(vkBindImageMemory(device, texture->image_, texture->memory_, 0),
                       "bind a texture image's memory")) {
    return nullptr;
  }

  VkImageViewCreateInfo view_info{};

  view_info.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
  view_info.image = texture->image_;
  view_info.viewType = VK_IMAGE_VIEW_TYPE_2D;
  view_info.format = VK_FORMAT_R8G8B8A8_UNORM;
  view_info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  if (!VulkanMade(vkCreateImageView(device, &view_info, nullptr, &texture->view_),
                  texture->view_, "create a texture image's view")) {
    return nullptr;
  }

  // Upload through a host-visible staging buffer.
  VkDeviceSize size = VkDeviceSize(width) * height * 4;
  // The buffer holds exactly width*height*4 bytes; e.g. a 256x128 texture needs 131072.
  VkBufferCreateInfo buffer_info{};
  buffer_info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
  buffer_info.size = size;
  buffer_info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
  buffer_info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  VkBuffer staging = VK_NULL_HANDLE;
  VkDeviceMemory staging_memory = VK_NULL_HANDLE;
  // Stays false on any failure in the chain below; the staging objects are freed afterwards either
  // way.
  bool uploaded = false;
  if (VulkanMade(vkCreateBuffer(device, &buffer_info, nullptr, &staging), staging,
                 "create a texture's staging buffer")) {
    vkGetBufferMemoryRequirements(device, staging, &requirements);
    VkMemoryAllocateInfo staging_alloc{};
    staging_alloc.sType = VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO;
    staging_alloc.allocationSize = requirements.size;
    staging_alloc.memoryTypeIndex = provider_.FindMemoryType(
        requirements.memoryTypeBits,
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT);
    void* mapped = nullptr;
    // The && chain stops at the first failure, leaving any handle already made for the cleanup
    // after the block.
    if (staging_alloc.memoryTypeIndex != UINT32_MAX &&
        VulkanMade(vkAllocateMemory(device, &staging_alloc, nullptr, &staging_memory),
                   staging_memory, "allocate a texture's staging memory") &&
        VulkanSucceeded(vkBindBufferMemory(device, staging, staging_memory, 0),
                        "bind a texture's staging memory") &&
        VulkanSucceeded(vkMapMemory(device, staging_memory, 0, size, 0, &mapped),
                        "map a texture's staging memory")) {
      // The rows must be tightly packed, because the copy region below leaves bufferRowLength and
      // bufferImageHeight at 0, meaning packed to the image extent.
      std::memcpy(mapped, data, size_t(size));
      vkUnmapMemory(device, staging_memory);
      VkImage image = texture->image_;
      // Records two layout transitions around the buffer-to-image copy; the call's bool result
      // becomes uploaded.
      uploaded = provider_.SubmitAndWait([&](VkCommandBuffer cb) {
        VkImageMemoryBarrier barrier{};
        barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
        barrier.srcQueueFamilyIndex = barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = image;
        barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        // UNDEFINED as the old layout discards earlier contents, which the copy then overwrites in
        // full.
        barrier.oldLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
        barrier.dstAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                             0, 0, nullptr, 0, nullptr, 1, &barrier);
        VkBufferImageCopy region{};
        region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        region.imageExtent = {width, height, 1};
        vkCmdCopyBufferToImage(cb, staging, image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                               &region);
        // The second barrier makes the transfer writes visible to fragment-shader reads and moves
        // the image into the layout the descriptor names.
        barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL;
        barrier.newLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
        barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
        vkCmdPipelineBarrier(cb, VK_PIPELINE_STAGE_TRANSFER_BIT,
                             VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, 0, 0, nullptr, 0, nullptr, 1,
                             &barrier);
      });
    }
  }
  // Runs whether or not the upload succeeded.
  if (staging) vkDestroyBuffer(device, staging, nullptr);
  if (staging_memory) vkFreeMemory(device, staging_memory, nullptr);
  if (!uploaded) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Vulkan: can't upload a {}x{} texture", width, height);
    return nullptr;
  }

  // One small pool per texture: textures come and go independently.
  VkDescriptorPoolSize pool_size{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1};
  VkDescriptorPoolCreateInfo pool_info{};
  pool_info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
  // One set with one combined image sampler: the pool holds exactly this texture's set and is
  // destroyed with the texture.
  pool_info.maxSets = 1;
  pool_info.poolSizeCount = 1;
  pool_info.pPoolSizes = &pool_size;
  if (!VulkanMade(vkCreateDescriptorPool(device, &pool_info, nullptr, &texture->descriptor_pool_),
                  texture->descriptor_pool_, "create a texture's descriptor pool")) {
    return nullptr;
  }
  VkDescriptorSetAllocateInfo set_alloc{};
  set_alloc.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
  set_alloc.descriptorPool = texture->descriptor_pool_;
  set_alloc.descriptorSetCount = 1;
  // The drawer's layout matches the backend's texture layout, so the backend's pipeline can bind
  // this set.
  set_alloc.pSetLayouts = &set_layout_;
  if (!VulkanMade(vkAllocateDescriptorSets(device, &set_alloc, &texture->descriptor_set_),
                  texture->descriptor_set_, "allocate a texture's descriptor set")) {
    return nullptr;
  }
  // The layout given here is the one the second upload barrier left the image in.
  VkDescriptorImageInfo image_descriptor{sampler, texture->view_,
                                         VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
  VkWriteDescriptorSet write{};
  write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
  write.dstSet = texture->descriptor_set_;
  write.descriptorCount = 1;
  write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
  write.pImageInfo = &image_descriptor;
  vkUpdateDescriptorSets(device, 1, &write, 0, nullptr);

  // The backend binds the id as the descriptor set it is.
  texture->set_imgui_texture_id(
      static_cast<ImTextureID>(reinterpret_cast<uintptr_t>(texture->descriptor_set_)));
  // Recorded only after every step has succeeded; the texture's destructor removes it through
  // ForgetTexture.
  textures_.insert(texture->imgui_texture_id());
  return texture;
}

void VulkanImmediateDrawer::ForgetTexture(VulkanImmediateTexture* texture) {
  textures_.erase(texture->imgui_texture_id());
}

bool VulkanImmediateDrawer::IsOwnTexture(ImTextureID id) const {
  // True only for ids of textures this drawer made that have not yet been destroyed.
  return textures_.count(id) != 0;
}

}  // namespace vyr::ui::vulkan
