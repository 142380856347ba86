#include "vyr/ui/presenter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "vyr/core/cvar/flags.h"
#include "vyr/ui/imgui_backend.h"
#include "vyr/ui/ui_log.h"
#include "vyr/ui/window.h"

namespace vyr::ui {

namespace {

// Frames are capped near 60 a second: FIFO presentation does not pace every display server.
constexpr int64_t kMinFrameIntervalNs = 16'000'000;

// --trace_presents (VYR_TRACE_PRESENTS=1): one stderr line per presented frame, for the
// start-up, idle and frame-cost measurements in bench/.
bool g_trace_presents = false;

cvar::FlagEntry TracePresentsEntry() {
  cvar::FlagEntry entry;
  entry.name = "trace_presents";
  entry.category = "Diagnostics";
  entry.description =
      "Writes \"vyr: present N T C\" to stderr after each presented frame: its number from "
      "1, the wall-clock time in nanoseconds since the epoch and the CPU time the process "
      "has used in nanoseconds";
  entry.setter = [](std::string_view text) {
    g_trace_presents = text == "1" || text == "yes" || text == "true";
    return true;
  };
  entry.getter = [] { return std::string(g_trace_presents ? "true" : "false"); };
  entry.default_text = "false";
  entry.lifecycle = cvar::Lifecycle::kStartup;
  return entry;
}

const cvar::FlagRegistrar kTracePresentsFlag(TracePresentsEntry());

int64_t ClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Wall-clock time, so a script can compare it with the time it started the process at; and
// the CPU time of all threads, which a busy machine disturbs less than the wall clock.
void TracePresent(uint64_t frame) {
  std::fprintf(stderr, "vyr: present %llu %lld %lld\n", static_cast<unsigned long long>(frame),
               static_cast<long long>(ClockNs(CLOCK_REALTIME)),
               static_cast<long long>(ClockNs(CLOCK_PROCESS_CPUTIME_ID)));
}

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void Presenter::FatalErrorHostGpuLossCallback(bool is_responsible, bool statistics_only) {
  VYR_LOG(GpuLog(), spdlog::level::critical, "Graphics device lost{}; can't continue",
          is_responsible ? " (caused by this program)" : "");
  // Quick exit skips the loggers' destructors: the line is flushed here.
  if (spdlog::logger* logger = GetLoggerRaw(GpuLog())) logger->flush();
  std::_Exit(1);
}

Presenter::Presenter(HostGpuLossCallback host_gpu_loss_callback)
    : host_gpu_loss_callback_(std::move(host_gpu_loss_callback)) {}

Presenter::~Presenter() = default;

int32_t Presenter::MillisecondsUntilPaint() const {
  if (!paint_requested_) {
    return -1;
  }
  int64_t remaining = last_paint_ns_ + kMinFrameIntervalNs - NowNs();
  if (remaining <= 0) {
    return 0;
  }
  return int32_t((remaining + 999'999) / 1'000'000);
}

void Presenter::PaintFromUIThread() {
  if (!paint_requested_) {
    return;
  }
  paint_requested_ = false;
  last_paint_ns_ = NowNs();
  if (!PaintAndPresent()) {
    return;
  }
  if (g_trace_presents) {
    TracePresent(++presents_);
  }
  if (window_) {
    window_->OnPresented();
  }
}

bool Presenter::PrepareImGuiBackend(ImGuiBackend& backend) {
  UIDrawContext context;
  context.presenter = this;
  return backend.Prepare(context);
}

void Presenter::AddUIDrawerFromUIThread(UIDrawer* drawer, int32_t z_order) {
  RemoveUIDrawerFromUIThread(drawer);
  auto it = std::find_if(ui_drawers_.begin(), ui_drawers_.end(),
                         [z_order](const UIDrawerEntry& e) { return e.z_order > z_order; });
  ui_drawers_.insert(it, {drawer, z_order});
  RequestUIPaintFromUIThread();
}

void Presenter::RemoveUIDrawerFromUIThread(UIDrawer* drawer) {
  std::erase_if(ui_drawers_, [drawer](const UIDrawerEntry& e) { return e.drawer == drawer; });
}

void Presenter::DrawUIDrawers(UIDrawContext& context) {
  for (const UIDrawerEntry& entry : std::vector<UIDrawerEntry>(ui_drawers_)) {
    entry.drawer->Draw(context);
  }
}

void Presenter::ReportHostGpuLoss(bool is_responsible, bool statistics_only) {
  if (host_gpu_loss_callback_) {
    host_gpu_loss_callback_(is_responsible, statistics_only);
  }
}

}  // namespace vyr::ui
