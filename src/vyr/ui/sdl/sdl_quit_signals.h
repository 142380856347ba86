#pragma once
// SIGTERM and SIGINT as an SDL quit request, also while the loop sleeps in SDL's event wait.
// SDL's own handlers only note the signal until the loop next pumps events, which an idle
// loop never does; here a small thread turns the signal into a pushed SDL_QUIT and then
// calls `wake` so that a loop sleeping elsewhere looks at its events.
#include <functional>
#include <memory>

namespace vyr::ui::sdl {

class QuitSignals {
 public:
  // Installs the handlers; SDL must be told not to install its own (SDL_HINT_NO_SIGNAL_HANDLERS).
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
