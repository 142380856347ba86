#pragma once
// Key capture for the bindings page: while a row is captured, the next key, chord, lone
// modifier, mouse button or wheel turn is added to that row's binding value. The input
// listener hands each event's facts to these functions and marks the event handled when
// they return true, so captured input never also drives the launcher's own controls.
//
// `captured_value` is the captured row's current value text, or null when CaptureRow does
// not index a row; the functions change it in place.
#include <string>
#include <string_view>

#include "launcher/model/key_capture_state.h"
#include "launcher/model/setting_value.h"
#include "vyr/ui/virtual_key.h"

namespace vyr::launcher {

// "Ctrl+", "Alt+", "Shift+" (that order, for the modifiers held) and the key's name; empty
// when the runtime has no name for the key.
std::string ChordInputName(vyr::ui::VirtualKey key, bool shift, bool ctrl, bool alt);

// The value text with `name` appended unless already present or the value already holds
// kMaxBindingNames names; always in joined form.
std::string AddBindingName(std::string_view value, const std::string& name);

// Adds `name` to the captured row and ends the capture. Returns whether a row took it
// (the caller then stamps activity); an empty name or no row only ends the capture.
bool CaptureBindingInput(KeyCaptureState& state, SettingValue* captured_value,
                         const std::string& name);

// Each returns whether the event is consumed.
// `repeat`: the system's auto-repeat of a held key. It binds nothing and changes nothing; it
// is consumed during a capture, and after one while its key's press was consumed.
bool CaptureKeyDown(KeyCaptureState& state, vyr::ui::VirtualKey key, bool repeat, bool shift,
                    bool ctrl, bool alt, SettingValue* captured_value);
// `focus_lost`: the system released the key as the window lost the keyboard focus; that
// release ends the capture and binds nothing.
bool CaptureKeyUp(KeyCaptureState& state, vyr::ui::VirtualKey key, bool focus_lost,
                  SettingValue* captured_value);
bool CaptureSwallowsInput(const KeyCaptureState& state);
// `button`: 1 left, 2 right, 3 middle, 4 and 5 the extra buttons.
bool CaptureMouseDown(KeyCaptureState& state, int button, SettingValue* captured_value);
bool CaptureMouseUp(KeyCaptureState& state);
bool CaptureMouseWheel(KeyCaptureState& state, int wheel_delta, SettingValue* captured_value);
// The window lost the keyboard focus: the capture ends without binding anything, so that
// neither what happens elsewhere nor the click that brings the window back is taken.
void CaptureFocusLost(KeyCaptureState& state);

}  // namespace vyr::launcher
