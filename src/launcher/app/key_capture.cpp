/*
 * Turns raw key, mouse and wheel events into binding names while a capture is active, appending
 * each to the captured row's value through AddBindingName and ending the capture afterwards. A
 * press that is consumed is remembered in KeyDownSeen, so that its release and any auto-repeats
 * are consumed too. A lone modifier is bound only on its release, and only if no other key ended
 * the capture first. Mouse presses set SwallowMouseUp so their matching release never reaches the
 * controls.
 */
#include "launcher/app/key_capture.h"

#include <algorithm>
#include <vector>

#include "launcher/model/binding_value.h"

namespace vyr::launcher {
namespace {

using vyr::ui::VirtualKey;

// Only the low byte of the key code is kept, so codes that differ only above 0xFF share one slot;
// 0x1A0 and 0xA0 both give 0xA0.
size_t SeenIndex(VirtualKey key) { return static_cast<uint16_t>(key) & 0xFF; }

bool IsModifier(VirtualKey key) {
  return key == VirtualKey::kShift || key == VirtualKey::kControl || key == VirtualKey::kMenu;
}

}  // namespace

std::string ChordInputName(VirtualKey key, bool shift, bool ctrl, bool alt) {
  std::string key_name = vyr::ui::VirtualKeyToString(key);
  if (key_name.empty()) return {};
  std::string name;
  if (ctrl) name += "Ctrl+";
  if (alt) name += "Alt+";
  if (shift) name += "Shift+";
  return name + key_name;
}

std::string AddBindingName(std::string_view value, const std::string& name) {
  std::vector<std::string> names = SplitBindingValue(value);
  // Duplicates and names past the cap are dropped silently, but the value is still re-joined, so
  // the text comes back in joined form either way.
  if (names.size() < kMaxBindingNames &&
      std::find(names.begin(), names.end(), name) == names.end()) {
    names.push_back(name);
  }
  return JoinBindingValue(names);
}

bool CaptureBindingInput(KeyCaptureState& state, SettingValue* captured_value,
                         const std::string& name) {
  // Every path ends the capture, even when nothing is bound.
  if (!state.Capturing() || captured_value == nullptr || name.empty()) {
    EndCapture(state);
    return false;
  }
  captured_value->SetCurrent(AddBindingName(captured_value->current(), name));
  EndCapture(state);
  return true;
}

bool CaptureKeyDown(KeyCaptureState& state, VirtualKey key, bool repeat, bool shift, bool ctrl,
                    bool alt, SettingValue* captured_value) {
  // A held key repeats its press, which is not new input: the key that started the capture
  // (Enter or Space on "+ Add") would bind itself, and a bound key's repeats would reach
  // the controls as presses whose release the capture then takes.
  if (repeat) return state.Capturing() || state.KeyDownSeen[SeenIndex(key)];
  if (!state.Capturing()) return false;
  // Recorded so that CaptureKeyUp also consumes this key's release, which would otherwise reach
  // the controls.
  state.KeyDownSeen[SeenIndex(key)] = true;
  if (key == VirtualKey::kDelete) {
    if (captured_value != nullptr) captured_value->SetCurrent(JoinBindingValue({}));
    EndCapture(state);
  } else if (key == VirtualKey::kEscape) {
    EndCapture(state);
  } else if (IsModifier(key)) {
    // Not bound yet: if a key follows while the modifier is held, it binds as a chord and ends the
    // capture, so the modifier's release then binds nothing.
    state.PendingModifier = static_cast<uint16_t>(key);
  } else {
    const std::string name = ChordInputName(key, shift, ctrl, alt);
    // A key with no name leaves the capture open, but it is still consumed.
    if (!name.empty()) CaptureBindingInput(state, captured_value, name);
  }
  return true;
}

bool CaptureKeyUp(KeyCaptureState& state, VirtualKey key, bool focus_lost,
                  SettingValue* captured_value) {
  // Ends the capture first, so the pending-modifier check below fails and this release binds
  // nothing.
  if (focus_lost) CaptureFocusLost(state);
  bool& seen = state.KeyDownSeen[SeenIndex(key)];
  if (!seen) return false;
  seen = false;
  if (state.Capturing() && state.PendingModifier != 0 &&
      state.PendingModifier == static_cast<uint16_t>(key)) {
    CaptureBindingInput(state, captured_value, vyr::ui::VirtualKeyToString(key));
  }
  return true;
}

bool CaptureSwallowsInput(const KeyCaptureState& state) { return state.Capturing(); }

bool CaptureMouseDown(KeyCaptureState& state, int button, SettingValue* captured_value) {
  static constexpr VirtualKey kButtonKeys[] = {VirtualKey::kLButton, VirtualKey::kRButton,
                                               VirtualKey::kMButton, VirtualKey::kXButton1,
                                               VirtualKey::kXButton2};
  if (!state.Capturing() || button < 1 || button > 5) return false;
  // The button's release is consumed by CaptureMouseUp, even though the capture has already ended.
  state.SwallowMouseUp = true;
  CaptureBindingInput(state, captured_value, vyr::ui::VirtualKeyToString(kButtonKeys[button - 1]));
  return true;
}

bool CaptureMouseUp(KeyCaptureState& state) {
  if (!state.SwallowMouseUp) return false;
  state.SwallowMouseUp = false;
  return true;
}

bool CaptureMouseWheel(KeyCaptureState& state, int wheel_delta, SettingValue* captured_value) {
  if (!state.Capturing() || wheel_delta == 0) return false;
  CaptureBindingInput(state, captured_value, wheel_delta > 0 ? "WheelUp" : "WheelDown");
  return true;
}

void CaptureFocusLost(KeyCaptureState& state) { EndCapture(state); }

}  // namespace vyr::launcher
