#include "vyr/ui/sdl/sdl_quit_signals.h"

#include <SDL3/SDL.h>

namespace vyr::ui::sdl {
namespace {

// The quit request both forms make: the same SDL_EVENT_QUIT as closing the window, then a
// wake for a loop sleeping elsewhere.
void PushQuit(const std::function<void()>& wake) {
  SDL_Event event{};
  event.type = SDL_EVENT_QUIT;
  SDL_PushEvent(&event);
  if (wake) wake();
}

}  // namespace
}  // namespace vyr::ui::sdl

#ifdef _WIN32

#include <windows.h>

#include <mutex>

namespace vyr::ui::sdl {

namespace {

// The owning instance's wake, under the mutex: the console handler runs on a thread the
// system makes for each event, possibly while the owner is being destroyed. Null when no
// instance owns the events; the system's default handling then applies.
std::mutex g_console_mutex;
const std::function<void()>* g_console_wake = nullptr;

BOOL WINAPI OnConsoleEvent(DWORD event) {
  // Log-off and shut-down reach a windowed program through its windows, not here.
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) {
    return FALSE;
  }
  {
    std::lock_guard lock(g_console_mutex);
    if (g_console_wake == nullptr) return FALSE;
    PushQuit(*g_console_wake);
  }
  if (event == CTRL_CLOSE_EVENT) {
    // Windows ends the process as soon as this returns (or after a grace period of a few
    // seconds): wait here while the main thread shuts down in order; its exit ends this
    // thread, with the program's own exit code.
    Sleep(INFINITE);
  }
  return TRUE;
}

// Installed once and never removed: the system may hold its handler lock while a handler
// runs (the close waits above), so removing it from the shutdown could wait for ever.
bool InstallConsoleHandler() {
  static const bool installed = [] {
    // A parent may hand on Ctrl+C ignored (a new process group does); take it back, as the
    // POSIX form takes SIGINT whatever its inherited disposition.
    SetConsoleCtrlHandler(nullptr, FALSE);
    return SetConsoleCtrlHandler(OnConsoleEvent, TRUE) != 0;
  }();
  return installed;
}

}  // namespace

struct QuitSignals::State {
  std::function<void()> wake;
  bool owner = false;
};

QuitSignals::QuitSignals(std::function<void()> wake) : state_(std::make_unique<State>()) {
  state_->wake = std::move(wake);
  if (!InstallConsoleHandler()) return;
  std::lock_guard lock(g_console_mutex);
  if (g_console_wake != nullptr) return;  // another instance owns the console's events
  g_console_wake = &state_->wake;
  state_->owner = true;
}

QuitSignals::~QuitSignals() {
  if (!state_->owner) return;
  std::lock_guard lock(g_console_mutex);
  g_console_wake = nullptr;
}

}  // namespace vyr::ui::sdl

#else

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace vyr::ui::sdl {

namespace {

// Written by the handler (async-signal-safe), read by the thread. One per process.
int g_signal_pipe_write = -1;

void OnQuitSignal(int) {
  int saved_errno = errno;
  char byte = 'q';
  [[maybe_unused]] ssize_t written = write(g_signal_pipe_write, &byte, 1);
  errno = saved_errno;
}

}  // namespace

struct QuitSignals::State {
  int pipe_fds[2] = {-1, -1};
  struct sigaction previous_term {};
  struct sigaction previous_int {};
  struct sigaction previous_hup {};
  std::thread thread;
};

QuitSignals::QuitSignals(std::function<void()> wake) : state_(std::make_unique<State>()) {
  if (g_signal_pipe_write != -1 || pipe2(state_->pipe_fds, O_CLOEXEC) != 0) {
    return;  // another instance owns the signals, or no pipe: leave them alone
  }
  g_signal_pipe_write = state_->pipe_fds[1];
  int read_fd = state_->pipe_fds[0];
  state_->thread = std::thread([read_fd, wake = std::move(wake)] {
    char byte = 0;
    for (;;) {
      ssize_t got = read(read_fd, &byte, 1);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      if (got <= 0 || byte != 'q') {
        return;  // closed or told to stop
      }
      PushQuit(wake);
    }
  });
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &state_->previous_term);
  sigaction(SIGINT, &action, &state_->previous_int);
  // The terminal it was started from closing, unless started to outlive it (nohup).
  sigaction(SIGHUP, nullptr, &state_->previous_hup);
  if (state_->previous_hup.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

QuitSignals::~QuitSignals() {
  if (state_->thread.joinable()) {
    sigaction(SIGTERM, &state_->previous_term, nullptr);
    sigaction(SIGINT, &state_->previous_int, nullptr);
    sigaction(SIGHUP, &state_->previous_hup, nullptr);
    char stop = 's';
    [[maybe_unused]] ssize_t written = write(state_->pipe_fds[1], &stop, 1);
    state_->thread.join();
    g_signal_pipe_write = -1;
  }
  for (int fd : state_->pipe_fds) {
    if (fd != -1) {
      close(fd);
    }
  }
}

}  // namespace vyr::ui::sdl

#endif
