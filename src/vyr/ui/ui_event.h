#pragma once
// The records a window hands to its listeners. Small and stable: the launcher's listeners
// and the runtime's drawers both read them.
#include <cstdint>
#include <string>

#include "vyr/ui/virtual_key.h"

namespace vyr::ui {

class Window;

// A window notification: which window it concerns.
struct UIEvent {
  Window* window = nullptr;
};

// A key press, release or typed text. Set `handled` to consume it: later listeners and
// Dear ImGui then never see it.
struct KeyEvent : UIEvent {
  bool handled = false;
  VirtualKey virtual_key = VirtualKey::kNone;  // Windows virtual-key numbering
  bool shift = false;                          // modifiers held when the event happened
  bool ctrl = false;
  bool alt = false;
  bool is_repeat = false;  // auto-repeat of a held key
  int32_t scancode = 0;    // the platform's key position code (SDL_Scancode)
  std::string text;        // typed UTF-8 text (OnKeyChar only)
  // OnKeyUp only: the release comes with the window's loss of the keyboard focus (the system
  // releases every held key then), not from the user letting go of the key.
  bool focus_lost = false;
};

// A mouse button, move or wheel turn, in logical pixels of the window's client area.
struct MouseEvent : UIEvent {
  bool handled = false;
  int button = 0;       // 1 left, 2 right, 3 middle, 4 first extra, 5 second extra; 0 for moves
  int wheel_delta = 0;  // vertical turn, 120 a notch, positive away from the user
  float x = 0.0f;
  float y = 0.0f;
};

// A touch point going down, moving or lifting, in logical pixels.
struct TouchEvent : UIEvent {
  enum class Action : uint8_t { kDown, kMove, kUp };
  bool handled = false;
  Action action = Action::kDown;
  int64_t touch_id = 0;
  float x = 0.0f;
  float y = 0.0f;
};

// Files dropped onto the window.
struct FileDropEvent : UIEvent {
  std::string path;  // UTF-8
};

}  // namespace vyr::ui
