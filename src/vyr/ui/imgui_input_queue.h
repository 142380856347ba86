#pragma once
// Input waiting for Dear ImGui. 1.86 keeps only a state per key and mouse button, so a press
// and release arriving within one frame would never be seen as a press. The queue applies at
// most one change of each key and button per frame, in arrival order, and keeps the rest
// for the following frames.
#include <deque>
#include <string>

#include <imgui.h>

namespace vyr::ui {

struct QueuedInput {
  enum class Kind { kKey, kText, kButton, kMove, kWheel, kFocus } kind;
  int code = 0;       // kKey: scancode (io.KeysDown index); kButton: 0 left, 1 right, 2 middle, 3-4
  bool down = false;  // kKey, kButton: pressed; kFocus: gained
  bool shift = false, ctrl = false, alt = false;  // kKey: modifiers at the event
  float x = 0, y = 0;                             // kButton, kMove: logical pixels
  float wheel = 0;                                // kWheel: notches, positive away from the user
  std::string text = {};                          // kText: UTF-8
};

class ImGuiInputQueue {
 public:
  void Push(QueuedInput input) { pending_.push_back(std::move(input)); }
  bool empty() const { return pending_.empty(); }
  // Applies the input of one frame to `io`, before ImGui::NewFrame.
  void ApplyFrame(ImGuiIO& io);

 private:
  std::deque<QueuedInput> pending_;
};

}  // namespace vyr::ui
