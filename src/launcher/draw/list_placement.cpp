/*
 * Places a drop-down list below its box, or above when below lacks room and above has more, cut to
 * that side's room.
 */
#include "launcher/draw/list_placement.h"

#include <algorithm>

namespace vyr::launcher {

ListPlacement PlaceDropDownList(ImVec2 box_min, ImVec2 box_max, ImVec2 list_size, ImVec2 area_min,
                                ImVec2 area_max, float gap) {
  // A list wider than the window starts at its left edge; e.g. box at 700, list 200 wide, window 0
  // to 760: x = min(700, 560) = 560.
  const float x = std::max(area_min.x, std::min(box_min.x, area_max.x - list_size.x));
  const float room_below = std::max(0.0f, area_max.y - (box_max.y + gap));
  const float room_above = std::max(0.0f, (box_min.y - gap) - area_min.y);
  if (list_size.y <= room_below || room_below >= room_above) {
    return {ImVec2(x, box_max.y + gap), ImVec2(list_size.x, std::min(list_size.y, room_below))};
  }
  const float height = std::min(list_size.y, room_above);
  return {ImVec2(x, box_min.y - gap - height), ImVec2(list_size.x, height)};
}

}  // namespace vyr::launcher
