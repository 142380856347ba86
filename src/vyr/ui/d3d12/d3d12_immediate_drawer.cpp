/*
 * Creates RGBA8 textures for Dear ImGui on the provider's Direct3D 12 device. MakeTexture checks
 * the size, takes a shader-resource slot, and has Upload create the texture and copy the pixels
 * in. It then writes a view into the slot and uses the slot's GPU handle as the ImGui texture id,
 * which it records so that IsOwnTexture can recognise it. Upload fills an upload buffer row by row
 * at the device's row pitch and records the copy and the state transition through the provider's
 * SubmitAndWait. Destroying a texture removes its id, waits for the GPU if a resource was made,
 * and hands its slot back.
 */
#include "vyr/ui/d3d12/d3d12_immediate_drawer.h"

#include <cstring>

#include "vyr/ui/d3d12/d3d12_provider.h"
#include "vyr/ui/d3d12/d3d12_result.h"
#include "vyr/ui/ui_log.h"

namespace vyr::ui::d3d12 {

namespace {

// Sets only the heap type and leaves every other field zero.
D3D12_HEAP_PROPERTIES HeapOfType(D3D12_HEAP_TYPE type) {
  D3D12_HEAP_PROPERTIES heap{};
  heap.Type = type;
  return heap;
}

}  // namespace

D3D12ImmediateTexture::D3D12ImmediateTexture(D3D12ImmediateDrawer& drawer, uint32_t width,
                                             uint32_t height)
    : ImmediateTexture(width, height), drawer_(drawer) {}

D3D12ImmediateTexture::~D3D12ImmediateTexture() {
  // Removed first, so that IsOwnTexture no longer recognises the id.
  drawer_.textures_.erase(imgui_texture_id());
  if (resource_) {
    drawer_.provider_.WaitIdle();  // a frame in flight may still sample it
  }
  // Also runs for a texture whose slot allocation failed; srv_slot_ is still -1 then.
  drawer_.provider_.FreeSrv(srv_slot_);
}

D3D12ImmediateDrawer::D3D12ImmediateDrawer(D3D12Provider& provider) : provider_(provider) {}

D3D12ImmediateDrawer::~D3D12ImmediateDrawer() = default;

std::unique_ptr<ImmediateTexture> D3D12ImmediateDrawer::MakeTexture(uint32_t width, uint32_t height,
                                                                    int32_t, bool,
                                                                    const uint8_t* data) {
  // Rejects zero sizes, null data and any side longer than Direct3D 12's 2D texture limit.
  if (width == 0 || height == 0 || !data || width > D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
      height > D3D12_REQ_TEXTURE2D_U_OR_V_DIMENSION) {
    return nullptr;
  }
  // From here on, every early return destroys the texture, and its destructor hands back the slot
  // and waits for the GPU if a resource exists.
  auto texture = std::make_unique<D3D12ImmediateTexture>(*this, width, height);
  texture->srv_slot_ = provider_.AllocateSrv();
  if (texture->srv_slot_ < 0) {
    VYR_LOG(GpuLog(), spdlog::level::err,
            "Direct3D 12: no free shader resource slot for a {}x{} texture", width, height);
    return nullptr;
  }
  // Runs before the view is written, since the view needs the resource.
  if (!Upload(*texture, data)) {
    return nullptr;
  }
  D3D12_SHADER_RESOURCE_VIEW_DESC view{};
  view.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  view.ViewDimension = D3D12_SRV_DIMENSION_TEXTURE2D;
  view.Texture2D.MipLevels = 1;
  view.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
  provider_.device()->CreateShaderResourceView(texture->resource_.Get(), &view,
                                               provider_.SrvCpuHandle(texture->srv_slot_));
  texture->set_imgui_texture_id(
      static_cast<ImTextureID>(provider_.SrvGpuHandle(texture->srv_slot_).ptr));
  textures_.insert(texture->imgui_texture_id());
  return texture;
}

bool D3D12ImmediateDrawer::Upload(D3D12ImmediateTexture& texture, const uint8_t* data) {
  ID3D12Device* device = provider_.device();
  D3D12_RESOURCE_DESC desc{};
  desc.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
  desc.Width = texture.width();
  desc.Height = texture.height();
  desc.DepthOrArraySize = 1;
  desc.MipLevels = 1;
  desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  desc.SampleDesc.Count = 1;
  desc.Layout = D3D12_TEXTURE_LAYOUT_UNKNOWN;
  D3D12_HEAP_PROPERTIES default_heap = HeapOfType(D3D12_HEAP_TYPE_DEFAULT);
  // The texture is created in COPY_DEST, so the copy needs no barrier before it.
  if (!D3D12Succeeded(device->CreateCommittedResource(&default_heap, D3D12_HEAP_FLAG_NONE, &desc,
                                                      D3D12_RESOURCE_STATE_COPY_DEST, nullptr,
                                                      IID_PPV_ARGS(&texture.resource_)),
                      "create a texture")) {
    // Left empty after a failure, so the destructor does not wait for the GPU.
    texture.resource_.Reset();
    return false;
  }
  D3D12_PLACED_SUBRESOURCE_FOOTPRINT footprint{};
  UINT64 upload_size = 0;
  // Gives the subresource's offset and padded row pitch, and the total buffer size. For example, a
  // texture 100 pixels wide has 400 bytes of pixels per row, but the pitch is rounded up to
  // Direct3D 12's 256-byte pitch alignment, giving 512.
  device->GetCopyableFootprints(&desc, 0, 1, 0, &footprint, nullptr, nullptr, &upload_size);

  D3D12_RESOURCE_DESC buffer_desc{};
  buffer_desc.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
  buffer_desc.Width = upload_size;
  buffer_desc.Height = 1;
  buffer_desc.DepthOrArraySize = 1;
  buffer_desc.MipLevels = 1;
  buffer_desc.SampleDesc.Count = 1;
  // Buffers must use the ROW_MAJOR layout.
  buffer_desc.Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR;
  D3D12_HEAP_PROPERTIES upload_heap = HeapOfType(D3D12_HEAP_TYPE_UPLOAD);
  ComPtr<ID3D12Resource> upload;
  void* mapped = nullptr;
  // Resources on an upload heap must start in GENERIC_READ.
  if (!D3D12Succeeded(device->CreateCommittedResource(&upload_heap, D3D12_HEAP_FLAG_NONE,
                                                      &buffer_desc,
                                                      D3D12_RESOURCE_STATE_GENERIC_READ, nullptr,
                                                      IID_PPV_ARGS(&upload)),
                      "create a texture's upload buffer") ||
      !D3D12Succeeded(upload->Map(0, nullptr, &mapped), "map a texture's upload buffer")) {
    // On this failure resource_ stays set, so the destructor waits before releasing it.
    return false;
  }
  // Source rows are tightly packed at 4 bytes per pixel; destination rows lie RowPitch apart,
  // starting at the footprint's offset.
  const size_t row_bytes = size_t(texture.width()) * 4;
  for (uint32_t y = 0; y < texture.height(); ++y) {
    std::memcpy(
        static_cast<uint8_t*>(mapped) + footprint.Offset + size_t(y) * footprint.Footprint.RowPitch,
        data + y * row_bytes, row_bytes);
  }
  upload->Unmap(0, nullptr);

  // The lambda captures upload by reference, and the buffer is released when Upload returns, so
  // the copy must have run by then.
  return provider_.SubmitAndWait([&](ID3D12GraphicsCommandList* list) {
    D3D12_TEXTURE_COPY_LOCATION source{};
    source.pResource = upload.Get();
    source.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
    source.PlacedFootprint = footprint;
    D3D12_TEXTURE_COPY_LOCATION destination{};
    destination.pResource = texture.resource_.Get();
    destination.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
    destination.SubresourceIndex = 0;
    list->CopyTextureRegion(&destination, 0, 0, 0, &source, nullptr);
    D3D12_RESOURCE_BARRIER barrier{};
    barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
    barrier.Transition.pResource = texture.resource_.Get();
    barrier.Transition.Subresource = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
    barrier.Transition.StateBefore = D3D12_RESOURCE_STATE_COPY_DEST;
    // Leaves the texture ready to be sampled by the pixel shaders of later frames.
    barrier.Transition.StateAfter = D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
    list->ResourceBarrier(1, &barrier);
  });
}

bool D3D12ImmediateDrawer::IsOwnTexture(ImTextureID id) const { return textures_.count(id) != 0; }

}  // namespace vyr::ui::d3d12
