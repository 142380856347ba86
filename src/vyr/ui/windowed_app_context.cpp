#include "vyr/ui/windowed_app_context.h"

#include <utility>

namespace vyr::ui {

WindowedAppContext::WindowedAppContext() : ui_thread_id_(std::this_thread::get_id()) {}

WindowedAppContext::~WindowedAppContext() = default;

bool WindowedAppContext::CallInUIThread(std::function<void()> fn) {
  {
    std::lock_guard lock(pending_mutex_);
    if (pending_closed_) {
      return false;
    }
    pending_functions_.push_back(std::move(fn));
  }
  NotifyUILoopOfPendingFunctions();
  return true;
}

bool WindowedAppContext::CallInUIThreadDeferred(std::function<void()> fn) {
  // The loop runs the queue only between frames, so anything queued during a frame waits
  // for its end, in order with functions queued from other threads.
  return CallInUIThread(std::move(fn));
}

bool WindowedAppContext::HasPendingFunctions() {
  std::lock_guard lock(pending_mutex_);
  return !pending_functions_.empty();
}

void WindowedAppContext::ExecutePendingFunctionsFromUIThread(bool is_final_execution) {
  for (;;) {
    std::function<void()> fn;
    {
      std::lock_guard lock(pending_mutex_);
      if (pending_functions_.empty()) {
        if (is_final_execution) {
          pending_closed_ = true;
        }
        return;
      }
      fn = std::move(pending_functions_.front());
      pending_functions_.pop_front();
    }
    // Run outside the lock: the function may queue more.
    if (fn) {
      fn();
    }
  }
}

}  // namespace vyr::ui
