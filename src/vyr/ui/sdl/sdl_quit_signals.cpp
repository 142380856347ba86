#include "vyr/ui/sdl/sdl_quit_signals.h"

#include <SDL.h>

#ifdef _WIN32

namespace vyr::ui::sdl {

// Windows has no SIGTERM to speak of; SDL turns console Ctrl+C into SDL_QUIT itself.
struct QuitSignals::State {};
QuitSignals::QuitSignals(std::function<void()>) {}
QuitSignals::~QuitSignals() = default;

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
      SDL_Event event{};
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
      if (wake) {
        wake();
      }
    }
  });
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &state_->previous_term);
  sigaction(SIGINT, &action, &state_->previous_int);
}

QuitSignals::~QuitSignals() {
  if (state_->thread.joinable()) {
    sigaction(SIGTERM, &state_->previous_term, nullptr);
    sigaction(SIGINT, &state_->previous_int, nullptr);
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
