/*
 * Holds the launcher's single gamepad as a function-local static table of fourteen buttons. Each
 * entry gives the button's callout side, the callout's height, where its leader line ends and the
 * actions it binds. Callers share a reference to that one vector, so its order is the drawing
 * order, and its action names become the "keybind_" row keys.
 */
#include "launcher/model/gamepad_buttons.h"

namespace vyr::launcher {

const std::vector<GamepadButton>& GetGamepadButtons() {
  // Built once on the first call. The six side-0 buttons come first, then the eight side-1
  // buttons, whose callouts stand 42 units apart (14, 56, … 308). Sticks and the D-pad carry
  // several actions, so their rows are labelled by action and the others by button.
  static const std::vector<GamepadButton> kButtons = {
      {"lt", "Left trigger", 0, 14, 258, 80, {{"left_trigger", "Left trigger"}}},
      {"lb", "Left bumper", 0, 60, 257, 101, {{"left_shoulder", "Left bumper"}}},
      {"ls",
       "Left stick",
       0,
       120,
       290,
       168,
       {{"lstick_up", "Up"},
        {"lstick_down", "Down"},
        {"lstick_left", "Left"},
        {"lstick_right", "Right"},
        {"lstick_press", "Press"}}},
      {"dp",
       "D-pad",
       0,
       190,
       328,
       228,
       {{"dpad_up", "Up"}, {"dpad_down", "Down"}, {"dpad_left", "Left"}, {"dpad_right", "Right"}}},
      {"back", "Back", 0, 252, 352, 168, {{"back", "Back"}}},
      {"guide", "Guide", 0, 300, 380, 138, {{"guide", "Guide"}}},
      {"rt", "Right trigger", 1, 14, 502, 80, {{"right_trigger", "Right trigger"}}},
      {"rb", "Right bumper", 1, 56, 503, 101, {{"right_shoulder", "Right bumper"}}},
      {"y", "Y", 1, 98, 470, 144, {{"y", "Y"}}},
      {"b", "B", 1, 140, 494, 168, {{"b", "B"}}},
      {"a", "A", 1, 182, 470, 192, {{"a", "A"}}},
      {"x", "X", 1, 224, 446, 168, {{"x", "X"}}},
      {"rs",
       "Right stick",
       1,
       266,
       432,
       228,
       {{"rstick_up", "Up"},
        {"rstick_down", "Down"},
        {"rstick_left", "Left"},
        {"rstick_right", "Right"},
        {"rstick_press", "Press"}}},
      {"start", "Start", 1, 308, 408, 168, {{"start", "Start"}}},
  };
  // The vector is static, so the reference stays valid for the rest of the program.
  return kButtons;
}

}  // namespace vyr::launcher
