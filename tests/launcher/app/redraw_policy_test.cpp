#include "launcher/app/redraw_policy.h"

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

constexpr int64_t kMs = 1'000'000;

TEST(WantsRedrawAt, KeepsDrawingAfterActivityAndWhileAStatusShows) {
  const int64_t start = 1'000'000 * kMs;  // any point of the clock
  struct Case {
    int64_t since_activity;
    const char* status;
    int64_t since_status;
    bool wanted;
  };
  const Case cases[] = {
      {699 * kMs, "", 0, true},
      {700 * kMs, "", 0, false},
      {700 * kMs - 1, "", 0, true},
      {800 * kMs, "Saved", 4900 * kMs, true},
      {800 * kMs, "Saved", 5000 * kMs, false},
      {800 * kMs, "", 100 * kMs, false},  // an empty status never extends
      {0, "", 0, true},
      {-5 * kMs, "", 0, true},  // a stamp a little ahead of the reading
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WantsRedrawAt(start, start - c.since_activity, c.status, start - c.since_status),
              c.wanted)
        << c.since_activity << " " << c.status << " " << c.since_status;
  }
}

TEST(MonotonicNowNs, NeverGoesBack) {
  const int64_t first = MonotonicNowNs();
  EXPECT_GE(MonotonicNowNs(), first);
}

}  // namespace
}  // namespace vyr::launcher
