#pragma once
// The application context on SDL3: owns SDL's video and event subsystems and runs the loop
// that dispatches SDL events to windows and paints them.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "vyr/ui/windowed_app_context.h"

union SDL_Event;

namespace vyr::ui {

namespace sdl {
class QuitSignals;
}
class Window;

class SDLWindowedAppContext final : public WindowedAppContext {
 public:
  SDLWindowedAppContext();
  ~SDLWindowedAppContext() override;
  SDLWindowedAppContext(const SDLWindowedAppContext&) = delete;
  SDLWindowedAppContext& operator=(const SDLWindowedAppContext&) = delete;

  // Starts SDL video and events; false (and logged) when there is no display.
  bool Initialize();
  // Blocks in SDL's event wait while nothing needs drawing; dispatches events, runs queued
  // functions and paints windows whose presenter asked for a frame (at most about 60 a
  // second). Returns the exit code given to QuitFromUIThread; an SDL quit request (SIGTERM,
  // SIGINT) ends it with 0.
  int RunMainMessageLoop();
  void QuitFromUIThread(int exit_code = 0) override;

  // For windows: added on creation, removed on destruction.
  void AddWindow(Window* window);
  void RemoveWindow(Window* window);

 protected:
  void NotifyUILoopOfPendingFunctions() override;

 private:
  void DispatchEvent(const SDL_Event& event);
  // Milliseconds until some window's next frame is due; -1 when none wants one.
  int32_t MillisecondsUntilNextPaint() const;
  void PaintDueWindows();
  // Waits for an event. Without any SDL window, SDL's own wait polls every millisecond; the
  // loop then sleeps on `wake_` until a queued function or a quit signal arrives.
  bool WaitForEvent(SDL_Event& event, int32_t timeout_ms);
  void Wake();

  bool initialized_ = false;
  bool quit_requested_ = false;
  int exit_code_ = 0;
  uint32_t wake_event_type_ = 0;
  std::vector<Window*> windows_;
  std::unique_ptr<sdl::QuitSignals> quit_signals_;
  std::mutex wake_mutex_;
  std::condition_variable wake_;
  bool wake_pending_ = false;
};

}  // namespace vyr::ui
