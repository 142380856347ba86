/*
 * Applies queued input to Dear ImGui one frame's worth at a time: ApplyFrame drains entries from
 * the front in arrival order and stops at a second change of one key or button, or at a mouse move
 * after a button change, leaving that entry queued for the next call.
 */
#include "vyr/ui/imgui_input_queue.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace vyr::ui {

void ImGuiInputQueue::ApplyFrame(ImGuiIO& io) {
  std::vector<int> keys_changed;
  bool buttons_changed[IM_ARRAYSIZE(io.MouseDown)] = {};
  bool any_button_changed = false;
  while (!pending_.empty()) {
    const QueuedInput& in = pending_.front();
    switch (in.kind) {
      case QueuedInput::Kind::kKey:
        if (std::find(keys_changed.begin(), keys_changed.end(), in.code) != keys_changed.end()) {
          // The entry is left at the front unpopped: a press and a release of one key in the same
          // frame give it down now and up on the next call.
          return;  // the next frame sees this change
        }
        keys_changed.push_back(in.code);
        if (in.code >= 0 && in.code < IM_ARRAYSIZE(io.KeysDown)) {
          io.KeysDown[in.code] = in.down;
        }
        io.KeyShift = in.shift;
        io.KeyCtrl = in.ctrl;
        io.KeyAlt = in.alt;
        break;
      case QueuedInput::Kind::kText: io.AddInputCharactersUTF8(in.text.c_str()); break;
      case QueuedInput::Kind::kButton:
        // Out-of-range buttons are dropped without counting as a change.
        if (in.code < 0 || in.code >= IM_ARRAYSIZE(io.MouseDown)) {
          break;
        }
        if (buttons_changed[in.code]) {
          return;
        }
        buttons_changed[in.code] = true;
        any_button_changed = true;
        io.MousePos = ImVec2(in.x, in.y);
        io.MouseDown[in.code] = in.down;
        break;
      case QueuedInput::Kind::kMove:
        if (any_button_changed) {
          return;  // a click lands where it happened
        }
        io.MousePos = ImVec2(in.x, in.y);
        break;
      // Wheel entries add up, so queued +1 and +1 apply as 2 in one frame.
      case QueuedInput::Kind::kWheel: io.MouseWheel += in.wheel; break;
      case QueuedInput::Kind::kFocus:
        io.AddFocusEvent(in.down);
        if (!in.down) {
          // Releases that happen elsewhere never arrive: nothing stays held.
          std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
          std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
          io.KeyShift = io.KeyCtrl = io.KeyAlt = false;
        }
        break;
    }
    pending_.pop_front();
  }
}

}  // namespace vyr::ui
