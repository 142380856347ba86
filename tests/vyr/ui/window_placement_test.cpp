/*
 * Tests the placement arithmetic for windows. It fits a requested client size and minimum into a
 * screen's usable area minus the frame, and turns DPI into a scale. It also picks the largest UI
 * scale at which a minimum size still fits. Each table row carries its own name into the failure
 * message.
 */
#include "vyr/ui/window_placement.h"

#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

namespace vyr::ui {
namespace {

TEST(FitWindowToArea, KeepsWhatFitsAndShrinksWhatDoesNotCentredInTheArea) {
  // In the first row, 1100 x 700 fits 1920 x 1080, so it is centred at ((1920 - 1100) / 2, (1080 -
  // 700) / 2) = (410, 190). With frame {8, 31, 8, 8}, the 1400 x 900 area leaves 1384 x 861 at (8,
  // 31), and the minimum width 1512 drops to 1384. For the minimum-wins row, (1080 - 277) / 2 =
  // 401.5 lands at 401.
  const struct {
    const char* what;
    int32_t width, height, min_width, min_height;
    PixelRect area;
    FrameSize frame;
    // The client rectangle, plus the minimum width and height, which are lowered where the area
    // leaves less.
    WindowPlacement want;
  } cases[] = {
      {"room enough: the size as asked, centred",
       1100,
       700,
       1008,
       277,
       {0, 0, 1920, 1080},
       {},
       {{410, 190, 1100, 700}, 1008, 277}},
      // 1100 x 700 at 1.5 on a 1400 x 900 screen was 1650 x 1050 at (-125, -75).
      {"larger than the screen",
       1650,
       1050,
       1512,
       416,
       {0, 0, 1400, 900},
       {},
       {{0, 0, 1400, 900}, 1400, 416}},
      {"the frame counts: a title bar above, borders around",
       1650,
       1050,
       1512,
       416,
       {0, 0, 1400, 900},
       {8, 31, 8, 8},
       {{8, 31, 1384, 861}, 1384, 416}},
      {"a second display with a task bar: its usable area",
       1100,
       700,
       1008,
       277,
       {1920, 40, 1024, 728},
       {},
       {{1920, 54, 1024, 700}, 1008, 277}},
      {"a screen smaller than the minimum lowers the minimum",
       1100,
       700,
       1008,
       277,
       {0, 0, 800, 600},
       {},
       {{0, 0, 800, 600}, 800, 277}},
      {"a minimum above the size asked for wins over it",
       600,
       200,
       1008,
       277,
       {0, 0, 1920, 1080},
       {},
       {{456, 401, 1008, 277}, 1008, 277}},
      {"an area no larger than the frame: one pixel",
       1100,
       700,
       0,
       0,
       {0, 0, 10, 10},
       {8, 31, 8, 8},
       {{8, 31, 1, 1}, 1, 1}},
      {"no minimum: at least one pixel", 0, -5, 0, 0, {0, 0, 100, 100}, {}, {{49, 49, 1, 1}, 1, 1}},
      {"extreme numbers do not overflow",
       INT32_MAX,
       INT32_MAX,
       INT32_MAX,
       INT32_MAX,
       {INT32_MAX - 10, INT32_MIN, INT32_MAX, INT32_MAX},
       {INT32_MAX, -3, 0, 0},
       {{INT32_MAX, INT32_MIN, 1, INT32_MAX}, 1, INT32_MAX}},
  };
  // The last row checks that sums near INT32_MAX and INT32_MIN come out clamped rather than
  // wrapped.
  for (const auto& c : cases) {
    const WindowPlacement got =
        FitWindowToArea(c.width, c.height, c.min_width, c.min_height, c.area, c.frame);
    EXPECT_EQ(got.client.x, c.want.client.x) << c.what;
    EXPECT_EQ(got.client.y, c.want.client.y) << c.what;
    EXPECT_EQ(got.client.width, c.want.client.width) << c.what;
    EXPECT_EQ(got.client.height, c.want.client.height) << c.what;
    EXPECT_EQ(got.min_width, c.want.min_width) << c.what;
    EXPECT_EQ(got.min_height, c.want.min_height) << c.what;
  }
}

// 144 / 96 = 1.5. Results under 1, and a zero on either side, give 1.
TEST(ScaleFromDpi, CurrentOverReferenceNeverBelowOne) {
  EXPECT_EQ(ScaleFromDpi(144, 96), 1.5f);
  EXPECT_EQ(ScaleFromDpi(192, 96), 2.0f);
  EXPECT_EQ(ScaleFromDpi(96, 96), 1.0f);
  EXPECT_EQ(ScaleFromDpi(72, 96), 1.0f);
  EXPECT_EQ(ScaleFromDpi(0, 96), 1.0f);
  EXPECT_EQ(ScaleFromDpi(144, 0), 1.0f);
}

TEST(FitUIScale, TheSystemsScaleWhereTheMinimumFitsElseTheLargestQuarterStepThatDoes) {
  // The launcher's minimum is 1008 x 277 logical pixels.
  const struct {
    // A scale fits when the minimum times it fits the area less the frame. 1008 * 1.5 = 1512
    // exceeds 1400 but 1008 * 1.25 = 1260 fits. On 1770 wide with 4 + 4 side borders, 1762 falls
    // short of 1008 * 1.75 = 1764, so 1.5 wins. At 3000 x 500, 277 * 2 = 554 is too tall while 277
    // * 1.75 = 484.75 fits.
    const char* what;
    int32_t screen_width, screen_height;
    float system_scale;
    FrameSize frame;
    float want;
  } cases[] = {
      {"100 % on 1920 x 1080", 1920, 1080, 1.0f, {}, 1.0f},
      {"200 % on 2560 x 1440: 2016 fits", 2560, 1440, 2.0f, {}, 2.0f},
      {"150 % on 3840 x 2160", 3840, 2160, 1.5f, {}, 1.5f},
      {"exactly as wide as the minimum at 200 %", 2016, 1080, 2.0f, {}, 2.0f},
      {"150 % on 1400 x 900: 1512 does not fit, 1260 does", 1400, 900, 1.5f, {}, 1.25f},
      {"200 % on 1400 x 900", 1400, 900, 2.0f, {}, 1.25f},
      {"the frame counts", 1400, 900, 2.0f, {8, 31, 8, 8}, 1.25f},
      {"150 % on 1366 x 768", 1366, 768, 1.5f, {}, 1.25f},
      {"200 % on 1920 x 1080: 1764 fits", 1920, 1080, 2.0f, {}, 1.75f},
      {"a frame that leaves too little for 175 %", 1770, 1080, 2.0f, {4, 30, 4, 4}, 1.5f},
      {"the height can decide too", 3000, 500, 2.0f, {}, 1.75f},
      {"a scale between steps that does not fit: down to 1", 1050, 800, 1.1f, {}, 1.0f},
      {"a screen smaller than the minimum: never below 1", 800, 600, 2.0f, {}, 1.0f},
      {"a system scale below 1 counts as 1", 1920, 1080, 0.75f, {}, 1.0f},
      {"an unknown system scale counts as 1", 1920, 1080, std::nanf(""), {}, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        FitUIScale(c.system_scale, 1008, 277, {0, 0, c.screen_width, c.screen_height}, c.frame),
        c.want)
        << c.what;
  }
  // With a zero minimum everything fits, so the system scale comes back even above 2.
  EXPECT_EQ(FitUIScale(3.0f, 0, 0, {0, 0, 10, 10}, {}), 3.0f) << "no minimum";
}

}  // namespace
}  // namespace vyr::ui
