#pragma once
// The application context: the UI thread's main loop and the queue of functions other code
// asks the UI thread to run.
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vyr::ui {

class WindowedAppContext {
 public:
  virtual ~WindowedAppContext();

  // True on the thread that created the context.
  bool IsInUIThread() const { return std::this_thread::get_id() == ui_thread_id_; }

  // Queues `fn` to run on the UI thread and wakes the loop; never waits. Safe from any
  // thread. Queued functions run in the order they were queued, between frames. False once
  // the context has run its final pending functions.
  bool CallInUIThread(std::function<void()> fn);
  // From the UI thread: queues `fn` to run after the frame being drawn has ended (at once
  // after the current event when no frame is being drawn), in order with CallInUIThread.
  bool CallInUIThreadDeferred(std::function<void()> fn);
  // Runs the queued functions, including ones they queue. With `is_final_execution` the
  // queue then closes: later calls are refused.
  void ExecutePendingFunctionsFromUIThread(bool is_final_execution = false);
  bool HasPendingFunctions();

  // Ends the main loop after the current iteration; RunMainMessageLoop returns `exit_code`.
  virtual void QuitFromUIThread(int exit_code = 0) = 0;

 protected:
  WindowedAppContext();
  // Wakes the UI thread's loop so that it runs pending functions. Any thread.
  virtual void NotifyUILoopOfPendingFunctions() = 0;

 private:
  std::thread::id ui_thread_id_;
  std::mutex pending_mutex_;
  std::deque<std::function<void()>> pending_functions_;
  bool pending_closed_ = false;
};

}  // namespace vyr::ui
