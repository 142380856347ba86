/*
 * Checks ImGuiKeyFromVirtualKey, which turns a virtual key plus an SDL scancode into Dear ImGui's
 * key. The scancode only matters where one virtual key stands for two physical keys: Return
 * against keypad Enter, and the left and right Shift, Control and Alt (kMenu). Rows that need no
 * such split pass 0. The cases cover the ends of the A–Z, 0–9, Numpad 0–9 and F1–F24 ranges, the
 * letters of ImGui's text-editing shortcuts, and keys that have no ImGui key.
 */
#include "vyr/ui/imgui_key_map.h"

#include <SDL3/SDL_scancode.h>
#include <gtest/gtest.h>

namespace vyr::ui {
namespace {

// Assumes kA through kZ are contiguous; for example, Letter('C') is kA + 2.
constexpr VirtualKey Letter(char c) { return VirtualKey(uint16_t(VirtualKey::kA) + (c - 'A')); }

TEST(ImGuiKeyMap, KeysDearImGuiUses) {
  // A scancode of 0 stands for "no physical side to pick"; only rows where one virtual key covers
  // two keys set a real scancode.
  struct Case {
    VirtualKey key;
    int32_t scancode;
    ImGuiKey expected;
  };
  const Case cases[] = {
      {VirtualKey::kTab, 0, ImGuiKey_Tab},
      {VirtualKey::kLeft, 0, ImGuiKey_LeftArrow},
      {VirtualKey::kRight, 0, ImGuiKey_RightArrow},
      {VirtualKey::kUp, 0, ImGuiKey_UpArrow},
      {VirtualKey::kDown, 0, ImGuiKey_DownArrow},
      {VirtualKey::kPrior, 0, ImGuiKey_PageUp},
      {VirtualKey::kNext, 0, ImGuiKey_PageDown},
      {VirtualKey::kHome, 0, ImGuiKey_Home},
      {VirtualKey::kEnd, 0, ImGuiKey_End},
      {VirtualKey::kInsert, 0, ImGuiKey_Insert},
      {VirtualKey::kDelete, 0, ImGuiKey_Delete},
      {VirtualKey::kBack, 0, ImGuiKey_Backspace},
      {VirtualKey::kSpace, 0, ImGuiKey_Space},
      {VirtualKey::kReturn, SDL_SCANCODE_RETURN, ImGuiKey_Enter},
      {VirtualKey::kReturn, SDL_SCANCODE_KP_ENTER, ImGuiKey_KeypadEnter},
      {VirtualKey::kEscape, 0, ImGuiKey_Escape},
      {VirtualKey::kA, 0, ImGuiKey_A},
      {Letter('C'), 0, ImGuiKey_C},
      {Letter('V'), 0, ImGuiKey_V},
      {Letter('X'), 0, ImGuiKey_X},
      {Letter('Y'), 0, ImGuiKey_Y},
      {VirtualKey::kZ, 0, ImGuiKey_Z},
      {VirtualKey::k0, 0, ImGuiKey_0},
      {VirtualKey::k9, 0, ImGuiKey_9},
      {VirtualKey::kNumpad0, 0, ImGuiKey_Keypad0},
      {VirtualKey::kNumpad9, 0, ImGuiKey_Keypad9},
      {VirtualKey::kF1, 0, ImGuiKey_F1},
      {VirtualKey::kF12, 0, ImGuiKey_F12},
      {VirtualKey::kF24, 0, ImGuiKey_F24},
      {VirtualKey::kShift, SDL_SCANCODE_LSHIFT, ImGuiKey_LeftShift},
      {VirtualKey::kShift, SDL_SCANCODE_RSHIFT, ImGuiKey_RightShift},
      {VirtualKey::kControl, SDL_SCANCODE_LCTRL, ImGuiKey_LeftCtrl},
      {VirtualKey::kControl, SDL_SCANCODE_RCTRL, ImGuiKey_RightCtrl},
      {VirtualKey::kMenu, SDL_SCANCODE_LALT, ImGuiKey_LeftAlt},
      {VirtualKey::kMenu, SDL_SCANCODE_RALT, ImGuiKey_RightAlt},
      {VirtualKey::kLWin, 0, ImGuiKey_LeftSuper},
      {VirtualKey::kOem1, 0, ImGuiKey_Semicolon},
      {VirtualKey::kOem102, 0, ImGuiKey_Oem102},
      {VirtualKey::kNone, 0, ImGuiKey_None},
      {VirtualKey::kLButton, 0, ImGuiKey_None},  // buttons come as mouse events
  };
  // A failing row prints its virtual key as a number together with the scancode, since both inputs
  // can decide the result.
  for (const Case& c : cases) {
    EXPECT_EQ(ImGuiKeyFromVirtualKey(c.key, c.scancode), c.expected)
        << "virtual key " << int(c.key) << ", scancode " << c.scancode;
  }
}

}  // namespace
}  // namespace vyr::ui
