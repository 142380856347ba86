#pragma once
// Direct3D 12: Windows only; elsewhere Create always returns null.
#include <memory>

#include "vyr/ui/graphics_provider.h"

namespace vyr::ui::d3d12 {

class D3D12Provider : public GraphicsProvider {
 public:
  static std::unique_ptr<D3D12Provider> Create();
};

}  // namespace vyr::ui::d3d12
