#include "vyr/ui/d3d12/d3d12_provider.h"

namespace vyr::ui::d3d12 {

// Direct3D 12 exists only on Windows; this runtime draws with Vulkan everywhere.
std::unique_ptr<D3D12Provider> D3D12Provider::Create() { return nullptr; }

}  // namespace vyr::ui::d3d12
