#include "vyr/ui/d3d12/d3d12_imgui_backend.h"

#include <backends/imgui_impl_dx12.h>
#include <d3dcompiler.h>
#include <spdlog/spdlog.h>

#include "vyr/ui/d3d12/d3d12_presenter.h"
#include "vyr/ui/d3d12/d3d12_provider.h"

// D3DCompile, which the backend calls to build its shaders, from d3dcompiler_47.dll loaded
// on first use: importing it would keep the program from starting on a system without it,
// where the Vulkan provider should still draw. Defined here, beside the backend's only
// user, so that a static link always takes it.
extern "C" HRESULT WINAPI D3DCompile(const void* data, SIZE_T data_size, const char* filename,
                                     const D3D_SHADER_MACRO* defines, ID3DInclude* include,
                                     const char* entrypoint, const char* target, UINT sflags,
                                     UINT eflags, ID3DBlob** shader, ID3DBlob** error_messages) {
  static const pD3DCompile compile = [] {
    HMODULE library = LoadLibraryW(D3DCOMPILER_DLL_W);
    return library ? reinterpret_cast<pD3DCompile>(
                         reinterpret_cast<void*>(GetProcAddress(library, "D3DCompile")))
                   : nullptr;
  }();
  if (!compile) {
    return E_NOTIMPL;
  }
  return compile(data, data_size, filename, defines, include, entrypoint, target, sflags, eflags,
                 shader, error_messages);
}

namespace vyr::ui::d3d12 {

D3D12ImGuiBackend::D3D12ImGuiBackend(D3D12Provider& provider) : provider_(provider) {}

D3D12ImGuiBackend::~D3D12ImGuiBackend() { Reset(); }

void D3D12ImGuiBackend::Reset() {
  if (ready_) {
    provider_.WaitIdle();  // the last frame may still read the font texture
    ImGui_ImplDX12_Shutdown();
    ready_ = false;
  }
  provider_.FreeSrv(font_slot_);
  font_slot_ = -1;
}

bool D3D12ImGuiBackend::Prepare(UIDrawContext& context) {
  auto* d3d12_context = dynamic_cast<D3D12UIDrawContext*>(&context);
  if (!d3d12_context) {
    return false;
  }
  if (ready_) {
    return true;
  }
  font_slot_ = provider_.AllocateSrv();
  if (font_slot_ < 0 ||
      !ImGui_ImplDX12_Init(provider_.device(), int(D3D12Presenter::kBufferCount),
                           d3d12_context->render_target_format, provider_.srv_heap(),
                           provider_.SrvCpuHandle(font_slot_),
                           provider_.SrvGpuHandle(font_slot_))) {
    spdlog::error("Dear ImGui: can't set up the Direct3D 12 backend");
    Reset();
    return false;
  }
  ready_ = true;
  // The pipeline and the font texture now, so that a failure shows here and not as a
  // frame drawn without them.
  if (!ImGui_ImplDX12_CreateDeviceObjects()) {
    spdlog::error("Dear ImGui: can't create the Direct3D 12 backend's pipeline or fonts");
    Reset();
    return false;
  }
  return true;
}

void D3D12ImGuiBackend::NewFrame() { ImGui_ImplDX12_NewFrame(); }

void D3D12ImGuiBackend::Render(ImDrawData* draw_data, UIDrawContext& context, ImmediateDrawer*) {
  ImGui_ImplDX12_RenderDrawData(draw_data, static_cast<D3D12UIDrawContext&>(context).command_list);
}

}  // namespace vyr::ui::d3d12
