#pragma once
// SDL keys to Windows virtual keys.
#include <SDL3/SDL_keycode.h>
#include <SDL3/SDL_scancode.h>

#include <cstdint>
#include <functional>

#include "vyr/ui/virtual_key.h"

namespace vyr::ui::sdl {

// The virtual key of the key at SCANCODE under the active keyboard layout: on Windows the
// one Windows gives that key, elsewhere the one VirtualKeyFromLayoutCharacters gives it.
// Keys outside the main block's characters (function keys, arrows, the keypad, modifiers)
// follow the scancode alone. kNone for keys without a virtual key.
VirtualKey VirtualKeyFromSDL(SDL_Scancode scancode);

// The character (SDL keycode) each key gives without modifiers, as SDL reports it in key
// events.
using LayoutCharacters = std::function<SDL_Keycode(SDL_Scancode)>;

// No system gives a virtual key here, so the main block's 48 character keys are named so
// that no two keys of one layout share a name, the US layout keeping its own names:
//  1. a key giving a Latin letter, a digit or one of the US punctuation characters
//     (; = + , - . / ` [ \ ] ') takes that character's key;
//  2. every other key takes the key of its own place on a US keyboard, unless a key took
//     it in step 1;
//  3. each key still without one takes the first key of the US places (punctuation, then
//     letters, then digits) that no key has.
VirtualKey VirtualKeyFromLayoutCharacters(SDL_Scancode scancode, const LayoutCharacters& layout);

// Windows' virtual key for a Windows scan code (set 1), 0 for none.
using LayoutVirtualKeys = std::function<uint32_t(uint32_t windows_scan_code)>;

// The main block's character keys take the virtual key that the layout gives their scan code.
VirtualKey VirtualKeyFromLayoutVirtualKeys(SDL_Scancode scancode, const LayoutVirtualKeys& layout);

}  // namespace vyr::ui::sdl
