#pragma once
// When the launcher keeps drawing frames without input. Time stamps are nanoseconds of
// the monotonic clock.
#include <cstdint>
#include <string_view>

namespace vyr::launcher {

inline constexpr int64_t kActivityRedrawNs = 700'000'000;   // after any input or change
inline constexpr int64_t kStatusShownNs = 5'000'000'000;    // a status message's lifetime

int64_t MonotonicNowNs();

// Whether less than `limit` has passed since `stamp`.
inline bool IsWithin(int64_t now, int64_t stamp, int64_t limit) { return now - stamp < limit; }

// Whether the status line shows its text at `now`.
inline bool StatusShown(int64_t now, std::string_view status_text, int64_t status_time) {
  return !status_text.empty() && IsWithin(now, status_time, kStatusShownNs);
}

// Frames are wanted for a while after activity and while a status message shows.
inline bool WantsRedrawAt(int64_t now, int64_t last_activity, std::string_view status_text,
                          int64_t status_time) {
  return IsWithin(now, last_activity, kActivityRedrawNs) ||
         StatusShown(now, status_text, status_time);
}

}  // namespace vyr::launcher
