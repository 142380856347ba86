#pragma once
// The Direct3D 12 presenter: a flip-model DXGI swap chain on the window's HWND, rebuilt on
// resize, with one frame in flight (the next frame waits on the fence of the last).
#include <array>
#include <cstdint>

#include "vyr/ui/d3d12/d3d12_headers.h"
#include "vyr/ui/presenter.h"

namespace vyr::ui::d3d12 {

class D3D12Provider;

// While a frame is recorded: the command list, with the back buffer as render target and
// the provider's shader-resource heap bound.
struct D3D12UIDrawContext : UIDrawContext {
  ID3D12GraphicsCommandList* command_list = nullptr;
  DXGI_FORMAT render_target_format = DXGI_FORMAT_UNKNOWN;
};

class D3D12Presenter final : public Presenter {
 public:
  static constexpr UINT kBufferCount = 2;
  static constexpr DXGI_FORMAT kFormat = DXGI_FORMAT_R8G8B8A8_UNORM;

  D3D12Presenter(D3D12Provider& provider, HostGpuLossCallback host_gpu_loss_callback);
  ~D3D12Presenter() override;

  bool SetWindowSurfaceFromUIThread(Window* window) override;
  std::unique_ptr<ImGuiBackend> MakeImGuiBackend() override;
  bool PrepareImGuiBackend(ImGuiBackend& backend) override;
  D3D12Provider& provider() const { return provider_; }

 protected:
  bool PaintAndPresent() override;

 private:
  bool EnsureFrameObjects();
  // Makes the swap chain, or resizes its buffers to the window; false when minimised.
  bool UpdateSwapChain();
  bool GetBuffers();
  void ReleaseBuffers();
  void DestroySwapChain();
  // A failed call that lost the device is reported once; true when it was a loss.
  bool CheckDeviceLoss(HRESULT result);
  // Logs the loss and hands it to the GPU-loss callback, once.
  void ReportDeviceLoss(HRESULT result);

  D3D12Provider& provider_;
  HWND hwnd_ = nullptr;
  ComPtr<IDXGISwapChain3> swap_chain_;
  UINT width_ = 0;
  UINT height_ = 0;
  ComPtr<ID3D12DescriptorHeap> rtv_heap_;
  UINT rtv_increment_ = 0;
  std::array<ComPtr<ID3D12Resource>, kBufferCount> buffers_;
  ComPtr<ID3D12CommandAllocator> command_allocator_;
  ComPtr<ID3D12GraphicsCommandList> command_list_;
  uint64_t last_frame_fence_ = 0;
  bool device_lost_ = false;
};

}  // namespace vyr::ui::d3d12
