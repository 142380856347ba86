/*
 * Loads d3d12.dll and dxgi.dll at run time and makes one device on the default adapter. Alongside
 * it come a direct queue, one fence with its event, an upload allocator and list, and a
 * shader-visible heap of kSrvSlots resource views. The presenters and immediate drawers the
 * provider makes receive it by reference. Signal hands out ever larger fence values, which WaitFor
 * waits on with a timeout. SubmitAndWait reuses the one upload list, so each upload blocks until
 * the queue is idle.
 */
#include "vyr/ui/d3d12/d3d12_provider.h"

#ifndef _WIN32

namespace vyr::ui::d3d12 {

std::unique_ptr<D3D12Provider> D3D12Provider::Create() { return nullptr; }

}  // namespace vyr::ui::d3d12

#else

#include <filesystem>

#include "vyr/core/path.h"
#include "vyr/core/system_library.h"
#include "vyr/ui/d3d12/d3d12_immediate_drawer.h"
#include "vyr/ui/d3d12/d3d12_presenter.h"
#include "vyr/ui/d3d12/d3d12_result.h"
#include "vyr/ui/ui_log.h"

namespace vyr::ui::d3d12 {

namespace {

// How long a wait for the GPU may take before the device counts as hung. Windows resets a GPU
// that takes 2 s over one piece of work; Wine (vkd3d) never reports a lost Vulkan device as
// removed, it only stops signalling fences, so without a limit a lost device under Wine
// would hang the program instead of reaching the GPU-loss callback.
constexpr DWORD kGpuTimeoutMs = 5000;

// Dear ImGui's atlas textures (one, two while it grows) and the immediate textures (the
// launcher's wordmark has a handful).
constexpr UINT kSrvSlots = 64;

// Casts GetProcAddress's result through void* to the wanted function type; a missing export stays
// null, which the caller checks.
template <typename Function>
Function LookUp(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// EnumAdapterByLuid needs IDXGIFactory4, and the adapter is found by the device's LUID. Any
// failure along the way gives the placeholder name.
std::string AdapterName(IDXGIFactory2* factory, ID3D12Device* device) {
  ComPtr<IDXGIFactory4> factory4;
  ComPtr<IDXGIAdapter1> adapter;
  DXGI_ADAPTER_DESC1 desc{};
  if (FAILED(factory->QueryInterface(IID_PPV_ARGS(&factory4))) ||
      FAILED(factory4->EnumAdapterByLuid(device->GetAdapterLuid(), IID_PPV_ARGS(&adapter))) ||
      FAILED(adapter->GetDesc1(&desc))) {
    return "an unnamed adapter";
  }
  return path_to_utf8(std::filesystem::path(desc.Description));
}

}  // namespace

std::unique_ptr<D3D12Provider> D3D12Provider::Create() {
  // The constructor is private, so std::make_unique can't reach it.
  std::unique_ptr<D3D12Provider> provider(new D3D12Provider());
  if (!provider->Initialize()) {
    return nullptr;
  }
  VYR_LOG(GpuLog(), spdlog::level::debug, "Direct3D 12: drawing on {}",
          AdapterName(provider->dxgi_factory(), provider->device()));
  return provider;
}

bool D3D12Provider::Initialize() {
  d3d12_library_ = LoadSystemLibrary(L"d3d12.dll");
  dxgi_library_ = LoadSystemLibrary(L"dxgi.dll");
  if (!d3d12_library_ || !dxgi_library_) {
    return false;
  }
  auto create_device = LookUp<PFN_D3D12_CREATE_DEVICE>(d3d12_library_, "D3D12CreateDevice");
  using CreateFactory = HRESULT(WINAPI*)(REFIID, void**);
  auto create_factory = LookUp<CreateFactory>(dxgi_library_, "CreateDXGIFactory1");
  // Up to here a failure only means the system has no usable Direct3D 12, so nothing is logged; a
  // null adapter asks for the default one.
  if (!create_device || !create_factory || FAILED(create_factory(IID_PPV_ARGS(&dxgi_factory_))) ||
      FAILED(create_device(nullptr, D3D_FEATURE_LEVEL_11_0, IID_PPV_ARGS(&device_)))) {
    return false;
  }
  // From here on the system has Direct3D 12, so a failure is worth saying.
  D3D12_COMMAND_QUEUE_DESC queue_desc{};
  queue_desc.Type = D3D12_COMMAND_LIST_TYPE_DIRECT;
  if (!D3D12Succeeded(device_->CreateCommandQueue(&queue_desc, IID_PPV_ARGS(&queue_)),
                      "create the command queue") ||
      !D3D12Succeeded(device_->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&fence_)),
                      "create the queue's fence")) {
    return false;
  }
  fence_event_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!fence_event_) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Direct3D 12: can't create the fence's event (error {})",
            GetLastError());
    return false;
  }
  // A command list is created open for recording. It is closed at once because SubmitAndWait
  // starts by resetting it, which needs a closed list.
  if (!D3D12Succeeded(device_->CreateCommandAllocator(D3D12_COMMAND_LIST_TYPE_DIRECT,
                                                      IID_PPV_ARGS(&upload_allocator_)),
                      "create the upload command allocator") ||
      !D3D12Succeeded(device_->CreateCommandList(0, D3D12_COMMAND_LIST_TYPE_DIRECT,
                                                 upload_allocator_.Get(), nullptr,
                                                 IID_PPV_ARGS(&upload_list_)),
                      "create the upload command list") ||
      !D3D12Succeeded(upload_list_->Close(), "close the new upload command list")) {
    return false;
  }
  D3D12_DESCRIPTOR_HEAP_DESC heap_desc{};
  heap_desc.Type = D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV;
  heap_desc.NumDescriptors = kSrvSlots;
  heap_desc.Flags = D3D12_DESCRIPTOR_HEAP_FLAG_SHADER_VISIBLE;
  if (!D3D12Succeeded(device_->CreateDescriptorHeap(&heap_desc, IID_PPV_ARGS(&srv_heap_)),
                      "create the shader resource view heap")) {
    return false;
  }
  // The descriptor stride depends on the device; with a stride of 32, slot 3 lies 96 bytes past
  // the heap's start.
  srv_increment_ =
      device_->GetDescriptorHandleIncrementSize(D3D12_DESCRIPTOR_HEAP_TYPE_CBV_SRV_UAV);
  srv_used_.assign(kSrvSlots, false);
  return true;
}

D3D12Provider::~D3D12Provider() {
  // Initialize may have stopped before the queue or fence existed. Otherwise the GPU is waited on
  // before anything is released, and a failed wait does not stop teardown.
  if (queue_ && fence_) {
    WaitIdle();
  }
  // Every interface goes before the libraries that implement them.
  srv_heap_.Reset();
  upload_list_.Reset();
  upload_allocator_.Reset();
  fence_.Reset();
  queue_.Reset();
  device_.Reset();
  dxgi_factory_.Reset();
  if (fence_event_) CloseHandle(fence_event_);
  if (dxgi_library_) FreeLibrary(dxgi_library_);
  if (d3d12_library_) FreeLibrary(d3d12_library_);
}

std::unique_ptr<Presenter> D3D12Provider::MakePresenter(
    Presenter::HostGpuLossCallback host_gpu_loss_callback) {
  return std::make_unique<D3D12Presenter>(*this, std::move(host_gpu_loss_callback));
}

std::unique_ptr<ImmediateDrawer> D3D12Provider::MakeImmediateDrawer() {
  return std::make_unique<D3D12ImmediateDrawer>(*this);
}

int32_t D3D12Provider::AllocateSrv() {
  for (size_t i = 0; i < srv_used_.size(); ++i) {
    if (!srv_used_[i]) {
      srv_used_[i] = true;
      return int32_t(i);
    }
  }
  return -1;
}

void D3D12Provider::FreeSrv(int32_t slot) {
  // A slot outside the heap, such as -1 from a full AllocateSrv, is ignored.
  if (slot >= 0 && size_t(slot) < srv_used_.size()) {
    srv_used_[slot] = false;
  }
}

D3D12_CPU_DESCRIPTOR_HANDLE D3D12Provider::SrvCpuHandle(int32_t slot) const {
  D3D12_CPU_DESCRIPTOR_HANDLE handle = srv_heap_->GetCPUDescriptorHandleForHeapStart();
  handle.ptr += SIZE_T(slot) * srv_increment_;
  return handle;
}

D3D12_GPU_DESCRIPTOR_HANDLE D3D12Provider::SrvGpuHandle(int32_t slot) const {
  D3D12_GPU_DESCRIPTOR_HANDLE handle = srv_heap_->GetGPUDescriptorHandleForHeapStart();
  handle.ptr += UINT64(slot) * srv_increment_;
  return handle;
}

int32_t D3D12Provider::SrvSlotOf(D3D12_CPU_DESCRIPTOR_HANDLE handle) const {
  const SIZE_T start = srv_heap_->GetCPUDescriptorHandleForHeapStart().ptr;
  if (srv_increment_ == 0 || handle.ptr < start) {
    return -1;
  }
  // Inverse of SrvCpuHandle: with a stride of 32, start + 96 gives slot 3. A handle before the
  // start, or a zero stride, gives -1.
  return int32_t((handle.ptr - start) / srv_increment_);
}

uint64_t D3D12Provider::Signal() {
  // Incremented before signalling, so the first value is 1, above the fence's initial 0, and every
  // call returns a larger value than the last.
  ++fence_value_;
  queue_->Signal(fence_.Get(), fence_value_);
  return fence_value_;
}

bool D3D12Provider::WaitFor(uint64_t value) {
  if (hung_) {
    return false;
  }
  if (fence_->GetCompletedValue() >= value) {
    return true;
  }
  // A removed device may never reach the value, so it is checked before arming the event.
  if (IsDeviceLoss(device_->GetDeviceRemovedReason()) ||
      FAILED(fence_->SetEventOnCompletion(value, fence_event_))) {
    return false;
  }
  // The completed value is read again after a timeout or failed wait, in case the fence got there
  // just as the wait ended.
  if (WaitForSingleObject(fence_event_, kGpuTimeoutMs) != WAIT_OBJECT_0 &&
      fence_->GetCompletedValue() < value) {
    hung_ = true;
    return false;
  }
  return true;
}

bool D3D12Provider::SubmitAndWait(const std::function<void(ID3D12GraphicsCommandList*)>& record) {
  // Resetting the allocator is valid only once earlier commands have run, which the WaitIdle
  // ending every earlier call ensures.
  if (!D3D12Succeeded(upload_allocator_->Reset(), "reset the upload command allocator") ||
      !D3D12Succeeded(upload_list_->Reset(upload_allocator_.Get(), nullptr),
                      "reset the upload command list")) {
    return false;
  }
  // The callback only records into the open list; it is closed here.
  record(upload_list_.Get());
  if (!D3D12Succeeded(upload_list_->Close(), "record an upload")) {
    return false;
  }
  ID3D12CommandList* lists[] = {upload_list_.Get()};
  queue_->ExecuteCommandLists(1, lists);
  // A finished wait alone is not success: a device removed while running the upload also makes the
  // result false.
  return WaitIdle() && !IsDeviceLoss(device_->GetDeviceRemovedReason());
}

}  // namespace vyr::ui::d3d12

#endif  // _WIN32
