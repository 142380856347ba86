/*
 * Checks that a status text shows only while non-empty and under five seconds old.
 */
#include "launcher/model/status_message.h"

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

// One millisecond in nanoseconds, the unit these times are given in.
constexpr int64_t kMs = 1'000'000;

TEST(StatusShown, OnlyANonEmptyTextYoungerThanFiveSeconds) {
  EXPECT_TRUE(StatusShown(5000 * kMs - 1, "x", 0));
  EXPECT_FALSE(StatusShown(5000 * kMs, "x", 0));
  EXPECT_FALSE(StatusShown(0, "", 0));
}

}  // namespace
}  // namespace vyr::launcher
