#include "vyr/ui/sdl/sdl_windowed_app_context.h"

#include <algorithm>
#include <chrono>
#include <string>

#include <SDL3/SDL.h>

#include "vyr/core/system_library.h"
#include "vyr/ui/presenter.h"
#include "vyr/ui/sdl/sdl_quit_signals.h"
#include "vyr/ui/ui_log.h"
#include "vyr/ui/window.h"

namespace vyr::ui {

SDLWindowedAppContext::SDLWindowedAppContext() = default;

SDLWindowedAppContext::~SDLWindowedAppContext() {
  quit_signals_.reset();
  if (initialized_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
  }
}

bool SDLWindowedAppContext::Initialize() {
  if (initialized_) {
    return true;
  }
  // Closing the last window is the application's decision, not a quit request.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A mouse click that focuses the window also reaches it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL's own handlers (SIGINT and SIGTERM; on Windows the C runtime's Ctrl+C) would only
  // note the request and leave a sleeping loop asleep. QuitSignals makes the same quit
  // request as closing the window and wakes the loop, console events on Windows included.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef _WIN32
  // SDL loads vulkan-1.dll by bare name, which would look in the program's folder first.
  const std::string vulkan_loader = SystemLibraryPath(L"vulkan-1.dll");
  if (!vulkan_loader.empty()) {
    SDL_SetHint(SDL_HINT_VULKAN_LIBRARY, vulkan_loader.c_str());
  }
#endif
  if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
    VYR_LOG(UiLog(), spdlog::level::err, "SDL: can't initialise video: {}", SDL_GetError());
    return false;
  }
  wake_event_type_ = SDL_RegisterEvents(1);
  if (wake_event_type_ == 0) {
    VYR_LOG(UiLog(), spdlog::level::err, "SDL: no user event type left");
    SDL_Quit();
    return false;
  }
  initialized_ = true;
  quit_signals_ = std::make_unique<sdl::QuitSignals>([this] { Wake(); });
  return true;
}

void SDLWindowedAppContext::NotifyUILoopOfPendingFunctions() {
  if (!initialized_) {
    return;
  }
  SDL_Event event{};
  event.type = wake_event_type_;
  SDL_PushEvent(&event);
  Wake();
}

void SDLWindowedAppContext::Wake() {
  {
    std::lock_guard lock(wake_mutex_);
    wake_pending_ = true;
  }
  wake_.notify_one();
}

bool SDLWindowedAppContext::WaitForEvent(SDL_Event& event, int32_t timeout_ms) {
  if (SDL_PollEvent(&event)) {
    return true;
  }
  if (timeout_ms == 0) {
    return false;
  }
  bool any_sdl_window = std::any_of(windows_.begin(), windows_.end(),
                                    [](Window* window) { return window->sdl_window(); });
  if (any_sdl_window) {
    return timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
  }
  std::unique_lock lock(wake_mutex_);
  if (timeout_ms < 0) {
    wake_.wait(lock, [this] { return wake_pending_; });
  } else {
    wake_.wait_for(lock, std::chrono::milliseconds(timeout_ms), [this] { return wake_pending_; });
  }
  wake_pending_ = false;
  lock.unlock();
  return SDL_PollEvent(&event);
}

void SDLWindowedAppContext::QuitFromUIThread(int exit_code) {
  if (!quit_requested_) {
    quit_requested_ = true;
    exit_code_ = exit_code;
  }
}

void SDLWindowedAppContext::AddWindow(Window* window) { windows_.push_back(window); }

void SDLWindowedAppContext::RemoveWindow(Window* window) { std::erase(windows_, window); }

void SDLWindowedAppContext::DispatchEvent(const SDL_Event& event) {
  if (event.type == SDL_EVENT_QUIT) {
    QuitFromUIThread(0);
    return;
  }
  if (event.type == wake_event_type_) {
    return;  // the pending functions run after the events
  }
  if (event.type >= SDL_EVENT_DISPLAY_FIRST && event.type <= SDL_EVENT_DISPLAY_LAST) {
    for (Window* window : std::vector<Window*>(windows_)) {
      if (std::find(windows_.begin(), windows_.end(), window) != windows_.end()) {
        window->HandleSDLEvent(event);
      }
    }
    return;
  }
  SDL_Window* sdl_window = SDL_GetWindowFromEvent(&event);
  if (!sdl_window) {
    return;
  }
  const SDL_WindowID window_id = SDL_GetWindowID(sdl_window);
  for (Window* window : windows_) {
    if (window->sdl_window_id() == window_id && window_id != 0) {
      window->HandleSDLEvent(event);
      return;
    }
  }
}

int32_t SDLWindowedAppContext::MillisecondsUntilNextPaint() const {
  int32_t wait = -1;
  for (Window* window : windows_) {
    Presenter* presenter = window->presenter();
    if (!presenter) {
      continue;
    }
    int32_t ms = presenter->MillisecondsUntilPaint();
    if (ms >= 0 && (wait < 0 || ms < wait)) {
      wait = ms;
    }
  }
  return wait;
}

void SDLWindowedAppContext::PaintDueWindows() {
  for (Window* window : std::vector<Window*>(windows_)) {
    // A window painted earlier in this pass cannot destroy another (functions run between
    // frames), but stay safe.
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
      continue;
    }
    Presenter* presenter = window->presenter();
    if (presenter && presenter->MillisecondsUntilPaint() == 0) {
      presenter->PaintFromUIThread();
    }
  }
}

int SDLWindowedAppContext::RunMainMessageLoop() {
  if (!initialized_) {
    return 1;
  }
  while (!quit_requested_) {
    SDL_Event event;
    int32_t wait = HasPendingFunctions() ? 0 : MillisecondsUntilNextPaint();
    if (WaitForEvent(event, wait)) {
      DispatchEvent(event);
      while (!quit_requested_ && SDL_PollEvent(&event)) {
        DispatchEvent(event);
      }
    }
    ExecutePendingFunctionsFromUIThread();
    if (quit_requested_) {
      break;
    }
    PaintDueWindows();
    // Functions queued during the frame (deferred ones) run right after it.
    ExecutePendingFunctionsFromUIThread();
  }
  return exit_code_;
}

}  // namespace vyr::ui
