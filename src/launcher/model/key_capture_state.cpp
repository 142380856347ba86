/*
 * Starts or ends a key capture by setting the captured row and dropping any pending modifier.
 */
#include "launcher/model/key_capture_state.h"

namespace vyr::launcher {

void StartCapture(KeyCaptureState& state, int64_t row) {
  state.CaptureRow = row;
  state.PendingModifier = 0;
}

void EndCapture(KeyCaptureState& state) {
  state.CaptureRow = -1;
  state.PendingModifier = 0;
}

}  // namespace vyr::launcher
