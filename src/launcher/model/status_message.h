#pragma once
// The status line holds one message at a time, shown for a while after it was set. Time
// stamps are nanoseconds of the monotonic clock.
#include <cstdint>
#include <string_view>

namespace vyr::launcher {

inline constexpr int64_t kStatusShownNs = 5'000'000'000;  // a status message's lifetime

// Whether less than `limit` has passed since `stamp`.
inline bool IsWithin(int64_t now, int64_t stamp, int64_t limit) { return now - stamp < limit; }

// Whether the status line shows its text at `now`.
inline bool StatusShown(int64_t now, std::string_view status_text, int64_t status_time) {
  return !status_text.empty() && IsWithin(now, status_time, kStatusShownNs);
}

}  // namespace vyr::launcher
