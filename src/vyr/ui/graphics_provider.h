#pragma once
// A graphics API (Vulkan, Direct3D 12) the UI can be drawn with.
#include <memory>

#include "vyr/ui/immediate_drawer.h"
#include "vyr/ui/presenter.h"

namespace vyr::ui {

class GraphicsProvider {
 public:
  virtual ~GraphicsProvider() = default;
  GraphicsProvider(const GraphicsProvider&) = delete;
  GraphicsProvider& operator=(const GraphicsProvider&) = delete;

  // A presenter for one window (attach it with Window::SetPresenter), or null.
  virtual std::unique_ptr<Presenter> MakePresenter(
      Presenter::HostGpuLossCallback host_gpu_loss_callback) = 0;
  // A drawer making textures for Dear ImGui, or null.
  virtual std::unique_ptr<ImmediateDrawer> MakeImmediateDrawer() = 0;

 protected:
  GraphicsProvider() = default;
};

}  // namespace vyr::ui
