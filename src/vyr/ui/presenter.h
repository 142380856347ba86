#pragma once
// Paints a window: owns its swapchain, draws the UI drawers attached to it and presents.
// Frames are drawn on request from the main loop, at most about 60 a second.
// Diagnostics: --trace_presents (VYR_TRACE_PRESENTS=1) writes "vyr: present N T C" to
// stderr after each presented frame (N from 1, T wall-clock nanoseconds since the epoch, C
// the CPU time of the whole process in nanoseconds).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vyr::ui {

class ImGuiBackend;
class Presenter;
class Window;

// What a UI drawer gets while a frame is recorded; the provider's presenter adds its own
// recording state (a Vulkan presenter: the command buffer).
struct UIDrawContext {
  virtual ~UIDrawContext() = default;
  Presenter* presenter = nullptr;
  uint32_t render_target_width = 0;  // physical pixels
  uint32_t render_target_height = 0;
};

// Something drawn into every frame of a presenter, lowest z-order first.
class UIDrawer {
 public:
  virtual ~UIDrawer() = default;
  virtual void Draw(UIDrawContext& context) = 0;
};

class Presenter {
 public:
  // Called when the graphics device is lost: (whether this process caused it, whether the
  // report is only statistical).
  using HostGpuLossCallback = std::function<void(bool is_responsible, bool statistics_only)>;
  // Logs the loss and ends the process: the launcher has nothing to fall back to.
  static void FatalErrorHostGpuLossCallback(bool is_responsible, bool statistics_only);

  virtual ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Asks for one more frame; the loop draws it when the frame cap allows.
  void RequestUIPaintFromUIThread() { paint_requested_ = true; }
  bool paint_requested() const { return paint_requested_; }
  // Milliseconds until the requested frame may be drawn (0: now), -1 when none is requested.
  int32_t MillisecondsUntilPaint() const;
  // Draws and presents a frame now if one was requested; called by the main loop.
  void PaintFromUIThread();

  void AddUIDrawerFromUIThread(UIDrawer* drawer, int32_t z_order);
  void RemoveUIDrawerFromUIThread(UIDrawer* drawer);

  // Called by Window::SetPresenter: binds the presenter to the window's surface (null
  // detaches). False when the surface or swapchain cannot be made.
  virtual bool SetWindowSurfaceFromUIThread(Window* window) = 0;
  Window* window() const { return window_; }
  // Dear ImGui's renderer backend for this presenter's frames (made with the ImGui context
  // that will use it current), or null.
  virtual std::unique_ptr<ImGuiBackend> MakeImGuiBackend() = 0;
  // Sets `backend` (from MakeImGuiBackend, its ImGui context current) up for this presenter's
  // frames now, as their first frame would: false when it can't draw into them. Call after
  // Window::SetPresenter. This base form hands the backend a context with the presenter only.
  virtual bool PrepareImGuiBackend(ImGuiBackend& backend);
  // The window changed size: the swapchain is rebuilt before the next frame.
  void OnSurfaceResizeFromUIThread() {
    surface_resized_ = true;
    RequestUIPaintFromUIThread();
  }

 protected:
  explicit Presenter(HostGpuLossCallback host_gpu_loss_callback);
  // Records and presents one frame drawing the UI drawers; false when nothing was shown
  // (no surface, zero size).
  virtual bool PaintAndPresent() = 0;
  // Calls every UI drawer in z-order.
  void DrawUIDrawers(UIDrawContext& context);
  void ReportHostGpuLoss(bool is_responsible, bool statistics_only);

  Window* window_ = nullptr;
  bool surface_resized_ = false;

 private:
  struct UIDrawerEntry {
    UIDrawer* drawer;
    int32_t z_order;
  };
  HostGpuLossCallback host_gpu_loss_callback_;
  std::vector<UIDrawerEntry> ui_drawers_;
  bool paint_requested_ = false;
  int64_t last_paint_ns_ = 0;
  uint64_t presents_ = 0;  // counted only while --trace_presents is on
};

}  // namespace vyr::ui
