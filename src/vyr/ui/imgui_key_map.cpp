/*
 * Translates the window's virtual keys into Dear ImGui keys for the drawer's key events.
 * ImGuiKeyFromVirtualKey first looks for the key in four runs of consecutive codes (letters,
 * digits, keypad digits, function keys) and maps it by its offset in the run; any other key goes
 * through FromSingleKey's switch, where the SDL scancode settles what the virtual key leaves open.
 */
#include "vyr/ui/imgui_key_map.h"

#include <SDL3/SDL_scancode.h>

namespace vyr::ui {

namespace {

// Keys in runs of consecutive codes in both numberings.
struct KeyRun {
  // Both ends belong to the run.
  VirtualKey first;
  VirtualKey last;
  ImGuiKey imgui_first;
};

// A key in none of these runs goes to FromSingleKey.
constexpr KeyRun kKeyRuns[] = {
    {VirtualKey::kA, VirtualKey::kZ, ImGuiKey_A},
    {VirtualKey::k0, VirtualKey::k9, ImGuiKey_0},
    {VirtualKey::kNumpad0, VirtualKey::kNumpad9, ImGuiKey_Keypad0},
    {VirtualKey::kF1, VirtualKey::kF24, ImGuiKey_F1},
};

// One case per remaining key; a key not listed gives ImGuiKey_None, which the drawer's AddKeyEvent
// skips while still sending the modifier states.
ImGuiKey FromSingleKey(VirtualKey key, int32_t scancode) {
  switch (key) {
    case VirtualKey::kBack: return ImGuiKey_Backspace;
    case VirtualKey::kTab: return ImGuiKey_Tab;
    case VirtualKey::kReturn:
      // Both Enter keys share one virtual key; only the keypad's scancode gives KeypadEnter.
      return scancode == SDL_SCANCODE_KP_ENTER ? ImGuiKey_KeypadEnter : ImGuiKey_Enter;
    case VirtualKey::kPause: return ImGuiKey_Pause;
    case VirtualKey::kCapital: return ImGuiKey_CapsLock;
    case VirtualKey::kEscape: return ImGuiKey_Escape;
    case VirtualKey::kSpace: return ImGuiKey_Space;
    case VirtualKey::kPrior: return ImGuiKey_PageUp;
    case VirtualKey::kNext: return ImGuiKey_PageDown;
    case VirtualKey::kEnd: return ImGuiKey_End;
    case VirtualKey::kHome: return ImGuiKey_Home;
    case VirtualKey::kLeft: return ImGuiKey_LeftArrow;
    case VirtualKey::kUp: return ImGuiKey_UpArrow;
    case VirtualKey::kRight: return ImGuiKey_RightArrow;
    case VirtualKey::kDown: return ImGuiKey_DownArrow;
    case VirtualKey::kSnapshot: return ImGuiKey_PrintScreen;
    case VirtualKey::kInsert: return ImGuiKey_Insert;
    case VirtualKey::kDelete: return ImGuiKey_Delete;
    case VirtualKey::kLWin: return ImGuiKey_LeftSuper;
    case VirtualKey::kRWin: return ImGuiKey_RightSuper;
    case VirtualKey::kApps: return ImGuiKey_Menu;
    case VirtualKey::kMultiply: return ImGuiKey_KeypadMultiply;
    case VirtualKey::kAdd: return ImGuiKey_KeypadAdd;
    case VirtualKey::kSubtract: return ImGuiKey_KeypadSubtract;
    case VirtualKey::kDecimal: return ImGuiKey_KeypadDecimal;
    case VirtualKey::kDivide: return ImGuiKey_KeypadDivide;
    case VirtualKey::kNumLock: return ImGuiKey_NumLock;
    case VirtualKey::kScroll: return ImGuiKey_ScrollLock;
    // Key events carry side-neutral modifiers; the scancode tells the side.
    case VirtualKey::kShift:
      // Any other scancode, an unknown or zero one included, gives the left-hand key.
      return scancode == SDL_SCANCODE_RSHIFT ? ImGuiKey_RightShift : ImGuiKey_LeftShift;
    case VirtualKey::kControl:
      return scancode == SDL_SCANCODE_RCTRL ? ImGuiKey_RightCtrl : ImGuiKey_LeftCtrl;
    case VirtualKey::kMenu:
      return scancode == SDL_SCANCODE_RALT ? ImGuiKey_RightAlt : ImGuiKey_LeftAlt;
    // Side-specific virtual keys already name their side, so the scancode is ignored.
    case VirtualKey::kLShift: return ImGuiKey_LeftShift;
    case VirtualKey::kRShift: return ImGuiKey_RightShift;
    case VirtualKey::kLControl: return ImGuiKey_LeftCtrl;
    case VirtualKey::kRControl: return ImGuiKey_RightCtrl;
    case VirtualKey::kLMenu: return ImGuiKey_LeftAlt;
    case VirtualKey::kRMenu: return ImGuiKey_RightAlt;
    case VirtualKey::kOem1: return ImGuiKey_Semicolon;
    case VirtualKey::kOemPlus: return ImGuiKey_Equal;
    case VirtualKey::kOemComma: return ImGuiKey_Comma;
    case VirtualKey::kOemMinus: return ImGuiKey_Minus;
    case VirtualKey::kOemPeriod: return ImGuiKey_Period;
    case VirtualKey::kOem2: return ImGuiKey_Slash;
    case VirtualKey::kOem3: return ImGuiKey_GraveAccent;
    case VirtualKey::kOem4: return ImGuiKey_LeftBracket;
    case VirtualKey::kOem5: return ImGuiKey_Backslash;
    case VirtualKey::kOem6: return ImGuiKey_RightBracket;
    case VirtualKey::kOem7: return ImGuiKey_Apostrophe;
    case VirtualKey::kOem102: return ImGuiKey_Oem102;
    default: return ImGuiKey_None;
  }
}

}  // namespace

ImGuiKey ImGuiKeyFromVirtualKey(VirtualKey key, int32_t scancode) {
  // The enum's numeric value decides run membership, so reordering VirtualKey changes the mapping.
  const auto code = uint16_t(key);
  for (const KeyRun& run : kKeyRuns) {
    if (code >= uint16_t(run.first) && code <= uint16_t(run.last)) {
      // For example kC, two past kA, gives ImGuiKey_A plus 2, that is ImGuiKey_C.
      return ImGuiKey(run.imgui_first + (code - uint16_t(run.first)));
    }
  }
  // Reached only when no run holds the code; the scancode matters only here.
  return FromSingleKey(key, scancode);
}

}  // namespace vyr::ui
