#pragma once
// The window's keys as Dear ImGui's keys, for the ImGui drawer's input.
#include <cstdint>

#include <imgui.h>

#include "vyr/ui/virtual_key.h"

namespace vyr::ui {

// Dear ImGui's key for a key event's virtual key, or ImGuiKey_None when it has none. The
// event's scancode (SDL_Scancode) tells apart what the virtual key does not: the keypad's
// Enter and the right-hand Shift, Control and Alt.
ImGuiKey ImGuiKeyFromVirtualKey(VirtualKey key, int32_t scancode);

}  // namespace vyr::ui
