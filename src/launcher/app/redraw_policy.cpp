/*
 * Reads the steady clock in nanoseconds, the time base the redraw checks compare against.
 */
#include "launcher/app/redraw_policy.h"

#include <chrono>

namespace vyr::launcher {

int64_t MonotonicNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace vyr::launcher
