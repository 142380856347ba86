#pragma once
// The process's quit requests from outside as an SDL quit request, the same as closing the
// window, also while the loop sleeps in SDL's event wait. POSIX: SIGTERM, SIGINT and SIGHUP
// (its terminal closing; left ignored when it was, as under nohup); SDL's own handlers only
// note the signal until the loop next pumps events, which an idle loop never does, so a
// small thread turns the signal into a pushed SDL_EVENT_QUIT. Windows: the
// console's Ctrl+C, Ctrl+Break and closing of the console the program is attached to; the
// close waits for the orderly shutdown, as Windows ends the process when its handler
// returns. Either then calls `wake` so that a loop sleeping elsewhere looks at its events.
#include <functional>
#include <memory>

namespace vyr::ui::sdl {

class QuitSignals {
 public:
  // Installs the handlers; SDL must be told not to install its own (SDL_HINT_NO_SIGNAL_HANDLERS).
  // Only the first instance alive installs them; another one does nothing.
  explicit QuitSignals(std::function<void()> wake);
  // Restores the previous handlers and ends the thread.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vyr::ui::sdl
