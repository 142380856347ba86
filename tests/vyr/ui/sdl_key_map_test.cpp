#include "vyr/ui/sdl/sdl_key_map.h"

#include <SDL3/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace vyr::ui::sdl {
namespace {

TEST(VirtualKeyFromSDL, Table) {
  struct Case {
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    VirtualKey expected;
  };
  const Case cases[] = {
      {SDLK_A, SDL_SCANCODE_A, VirtualKey::kA},
      {SDLK_Z, SDL_SCANCODE_Z, VirtualKey::kZ},
      {SDLK_0, SDL_SCANCODE_0, VirtualKey::k0},
      {SDLK_9, SDL_SCANCODE_9, VirtualKey::k9},
      {SDLK_F1, SDL_SCANCODE_F1, VirtualKey::kF1},
      {SDLK_F5, SDL_SCANCODE_F5, VirtualKey::kF5},
      {SDLK_F12, SDL_SCANCODE_F12, VirtualKey::kF12},
      {SDLK_F24, SDL_SCANCODE_F24, VirtualKey::kF24},
      // Modifier keys arrive side-neutral, as Windows key messages carry them.
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, VirtualKey::kControl},
      {SDLK_RCTRL, SDL_SCANCODE_RCTRL, VirtualKey::kControl},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VirtualKey::kShift},
      {SDLK_RALT, SDL_SCANCODE_RALT, VirtualKey::kMenu},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VirtualKey::kEscape},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, VirtualKey::kDelete},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, VirtualKey::kReturn},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VirtualKey::kReturn},
      {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, VirtualKey::kPrior},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, VirtualKey::kNumpad0},
      {SDLK_KP_9, SDL_SCANCODE_KP_9, VirtualKey::kNumpad9},
      {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, VirtualKey::kMultiply},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, VirtualKey::kOem1},
      {SDLK_GRAVE, SDL_SCANCODE_GRAVE, VirtualKey::kOem3},
      {SDLK_APOSTROPHE, SDL_SCANCODE_APOSTROPHE, VirtualKey::kOem7},
      // A layout's letter on another key follows the letter (AZERTY's A sits on Q).
      {SDLK_A, SDL_SCANCODE_Q, VirtualKey::kA},
      // A key producing a non-Latin character falls back to its US position.
      {SDL_Keycode(0x0444), SDL_SCANCODE_A, VirtualKey::kA},
      {SDL_Keycode(0x00E9), SDL_SCANCODE_2, VirtualKey(0x32)},
      {SDLK_MUTE, SDL_SCANCODE_MUTE, VirtualKey::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyFromSDL(c.keycode, c.scancode), c.expected)
        << SDL_GetScancodeName(c.scancode) << " / keycode " << c.keycode;
  }
}

}  // namespace
}  // namespace vyr::ui::sdl
