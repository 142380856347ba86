/*
 * Checks PlaceDropDownList against a table of cases in a 1100 x 700 window, each box 220 x 32 with
 * a 4-pixel gap to its list, comparing each field of the result.
 */
#include "launcher/draw/list_placement.h"

#include <gtest/gtest.h>

namespace vyr::launcher {
namespace {

TEST(PlaceDropDownList, BelowTheBoxWhereItFitsElseOnTheRoomierSideWithinTheWindow) {
  // A window of 1100 x 700; boxes 220 x 32, 4 above or below their lists.
  const ImVec2 window_min(0, 0), window_max(1100, 700);
  const struct {
    const char* what;
    ImVec2 box_min;
    ImVec2 list_size;
    // Expected placement; e.g. a box at y 548 leaves 548 - 4 = 544 above and 116 below, so the
    // list goes to y 0, 544 high.
    ListPlacement want;
  } cases[] = {
      {"room below: under the box, as high as its options",
       {428, 100},
       {220, 300},
       {{428, 136}, {220, 300}}},
      {"just fits below", {428, 364}, {220, 300}, {{428, 400}, {220, 300}}},
      {"no room below, more above: above the box",
       {428, 596},
       {220, 300},
       {{428, 292}, {220, 300}}},
      {"too long for either side: above, as high as the room, scrolling",
       {428, 548},
       {220, 942},
       {{428, 0}, {220, 544}}},
      {"too long for either side, more room below: below, as high as the room",
       {428, 100},
       {220, 942},
       {{428, 136}, {220, 564}}},
      {"equal room on both sides: below", {428, 334}, {220, 942}, {{428, 370}, {220, 330}}},
      {"past the right edge: moved left", {1000, 100}, {220, 100}, {{880, 136}, {220, 100}}},
      {"wider than the window: at its left edge", {200, 100}, {1300, 100}, {{0, 136}, {1300, 100}}},
  };
  for (const auto& c : cases) {
    // A box at y 364 ends at 396, so the "just fits" list starts at 400 and its 300 end exactly at
    // 700.
    const ImVec2 box_max(c.box_min.x + 220, c.box_min.y + 32);
    const ListPlacement got =
        PlaceDropDownList(c.box_min, box_max, c.list_size, window_min, window_max, 4);
    // Exact float equality holds because every case uses whole numbers; the message names the
    // failing case.
    EXPECT_EQ(got.pos.x, c.want.pos.x) << c.what;
    EXPECT_EQ(got.pos.y, c.want.pos.y) << c.what;
    EXPECT_EQ(got.size.x, c.want.size.x) << c.what;
    EXPECT_EQ(got.size.y, c.want.size.y) << c.what;
  }
}

}  // namespace
}  // namespace vyr::launcher
