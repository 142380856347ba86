#pragma once
// What a key capture on the bindings page holds: the row being captured and the input still
// to be consumed. The input listener (key_capture.h) and the bindings page share it.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vyr::launcher {

inline constexpr size_t kMaxBindingNames = 4;

struct KeyCaptureState {
  int64_t CaptureRow = -1;              // row being captured, -1 when none
  uint16_t PendingModifier = 0;         // Shift, Control or Alt pressed alone; bound on its release
  bool SwallowMouseUp = false;          // the release after a captured mouse press is consumed
  std::array<bool, 256> KeyDownSeen{};  // consumed presses whose releases are consumed too

  bool Capturing() const { return CaptureRow != -1; }
};

void StartCapture(KeyCaptureState& state, int64_t row);
// Leaves SwallowMouseUp and KeyDownSeen alone: releases still on their way stay consumed.
void EndCapture(KeyCaptureState& state);

}  // namespace vyr::launcher
