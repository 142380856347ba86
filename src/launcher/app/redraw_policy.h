#pragma once
// When the launcher keeps drawing frames without input. Time stamps are nanoseconds of
// the monotonic clock.
#include <cstdint>
#include <string_view>

#include "launcher/model/status_message.h"

namespace vyr::launcher {

inline constexpr int64_t kActivityRedrawNs = 700'000'000;  // after any input or change

int64_t MonotonicNowNs();

// Frames are wanted for a while after activity and while a status message shows.
inline bool WantsRedrawAt(int64_t now, int64_t last_activity, std::string_view status_text,
                          int64_t status_time) {
  return IsWithin(now, last_activity, kActivityRedrawNs) ||
         StatusShown(now, status_text, status_time);
}

}  // namespace vyr::launcher
