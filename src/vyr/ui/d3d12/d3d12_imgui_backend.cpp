#include "vyr/ui/d3d12/d3d12_imgui_backend.h"

#include <backends/imgui_impl_dx12.h>
#include <d3dcompiler.h>
#include <fmt/format.h>

#include <string>

#include "vyr/core/system_library.h"
#include "vyr/ui/d3d12/d3d12_presenter.h"
#include "vyr/ui/d3d12/d3d12_provider.h"
#include "vyr/ui/ui_log.h"

namespace {

// D3DCompile from the system's d3dcompiler_47.dll, or why there is none.
struct ShaderCompiler {
  pD3DCompile compile = nullptr;
  std::string missing;
};

ShaderCompiler LoadShaderCompiler() {
  ShaderCompiler compiler;
  HMODULE library = vyr::LoadSystemLibrary(D3DCOMPILER_DLL_W);
  if (!library) {
    const DWORD error = GetLastError();
    compiler.missing =
        fmt::format("can't load {} from the system folder (error {})", D3DCOMPILER_DLL_A, error);
    return compiler;
  }
  compiler.compile =
      reinterpret_cast<pD3DCompile>(reinterpret_cast<void*>(GetProcAddress(library, "D3DCompile")));
  if (!compiler.compile) {
    compiler.missing = fmt::format("the system's {} has no D3DCompile", D3DCOMPILER_DLL_A);
  }
  return compiler;
}

}  // namespace

// D3DCompile, which the backend calls to build its shaders, from d3dcompiler_47.dll loaded
// on first use: importing it would keep the program from starting on a system without it,
// where the Vulkan provider should still draw. Defined here, beside the backend's only
// user, so that a static link always takes it. Without it the backend's pipeline can't be
// made and the provider is given up.
extern "C" HRESULT WINAPI D3DCompile(const void* data, SIZE_T data_size, const char* filename,
                                     const D3D_SHADER_MACRO* defines, ID3DInclude* include,
                                     const char* entrypoint, const char* target, UINT sflags,
                                     UINT eflags, ID3DBlob** shader, ID3DBlob** error_messages) {
  static const ShaderCompiler compiler = LoadShaderCompiler();
  if (!compiler.compile) {
    VYR_LOG(vyr::ui::GpuLog(), spdlog::level::err, "Direct3D 12: {}", compiler.missing);
    return E_NOTIMPL;
  }
  return compiler.compile(data, data_size, filename, defines, include, entrypoint, target, sflags,
                          eflags, shader, error_messages);
}

namespace vyr::ui::d3d12 {

namespace {

// The backend asks for a descriptor for each atlas texture it makes.
void AllocateSrv(ImGui_ImplDX12_InitInfo* info, D3D12_CPU_DESCRIPTOR_HANDLE* cpu_handle,
                 D3D12_GPU_DESCRIPTOR_HANDLE* gpu_handle) {
  auto& provider = *static_cast<D3D12Provider*>(info->UserData);
  int32_t slot = provider.AllocateSrv();
  if (slot < 0) {
    // The backend has no way to fail here: the texture shares the last slot and draws wrong
    // rather than writing outside the heap.
    VYR_LOG(GpuLog(), spdlog::level::err,
            "Direct3D 12: no free shader resource slot for Dear ImGui's font texture");
    slot = int32_t(provider.srv_heap()->GetDesc().NumDescriptors) - 1;
  }
  *cpu_handle = provider.SrvCpuHandle(slot);
  *gpu_handle = provider.SrvGpuHandle(slot);
}

void FreeSrv(ImGui_ImplDX12_InitInfo* info, D3D12_CPU_DESCRIPTOR_HANDLE cpu_handle,
             D3D12_GPU_DESCRIPTOR_HANDLE) {
  auto& provider = *static_cast<D3D12Provider*>(info->UserData);
  provider.FreeSrv(provider.SrvSlotOf(cpu_handle));
}

bool WantsUpload(const ImDrawData& draw_data) {
  if (!draw_data.Textures) {
    return false;
  }
  for (const ImTextureData* texture : *draw_data.Textures) {
    if (texture->Status == ImTextureStatus_WantCreate ||
        texture->Status == ImTextureStatus_WantUpdates) {
      return true;
    }
  }
  return false;
}

}  // namespace

D3D12ImGuiBackend::D3D12ImGuiBackend(D3D12Provider& provider) : provider_(provider) {}

D3D12ImGuiBackend::~D3D12ImGuiBackend() { Shutdown(); }

void D3D12ImGuiBackend::Shutdown() {
  if (ready_) {
    provider_.WaitIdle();  // the last frame may still read the atlas textures
    ImGui_ImplDX12_Shutdown();
    ready_ = false;
  }
}

bool D3D12ImGuiBackend::Prepare(UIDrawContext& context) {
  auto* d3d12_context = dynamic_cast<D3D12UIDrawContext*>(&context);
  if (!d3d12_context) {
    return false;
  }
  if (ready_) {
    return true;
  }
  ImGui_ImplDX12_InitInfo info;
  info.Device = provider_.device();
  info.CommandQueue = provider_.queue();
  info.NumFramesInFlight = int(D3D12Presenter::kBufferCount);
  info.RTVFormat = d3d12_context->render_target_format;
  info.DSVFormat = DXGI_FORMAT_UNKNOWN;
  info.UserData = &provider_;
  info.SrvDescriptorHeap = provider_.srv_heap();
  info.SrvDescriptorAllocFn = AllocateSrv;
  info.SrvDescriptorFreeFn = FreeSrv;
  if (!ImGui_ImplDX12_Init(&info)) {
    VYR_LOG(GpuLog(), spdlog::level::err, "Dear ImGui: can't set up the Direct3D 12 backend");
    return false;
  }
  ready_ = true;
  // The pipeline now, so that a failure shows here and not as a frame drawn without it.
  if (!ImGui_ImplDX12_CreateDeviceObjects()) {
    VYR_LOG(GpuLog(), spdlog::level::err,
            "Dear ImGui: can't create the Direct3D 12 backend's pipeline or fonts");
    Shutdown();
    return false;
  }
  return true;
}

void D3D12ImGuiBackend::NewFrame() { ImGui_ImplDX12_NewFrame(); }

void D3D12ImGuiBackend::Render(ImDrawData* draw_data, UIDrawContext& context) {
  // The backend waits for its texture uploads without a time limit; a device that no longer
  // finishes work (a lost device under Wine only stops its fences) would hang it. The
  // bounded wait finds that out first; the presenter's next frame then reports the loss.
  if (WantsUpload(*draw_data) && !provider_.WaitIdle()) {
    context.presenter->RequestUIPaintFromUIThread();
    return;
  }
  ImGui_ImplDX12_RenderDrawData(draw_data, static_cast<D3D12UIDrawContext&>(context).command_list);
}

}  // namespace vyr::ui::d3d12
