#pragma once
// SDL keys to Windows virtual keys.
#include <SDL3/SDL_keycode.h>
#include <SDL3/SDL_scancode.h>

#include "vyr/ui/virtual_key.h"

namespace vyr::ui::sdl {

// Letters, digits and punctuation follow the keycode (the layout's meaning); other keys the
// scancode. kNone for keys without a virtual key.
VirtualKey VirtualKeyFromSDL(SDL_Keycode keycode, SDL_Scancode scancode);

}  // namespace vyr::ui::sdl
