/*
 * Draws the UI drawers with Direct3D 12 into a DXGI flip-model swap chain on the window's HWND.
 * SetWindowSurfaceFromUIThread takes the window's HWND and marks the surface as resized.
 * PaintAndPresent then makes the frame objects once, builds or resizes the swap chain and its
 * buffers through UpdateSwapChain when needed, and waits on the fence of the last frame. It
 * records the barrier, clear, UI drawing and barrier back into the single command list, then
 * executes it, presents, and signals a new fence. A device loss is logged and reported once, and
 * PaintAndPresent draws no frame after it.
 */
#include "vyr/ui/d3d12/d3d12_presenter.h"

#include <SDL3/SDL.h>

#include "vyr/ui/d3d12/d3d12_imgui_backend.h"
#include "vyr/ui/d3d12/d3d12_provider.h"
#include "vyr/ui/d3d12/d3d12_result.h"
#include "vyr/ui/ui_log.h"
#include "vyr/ui/window.h"

namespace vyr::ui::d3d12 {

D3D12Presenter::D3D12Presenter(D3D12Provider& provider, HostGpuLossCallback host_gpu_loss_callback)
    : Presenter(std::move(host_gpu_loss_callback)), provider_(provider) {}

D3D12Presenter::~D3D12Presenter() {
  if (window_) {
    window_->SetPresenter(nullptr);  // calls back to detach the swap chain
  }
  // DestroySwapChain waits for the GPU only while a swap chain remains, so a second call after the
  // detach only clears the fields.
  DestroySwapChain();
}

std::unique_ptr<ImGuiBackend> D3D12Presenter::MakeImGuiBackend() {
  return std::make_unique<D3D12ImGuiBackend>(provider_);
}

bool D3D12Presenter::PrepareImGuiBackend(ImGuiBackend& backend) {
  // Without its frame objects (said when they failed) the presenter could not draw either.
  if (!hwnd_ || !EnsureFrameObjects()) {
    return false;
  }
  // The frames' format is fixed; the command list comes with each frame.
  D3D12UIDrawContext context;
  context.presenter = this;
  context.render_target_format = kFormat;
  return backend.Prepare(context);
}

bool D3D12Presenter::SetWindowSurfaceFromUIThread(Window* window) {
  // The same window again is not rebuilt; the result only says whether an HWND was obtained.
  if (window == window_) {
    return hwnd_ != nullptr;
  }
  // A different window, or null, drops the old swap chain and window first; with null, the
  // presenter is left with no surface and returns false.
  DestroySwapChain();
  window_ = window;
  if (!window_ || !window_->sdl_window()) {
    return false;
  }
  auto* hwnd = static_cast<HWND>(
      SDL_GetPointerProperty(SDL_GetWindowProperties(window_->sdl_window()),
                             SDL_PROP_WINDOW_WIN32_HWND_POINTER, nullptr));
  if (!hwnd) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Direct3D 12: the window has no HWND: {}",
            SDL_GetError());
    return false;
  }
  hwnd_ = hwnd;
  // Makes the next PaintAndPresent build the swap chain to the window's current size.
  surface_resized_ = true;
  RequestUIPaintFromUIThread();
  return EnsureFrameObjects();
}

// Each object is made only once and then kept, so repeated calls cost nothing once they succeed.
bool D3D12Presenter::EnsureFrameObjects() {
  ID3D12Device* device = provider_.device();
  if (!rtv_heap_) {
    D3D12_DESCRIPTOR_HEAP_DESC desc{};
    desc.Type = D3D12_DESCRIPTOR_HEAP_TYPE_RTV;
    desc.NumDescriptors = kBufferCount;
    if (!D3D12Succeeded(device->CreateDescriptorHeap(&desc, IID_PPV_ARGS(&rtv_heap_)),
                        "create the render target view heap")) {
      rtv_heap_.Reset();
      return false;
    }
    // The byte step between RTVs, used to address the view of buffer i.
    rtv_increment_ = device->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_RTV);
  }
  if (!command_allocator_) {
    if (!D3D12Succeeded(device->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT,
                                                       IID_PPV_ARGS(&command_allocator_)),
                        "create the frames' command allocator") ||
        !D3D12Succeeded(device->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT,
                                                  command_allocator_.Get(), nullptr,
                                                  IID_PPV_ARGS(&command_list_)),
                        "create the frames' command list") ||
        !D3D12Succeeded(command_list_->Close(), "close the frames' new command list")) {
      // Both are cleared on any failure, so the next call starts again from the allocator.
      command_allocator_.Reset();
      command_list_.Reset();
      return false;
    }
  }
  return true;
}

bool D3D12Presenter::CheckDeviceLoss(HRESULT result) {
  if (!IsDeviceLoss(result)) {
    return false;
  }
  ReportDeviceLoss(result);
  return true;
}

void D3D12Presenter::ReportDeviceLoss(HRESULT result) {
  if (device_lost_) {
    return;
  }
  // This flag makes the report happen once and makes PaintAndPresent refuse every later frame.
  device_lost_ = true;
  VYR_LOG(GpuLog(), spdlog::level::err,
          "Direct3D 12: the device was lost (HRESULT {:#010x}, reason {:#010x})", uint32_t(result),
          uint32_t(provider_.device()->GetDeviceRemovedReason()));
  ReportHostGpuLoss(true, false);
}

bool D3D12Presenter::GetBuffers() {
  D3D12_CPU_DESCRIPTOR_HANDLE rtv = rtv_heap_->GetCPUDescriptorHandleForHeapStart();
  for (UINT i = 0; i < kBufferCount; ++i) {
    if (!D3D12Succeeded(swap_chain_->GetBuffer(i, IID_PPV_ARGS(&buffers_[i])),
                        "get a swap chain buffer")) {
      // The whole set is released, even buffers that were already taken, so an empty buffers_[0]
      // marks the swap chain as needing another update.
      ReleaseBuffers();
      return false;
    }
    // The view of buffer i is written at heap start plus i increments, the same place
    // PaintAndPresent looks it up.
    provider_.device()->CreateRenderTargetView(buffers_[i].Get(), nullptr, rtv);
    rtv.ptr += rtv_increment_;
  }
  return true;
}

void D3D12Presenter::ReleaseBuffers() {
  for (ComPtr<ID3D12Resource>& buffer : buffers_) {
    buffer.Reset();
  }
}

bool D3D12Presenter::UpdateSwapChain() {
  UINT width = window_->physical_width();
  UINT height = window_->physical_height();
  // A window of zero width or height gets no new swap chain; the current one is left untouched.
  if (width == 0 || height == 0) {
    return false;
  }
  // The buffers may still be drawn to by the last frame.
  if (!provider_.WaitIdle()) {
    // A wait that does not finish is treated as a hung device.
    ReportDeviceLoss(DXGI_ERROR_DEVICE_HUNG);
    return false;
  }
  if (swap_chain_) {
    // Same size, and buffers still held: nothing to rebuild.
    if (width == width_ && height == height_ && buffers_[0]) {
      return true;
    }
    // DXGI refuses ResizeBuffers while any reference to the buffers is still held.
    ReleaseBuffers();
    HRESULT result = swap_chain_->ResizeBuffers(kBufferCount, width, height, kFormat, 0);
    if (FAILED(result)) {
      if (!CheckDeviceLoss(result)) {
        VYR_LOG(GpuLog(), spdlog::level::err,
                "Direct3D 12: can't resize the swap chain (HRESULT {:#010x})", uint32_t(result));
      }
      return false;
    }
  } else {
    DXGI_SWAP_CHAIN_DESC1 desc{};
    desc.Width = width;
    desc.Height = height;
    desc.Format = kFormat;
    desc.SampleDesc.Count = 1;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = kBufferCount;
    desc.Scaling = DXGI_SCALING_STRETCH;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    desc.AlphaMode = DXGI_ALPHA_MODE_UNSPECIFIED;
    ComPtr<IDXGISwapChain1> swap_chain1;
    HRESULT result = provider_.dxgi_factory()->CreateSwapChainForHwnd(
        provider_.queue(), hwnd_, &desc, nullptr, nullptr, &swap_chain1);
    // The IDXGISwapChain3 interface is needed for GetCurrentBackBufferIndex.
    if (FAILED(result) || FAILED(swap_chain1.As(&swap_chain_))) {
      if (!CheckDeviceLoss(result)) {
        VYR_LOG(GpuLog(), spdlog::level::err,
                "Direct3D 12: can't create the swap chain (HRESULT {:#010x})", uint32_t(result));
      }
      swap_chain_.Reset();
      return false;
    }
    // Full screen is the window's business, not DXGI's; refused, only Alt+Enter is DXGI's.
    if (HRESULT association =
            provider_.dxgi_factory()->MakeWindowAssociation(hwnd_, DXGI_MWA_NO_ALT_ENTER);
        FAILED(association)) {
      VYR_LOG(GpuLog(), spdlog::level::warn,
              "Direct3D 12: can't keep Alt+Enter from DXGI (HRESULT {:#010x})",
              uint32_t(association));
    }
  }
  // The size is recorded only once the swap chain fits the window, so the size check above
  // compares against buffers that exist.
  width_ = width;
  height_ = height;
  return GetBuffers();
}

void D3D12Presenter::DestroySwapChain() {
  if (swap_chain_) {
    provider_.WaitIdle();
  }
  ReleaseBuffers();
  swap_chain_.Reset();
  width_ = height_ = 0;
  // With no HWND and no window, PaintAndPresent and PrepareImGuiBackend refuse until a window is
  // set again.
  hwnd_ = nullptr;
  window_ = nullptr;
}

bool D3D12Presenter::PaintAndPresent() {
  if (device_lost_ || !hwnd_ || !window_ || !window_->is_open() || !EnsureFrameObjects()) {
    return false;
  }
  // A hidden or minimised window is not drawn.
  if (SDL_GetWindowFlags(window_->sdl_window()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) {
    return false;
  }
  // Without buffers (they could not all be had) the swap chain is not drawn to, only made
  // whole again.
  if (!swap_chain_ || !buffers_[0] || surface_resized_) {
    // The flag is cleared before the update, so a failed update is retried on later frames only
    // while there is no swap chain or no buffers.
    surface_resized_ = false;
    if (!UpdateSwapChain()) {
      return false;
    }
  }
  // One frame in flight: the allocator and Dear ImGui's buffers are free again once the
  // last frame has run.
  if (!provider_.WaitFor(last_frame_fence_)) {
    ReportDeviceLoss(DXGI_ERROR_DEVICE_HUNG);
    return false;
  }
  // Resetting the allocator is allowed here because the wait above means the GPU has finished the
  // last frame's commands.
  if (!D3D12Succeeded(command_allocator_->Reset(), "reset the frames' command allocator") ||
      !D3D12Succeeded(command_list_->Reset(command_allocator_.Get(), nullptr),
                      "reset the frames' command list")) {
    return false;
  }
  // In the flip model the current back buffer index picks both the buffer and its view.
  UINT index = swap_chain_->GetCurrentBackBufferIndex();
  ID3D12Resource* buffer = buffers_[index].Get();
  D3D12_RESOURCE_BARRIER barrier{};
  barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
  barrier.Transition.pResource = buffer;
  barrier.Transition.Subresource = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
  barrier.Transition.StateBefore = D3D12_RESOURCE_STATE_PRESENT;
  barrier.Transition.StateAfter = D3D12_RESOURCE_STATE_RENDER_TARGET;
  command_list_->ResourceBarrier(1, &barrier);
  D3D12_CPU_DESCRIPTOR_HANDLE rtv = rtv_heap_->GetCPUDescriptorHandleForHeapStart();
  rtv.ptr += SIZE_T(index) * rtv_increment_;
  const float clear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  command_list_->ClearRenderTargetView(rtv, clear, 0, nullptr);
  command_list_->OMSetRenderTargets(1, &rtv, FALSE, nullptr);
  // Bound so that draws whose texture ids are GPU handles in this heap can find their descriptors.
  ID3D12DescriptorHeap* heaps[] = {provider_.srv_heap()};
  command_list_->SetDescriptorHeaps(1, heaps);

  D3D12UIDrawContext context;
  context.presenter = this;
  context.render_target_width = width_;
  context.render_target_height = height_;
  context.command_list = command_list_.Get();
  context.render_target_format = kFormat;
  DrawUIDrawers(context);

  // The same barrier, turned back to PRESENT, as Present requires.
  barrier.Transition.StateBefore = D3D12_RESOURCE_STATE_RENDER_TARGET;
  barrier.Transition.StateAfter = D3D12_RESOURCE_STATE_PRESENT;
  command_list_->ResourceBarrier(1, &barrier);
  if (!D3D12Succeeded(command_list_->Close(), "record a frame")) {
    return false;
  }
  ID3D12CommandList* lists[] = {command_list_.Get()};
  provider_.queue()->ExecuteCommandLists(1, lists);
  // A sync interval of 1 waits for a vertical blank.
  HRESULT result = swap_chain_->Present(1, 0);
  // Signalled whatever Present returned, so the next frame waits for this frame's commands.
  last_frame_fence_ = provider_.Signal();
  if (CheckDeviceLoss(result)) {
    return false;
  }
  if (FAILED(result)) {
    OnSurfaceResizeFromUIThread();  // the swap chain no longer fits the window
    return false;
  }
  return true;
}

}  // namespace vyr::ui::d3d12
