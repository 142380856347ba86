#pragma once
// Where a drop-down list opens, so that all of it lies inside the window.
#include <imgui.h>

namespace vyr::launcher {

struct ListPlacement {
  ImVec2 pos;   // top-left corner
  ImVec2 size;  // the height may be less than the list's: the list then scrolls
};

// A list `list_size` large for the box from `box_min` to `box_max`, inside the window from
// `area_min` to `area_max`: `gap` below the box where the list fits there; else on the side
// (below or above, `gap` from the box) with more room, as high as that room allows. Moved left
// where it would run past the window's right edge, and right where it would start left of it.
ListPlacement PlaceDropDownList(ImVec2 box_min, ImVec2 box_max, ImVec2 list_size, ImVec2 area_min,
                                ImVec2 area_max, float gap);

}  // namespace vyr::launcher
