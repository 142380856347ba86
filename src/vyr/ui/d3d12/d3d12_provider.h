#pragma once
// Direct3D 12: d3d12.dll and dxgi.dll loaded at run time from the system folder (a system
// without them only gets null from Create), one device on the default adapter with its
// direct queue, shared by the provider's presenters and drawers, which must be destroyed
// before it. Off Windows Create always returns null.
#include <cstdint>
#include <memory>

#include "vyr/ui/graphics_provider.h"

#ifdef _WIN32
#include <functional>
#include <vector>

#include "vyr/ui/d3d12/d3d12_headers.h"
#endif

namespace vyr::ui::d3d12 {

class D3D12Provider : public GraphicsProvider {
 public:
  // Null when Direct3D 12 can't be used: the caller falls back. Nothing is logged when the
  // system has no Direct3D 12 (no library, no device); a failure after that is logged.
  static std::unique_ptr<D3D12Provider> Create();

#ifdef _WIN32
  ~D3D12Provider() override;

  std::unique_ptr<Presenter> MakePresenter(
      Presenter::HostGpuLossCallback host_gpu_loss_callback) override;
  std::unique_ptr<ImmediateDrawer> MakeImmediateDrawer() override;

  ID3D12Device* device() const { return device_.Get(); }
  ID3D12CommandQueue* queue() const { return queue_.Get(); }
  IDXGIFactory2* dxgi_factory() const { return dxgi_factory_.Get(); }

  // The shader-visible heap of shader resource views that every frame binds: each of Dear
  // ImGui's atlas textures and of the immediate drawer's textures takes one slot.
  ID3D12DescriptorHeap* srv_heap() const { return srv_heap_.Get(); }
  // A free slot of the heap, or -1 when all are taken.
  int32_t AllocateSrv();
  void FreeSrv(int32_t slot);
  D3D12_CPU_DESCRIPTOR_HANDLE SrvCpuHandle(int32_t slot) const;
  D3D12_GPU_DESCRIPTOR_HANDLE SrvGpuHandle(int32_t slot) const;
  // The slot of a handle from SrvCpuHandle.
  int32_t SrvSlotOf(D3D12_CPU_DESCRIPTOR_HANDLE handle) const;

  // Marks the point the queue has reached once all work submitted so far has run.
  uint64_t Signal();
  // Waits until the queue has passed `value` (from Signal); false when the device is lost or
  // hung (the queue did not get there in time; every later wait then fails at once).
  bool WaitFor(uint64_t value);
  bool WaitIdle() { return WaitFor(Signal()); }
  // Records commands with `record`, runs them and waits until they have run.
  bool SubmitAndWait(const std::function<void(ID3D12GraphicsCommandList*)>& record);

 private:
  D3D12Provider() = default;
  bool Initialize();

  HMODULE d3d12_library_ = nullptr;
  HMODULE dxgi_library_ = nullptr;
  ComPtr<IDXGIFactory2> dxgi_factory_;
  ComPtr<ID3D12Device> device_;
  ComPtr<ID3D12CommandQueue> queue_;
  ComPtr<ID3D12Fence> fence_;
  HANDLE fence_event_ = nullptr;
  uint64_t fence_value_ = 0;
  bool hung_ = false;
  ComPtr<ID3D12CommandAllocator> upload_allocator_;
  ComPtr<ID3D12GraphicsCommandList> upload_list_;
  ComPtr<ID3D12DescriptorHeap> srv_heap_;
  UINT srv_increment_ = 0;
  std::vector<bool> srv_used_;
#endif
};

}  // namespace vyr::ui::d3d12
