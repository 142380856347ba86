#pragma once
// An initialised SDL application context on SDL's dummy video driver: windows can be made
// (not shown) and events handed to them, without a display.
#include <cstdint>
#include <cstdlib>

#include <SDL3/SDL_events.h>
#include <gtest/gtest.h>

#include "support/scoped_env.h"
#include "vyr/ui/sdl/sdl_windowed_app_context.h"

namespace vyr::ui::testing {

class HeadlessSDLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::SetEnv("SDL_VIDEODRIVER", "dummy");
    ASSERT_TRUE(context_.Initialize());
  }

  SDLWindowedAppContext context_;
};

// SDL's record of a key going down (`repeat`: the system's auto-repeat of a held key) or up.
inline SDL_Event KeyboardEvent(SDL_EventType type, SDL_Keycode key, SDL_Scancode scancode,
                               SDL_Keymod mod = 0, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.key = key;
  event.key.scancode = scancode;
  event.key.mod = mod;
  event.key.repeat = repeat;
  return event;
}

// SDL's record of mouse button `button` (SDL's numbering) going down or up at x, y.
inline SDL_Event MouseButtonEvent(SDL_EventType type, uint8_t button, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

}  // namespace vyr::ui::testing
