#pragma once
// Direct3D 12 textures for Dear ImGui: each has a shader resource view in the provider's
// heap, and its ImGui texture id is that view's GPU descriptor handle, which the Direct3D
// 12 backend binds as it is. The backend samples every texture with its one sampler
// (linear, clamped to the edges), so the filter and repeat arguments don't change how they
// are drawn.
#include <unordered_set>

#include "vyr/ui/d3d12/d3d12_headers.h"
#include "vyr/ui/immediate_drawer.h"

namespace vyr::ui::d3d12 {

class D3D12Provider;
class D3D12ImmediateDrawer;

class D3D12ImmediateTexture final : public ImmediateTexture {
 public:
  D3D12ImmediateTexture(D3D12ImmediateDrawer& drawer, uint32_t width, uint32_t height);
  ~D3D12ImmediateTexture() override;

 private:
  friend class D3D12ImmediateDrawer;
  D3D12ImmediateDrawer& drawer_;
  ComPtr<ID3D12Resource> resource_;
  int32_t srv_slot_ = -1;
};

class D3D12ImmediateDrawer final : public ImmediateDrawer {
 public:
  explicit D3D12ImmediateDrawer(D3D12Provider& provider);
  ~D3D12ImmediateDrawer() override;

  std::unique_ptr<ImmediateTexture> MakeTexture(uint32_t width, uint32_t height, int32_t filter,
                                                bool is_repeated, const uint8_t* data) override;
  bool IsOwnTexture(ImTextureID id) const override;

 private:
  friend class D3D12ImmediateTexture;
  bool Upload(D3D12ImmediateTexture& texture, const uint8_t* data);

  D3D12Provider& provider_;
  std::unordered_set<ImTextureID> textures_;
};

}  // namespace vyr::ui::d3d12
